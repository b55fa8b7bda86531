#!/usr/bin/env bash
# cmake -DBUILD_TESTING=OFF: the project configures without GoogleTest (here refused to CMake outright), with
# the libraries and the widget to build and no test program.
source "$(dirname "$0")/common.sh"
tree=$scratch/tree
cmake -S "$root" -B "$tree" -G Ninja -DBUILD_TESTING=OFF -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
  > "$scratch/configure.log" 2>&1 || fail "BUILD_TESTING=OFF needs GoogleTest: $(tail -n 20 "$scratch/configure.log")"
targets=$(cmake --build "$tree" --target help)
for target in Foundation TeskActivities Support CustomUnits TESKWidgetExtension TESKWidgetExtensionHost; do
  grep -q "^$target: " <<< "$targets" || fail "BUILD_TESTING=OFF has no $target to build"
done
tests=$(grep 'Tests: ' <<< "$targets" || true)
[ -z "$tests" ] || fail "BUILD_TESTING=OFF still builds test programs: $tests"
echo "without tests: ok"
