#!/usr/bin/env bash
# tools/fuzz in a fresh copy with a target that crashes at once beside a real one: the crash is kept in the
# fuzz tree, the next target still runs, each ends with a summary line, the status says a target crashed,
# and no temporary file is left behind.
source "$(dirname "$0")/common.sh"
clone=$scratch/clone
fresh_clone "$clone"
cat > "$clone/fuzz/Crash.cpp" <<'CPP'
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t size) {
  if (size > 0) std::abort();
  return 0;
}
CPP
temporary=$scratch/tmp
mkdir -p "$temporary"
cd "$clone"

status=0
TMPDIR=$temporary tools/fuzz 2 Crash LecroyImport > "$scratch/out" 2>&1 || status=$?
[ "$status" -eq 1 ] || fail "status $status after a crash, expected 1: $(tail -n 20 "$scratch/out")"
grep -Eq '^fuzz: Crash: [0-9]+ runs, 1 crashes' "$scratch/out" || fail "no summary of the crash: $(tail -n 5 "$scratch/out")"
grep -Eq '^fuzz: LecroyImport: [1-9][0-9]* runs, 0 crashes$' "$scratch/out" \
  || fail "the target after the crash did not run to its end: $(tail -n 5 "$scratch/out")"
limit=$(sed -n 's/^== LecroyImport .*inputs up to \([0-9]*\) bytes$/\1/p' "$scratch/out")
[ "${limit:-0}" -gt 4096 ] || fail "traces are cut to ${limit:-the default of 4096} bytes"

ls build-fuzz/findings/Crash/crash-* > /dev/null 2>&1 || fail "the crash was not kept in build-fuzz/findings/Crash/"
stray=$(find . -path ./build-fuzz -prune -o \( -name 'crash-*' -o -name 'timeout-*' -o -name 'oom-*' -o -name 'leak-*' \) -print)
[ -z "$stray" ] || fail "findings outside the fuzz tree: $stray"
left=$(find "$temporary" build-fuzz -maxdepth 1 -mindepth 1 \( -path "$temporary/*" -o -name 'tmp.*' \))
[ -z "$left" ] || fail "temporary files left behind: $left"
echo "fuzz: ok"
