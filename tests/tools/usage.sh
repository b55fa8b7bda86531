#!/usr/bin/env bash
# tools/fuzz and tools/bench in a fresh copy: a time that is not a whole number of seconds (1 or more), and a
# benchmark name that matches no program, are refused with status 2 before anything is built; and every
# benchmark program names its ratio to the floor "ratio", another ratio after what it compares with.
source "$(dirname "$0")/common.sh"
clone=$scratch/clone
fresh_clone "$clone"
cd "$clone"

# refused WHAT TEXT COMMAND...: the command ends at once with status 2, says TEXT, and builds nothing.
refused() {
  local what=$1 text=$2 status=0
  shift 2
  timeout 60 "$@" > "$scratch/out" 2>&1 || status=$?
  [ "$status" -eq 2 ] || fail "$what: status $status, expected 2: $(tail -n 5 "$scratch/out")"
  grep -qF -- "$text" "$scratch/out" || fail "$what does not say [$text]: $(tail -n 5 "$scratch/out")"
  built=$(ls -d build* 2>/dev/null || true)
  [ -z "$built" ] || fail "$what built $built"
}
for time in abc 1.5 -3 10s 0 ''; do
  refused "tools/fuzz '$time' LecroyImport" "fuzz: $time: the time is a whole number of seconds" tools/fuzz "$time" LecroyImport
done
refused "tools/bench NoSuchBenchmark" "bench: no benchmark matches NoSuchBenchmark" tools/bench NoSuchBenchmark

for source in bench/*.cpp; do
  counters=$(grep -o 'counters\["[A-Za-z_]*"\]' "$source" | sed 's/counters\["\(.*\)"\]/\1/' | sort -u)
  grep -qx ratio <<< "$counters" || fail "$source names no counter \"ratio\": $(tr '\n' ' ' <<< "$counters")"
  other=$(grep -Ei 'ratio|^vs' <<< "$counters" | grep -Evx 'ratio|[a-z]+_ratio' || true)
  [ -z "$other" ] || fail "$source names a ratio otherwise: $other"
done
echo "usage: ok"
