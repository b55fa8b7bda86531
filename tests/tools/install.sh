#!/usr/bin/env bash
# tests/tools/install.sh [TREE]: installs a built tree (default build/) into a scratch prefix, checks that
# every library header is there in the source tree's layout and that the install's manifest lists all it
# put there, then builds and runs examples/consumer against the package (with no language standard of its
# own: the targets carry theirs), finds the package by its version, compiles every installed header
# through the package's targets alone, and runs the installed widget as the README says, and through its
# link in bin/ when libexec/ is given as an absolute path.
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
# Removing what the install's manifest lists leaves nothing behind: installed straight into the prefix,
# staged under DESTDIR (the manifest names the prefix's paths then), or into a prefix given relative to the
# folder the install runs in.
# unlisted FOLDER [STAGE]: what lies under FOLDER, without STAGE before it, that the manifest does not list.
unlisted() {
  find "$1" \( -type f -o -type l \) | sed "s|^${2:-}||" | sort | comm -23 - <(sort "$tree/install_manifest.txt")
}
unlisted=$(unlisted "$prefix")
[ -z "$unlisted" ] || fail "installed but not in install_manifest.txt: $unlisted"
DESTDIR=$scratch/stage cmake --install "$tree" --prefix /opt/tesk >/dev/null
unlisted=$(unlisted "$scratch/stage" "$scratch/stage")
[ -z "$unlisted" ] || fail "staged under DESTDIR but not in install_manifest.txt: $unlisted"
(cd "$scratch" && cmake --install "$tree" --prefix relative >/dev/null)
unlisted=$(unlisted "$scratch/relative")
[ -z "$unlisted" ] || fail "installed into a relative prefix but not in install_manifest.txt: $unlisted"

generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
cmake -S "$root/examples/consumer" -B "$scratch/consumer" "${generator[@]}" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null \
  || fail "the consumer does not configure against the package"
cmake --build "$scratch/consumer" >/dev/null || fail "the consumer does not build against the package"
"$scratch/consumer/consumer" || fail "the consumer built against the package gives wrong results"
# A consumer that looks ICU up with pkg-config for itself, under the prefix anyone would pick and with
# fewer of its modules, before it finds the package: the package's libraries still get all they link.
echo 'find_package(PkgConfig REQUIRED)
pkg_check_modules(ICU REQUIRED IMPORTED_TARGET icu-uc)' > "$scratch/own-icu.cmake"
cmake -S "$root/examples/consumer" -B "$scratch/consumer-icu" "${generator[@]}" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_PROJECT_INCLUDE="$scratch/own-icu.cmake" >/dev/null || fail "a consumer with its own ICU does not configure"
cmake --build "$scratch/consumer-icu" > "$scratch/consumer-icu.log" 2>&1 \
  || fail "a consumer with its own ICU does not build: $(grep -m 3 -E 'error|undefined' "$scratch/consumer-icu.log")"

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
find_package(TESK 1.0 REQUIRED)
add_library(headers OBJECT all.cpp)
target_link_libraries(headers PRIVATE $targets)
CMAKE
cmake -S "$headers" -B "$headers/build" "${generator[@]}" -DCMAKE_PREFIX_PATH="$prefix" > "$scratch/headers.log" 2>&1 \
  || fail "find_package(TESK 1.0 REQUIRED) fails: $(grep -A3 -i 'version' "$scratch/headers.log" | head -n 8)"
cmake --build "$headers/build" >/dev/null || fail "an installed header does not compile from the package"

# A version the package does not give is not found.
versions=$scratch/versions
mkdir -p "$versions"
printf 'cmake_minimum_required(VERSION 3.25)\nproject(Versions LANGUAGES NONE)\nfind_package(TESK 2.0 QUIET)\nif(TESK_FOUND)\n  message(FATAL_ERROR "found as 2.0")\nendif()\n' \
  > "$versions/CMakeLists.txt"
cmake -S "$versions" -B "$versions/build" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null 2>&1 || fail "find_package(TESK 2.0) finds version 1"

# The widget: its bundle (the executable with its Info.plist beside it) in libexec/, run through bin/.
bundle=$prefix/libexec/TESKWidgetExtension
[ -x "$bundle/TESKWidgetExtension" ] && [ -f "$bundle/Info.plist" ] \
  || fail "the widget is not installed in $bundle/: $(ls -R "$prefix" | grep -i widget | head -n 3)"
group=$(sed -n '/<key>TeskAppGroup<\/key>/{n;s/.*<string>\(.*\)<\/string>.*/\1/p;}' "$bundle/Info.plist")
schedule=$scratch/data/group-containers/$group/WidgetData/widgetData.json
mkdir -p "$(dirname "$schedule")"
echo '{"created": 0, "version": 1, "activities": [{"date": 2000000000, "duration": 60, "name": "Docking", "type": {"flyby": {}}}]}' \
  > "$schedule"
output=$(cd / && XDG_DATA_HOME=$scratch/data "$prefix/bin/TESKWidgetExtension" --timeline 2>&1) \
  || fail "the installed widget fails: $output"
[[ "$output" == *Docking* ]] || fail "the installed widget does not show the schedule it finds: $output"

# A libexec/ given as an absolute path, as GNUInstallDirs allows: the link in bin/ still reaches the
# bundle. Only the widget's folder is installed, from a tree configured so that is given what the tree
# under test built there.
layout=$scratch/layout
cmake -S "$root" -B "$layout" "${generator[@]}" -DBUILD_TESTING=OFF -DTESK_BENCH=OFF \
  -DCMAKE_INSTALL_LIBEXECDIR="$scratch/absolute/libexec" >/dev/null || fail "a tree with an absolute libexec/ does not configure"
cp "$tree"/CountdownWidget/{TESKWidgetExtension,libTESK_TESKWidgetExtension.a} "$layout/CountdownWidget/"
cmake -DCMAKE_INSTALL_PREFIX="$scratch/absolute" -P "$layout/CountdownWidget/cmake_install.cmake" >/dev/null
output=$("$scratch/absolute/bin/TESKWidgetExtension" --placeholder 2>&1) \
  || fail "with an absolute libexec/, bin/TESKWidgetExtension does not run: $output ($(ls -l "$scratch/absolute/bin"))"
echo "install: ok ($(wc -l < "$headers/all.cpp") headers, targets $targets; the widget in $bundle/)"
