#!/usr/bin/env bash
# tests/tools/install.sh [TREE]: installs a built tree (default build/) into a scratch prefix, checks that
# every library header is there in the source tree's layout, then builds and runs examples/consumer against
# the package, and compiles every installed header through the package's targets alone.
source "$(dirname "$0")/common.sh"
tree=$(cd "${1:-$root/build}" && pwd)
prefix=$scratch/prefix
cmake --install "$tree" --prefix "$prefix" >/dev/null

include=$prefix/include/TESK
missing=$(cd "$root" && git ls-files --cached --others --exclude-standard '*.hpp' '*.def' |
  grep -Ev '^(tests|bench|fuzz|examples)/' | while read -r header; do
    [ -f "$header" ] && [ ! -f "$include/$header" ] && echo "$header"
  done || true)
[ -z "$missing" ] || fail "not installed: $missing"

generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
cmake -S "$root/examples/consumer" -B "$scratch/consumer" "${generator[@]}" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null \
  || fail "the consumer does not configure against the package"
cmake --build "$scratch/consumer" >/dev/null || fail "the consumer does not build against the package"
"$scratch/consumer/consumer" || fail "the consumer built against the package gives wrong results"

# Every installed header, through the exported targets alone: a header that includes one the package
# lacks, or a library header outside it, stops here.
headers=$scratch/headers
mkdir -p "$headers"
(cd "$include" && find . -name '*.hpp' | sort | sed 's|^\./\(.*\)|#include "\1"|') > "$headers/all.cpp"
targets=$(sed -n 's/^add_library(\(TESK::[A-Za-z]*\) .*/\1/p' "$prefix"/lib*/cmake/TESK/TESKTargets.cmake | tr '\n' ' ')
[ -n "$targets" ] || fail "the package exports no targets"
cat > "$headers/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(Headers LANGUAGES CXX)
set(CMAKE_CXX_STANDARD 20)
find_package(TESK REQUIRED)
add_library(headers OBJECT all.cpp)
target_link_libraries(headers PRIVATE $targets)
CMAKE
cmake -S "$headers" -B "$headers/build" "${generator[@]}" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$headers/build" >/dev/null || fail "an installed header does not compile from the package"
echo "install: ok ($(wc -l < "$headers/all.cpp") headers, targets $targets)"
