#!/usr/bin/env bash
# tests/tools/locale.sh [TREE]: the decimal-point test runs, rather than skipping for want of the German
# locale that tools/setup provides.
source "$(dirname "$0")/common.sh"
tree=${1:-$root/build}
test=StringFormatTest.WritesAPointWhateverTheLocale
output=$("$tree/tests/FoundationTests" --gtest_filter="$test" 2>&1) || fail "$test fails: $output"
grep -q '^\[  PASSED  \] 1 test' <<< "$output" || fail "$test did not run: $output"
echo "locale: ok"
