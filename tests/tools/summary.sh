#!/usr/bin/env bash
# tools/test in a fresh copy whose builds, test programs and tools' tests are stand-ins: a failing build, a
# failing test case and a failing tool's test leave the stages after them running, and the last line sums
# up every stage, skipped tests with why; the status says whether anything failed.
source "$(dirname "$0")/common.sh"
clone=$scratch/clone
fresh_clone "$clone"
bin=$scratch/bin
mkdir -p "$bin"
printf '#!/usr/bin/env bash\nexit 0\n' > "$clone/tools/setup"
# The builds: each makes its tree; build-asan/ fails when FAILING is set.
cat > "$clone/tools/build" <<'SH'
#!/usr/bin/env bash
mkdir -p "$1"
[ "$1" != build-asan ] || [ -z "${FAILING:-}" ]
SH
# ctest: per tree, passing cases, a case that GoogleTest skipped and a disabled one; with FAILING also one
# whose program is missing in build/ and a failing one in build-release/.
cat > "$bin/ctest" <<'SH'
#!/usr/bin/env bash
while [ $# -gt 0 ]; do
  case $1 in
    --test-dir) tree=$2 && shift ;;
    --output-junit) junit=$2 && shift ;;
  esac
  shift
done
case $tree in
  build) cases='<testcase name="A.a" status="run"/><testcase name="A.b" status="run"/><testcase name="A.c" status="run"/>
<testcase name="Locale.german" status="notrun"><skipped message="SKIP_REGULAR_EXPRESSION_MATCHED"/><system-out>x.cpp:74: Skipped
no German locale installed
[  SKIPPED ] Locale.german (0 ms)
</system-out></testcase>
<testcase name="DISABLED_A.d" status="disabled"><system-out>Disabled</system-out></testcase>'
    [ -z "${FAILING:-}" ] || cases+='<testcase name="A.gone" status="notrun"><skipped message="Unable to find executable"/></testcase>' ;;
  build-release) cases='<testcase name="B.a" status="run"/>'
    [ -z "${FAILING:-}" ] || cases+='<testcase name="B.broken" status="fail"><failure message=""/></testcase>' ;;
  *) cases='<testcase name="C.a" status="run"/>' ;;
esac
echo "<?xml version=\"1.0\"?><testsuite>$cases</testsuite>" > "$junit"
[[ "$cases" != *'"fail"'* ]]
SH
chmod +x "$clone/tools/setup" "$clone/tools/build" "$bin/ctest"
# The tools' tests: install.sh fails with FAILING, one skips and says why.
rm "$clone"/tests/tools/*.sh
for test in locale host install other; do
  printf '#!/usr/bin/env bash\necho "%s: ok"\n' "$test" > "$clone/tests/tools/$test.sh"
done
printf '#!/usr/bin/env bash\n[ -z "${FAILING:-}" ] || { echo "FAIL install.sh: broken" >&2; exit 1; }\n' > "$clone/tests/tools/install.sh"
printf '#!/usr/bin/env bash\necho "no other user to run as" >&2\nexit 77\n' > "$clone/tests/tools/skipping.sh"
chmod +x "$clone"/tests/tools/*.sh

# run [FAILING]: tools/test in the copy; its output in $out, its status in $status.
run() {
  status=0
  FAILING=${1:-} PATH="$bin:$PATH" "$clone/tools/test" > "$scratch/out" 2>&1 || status=$?
  out=$(cat "$scratch/out")
}

run failing
[ "$status" -eq 1 ] || fail "status $status with failures: $(tail -n 8 <<< "$out")"
# Passed: two builds, three cases of build/, one of build-release/, and locale, host and other.
[ "$(tail -n 1 <<< "$out")" = "tests: 9 passed, 4 failed, 3 skipped" ] || fail "the last line with failures: $(tail -n 8 <<< "$out")"
for line in 'failed: the build of build-asan/ (status 1)' 'failed: B.broken in build-release/' \
  'failed: tests/tools/install.sh (status 1)' 'failed: A.gone in build/' \
  'skipped: Locale.german in build/: no German locale installed' 'skipped: DISABLED_A.d in build/: disabled (its name begins with DISABLED_)' \
  'skipped: tests/tools/skipping.sh: no other user to run as'; do
  grep -qxF "$line" <<< "$out" || fail "the summary lacks [$line]: $(tail -n 8 <<< "$out")"
done

run
[ "$status" -eq 0 ] || fail "status $status without failures: $(tail -n 8 <<< "$out")"
[ "$(tail -n 1 <<< "$out")" = "tests: 12 passed, 0 failed, 3 skipped" ] || fail "the last line without failures: $(tail -n 8 <<< "$out")"
echo "summary: ok"
