#!/usr/bin/env bash
# The README's build line as a user types it: the build runs a bounded number of compilers (a number given
# to --parallel or -j, or Ninja), in the folder that its configuring names, which git leaves out of its status.
source "$(dirname "$0")/common.sh"
configure=$(grep -E '^ +cmake -S ' "$root/README.md" | head -n 1)
[ -n "$configure" ] || fail "the README has no build line"
folder=$(sed -n 's/.* -B \([^ ]*\).*/\1/p' <<< "$configure")
[ -n "$folder" ] || fail "the README's build line names no folder: $configure"
build=$(grep -oE 'cmake --build [^ ]+( [^&]*)?' <<< "$configure" || true)
[ -n "$build" ] || fail "the README's build line does not build: $configure"
[[ "$build" == "cmake --build $folder"* ]] || fail "the README builds another folder than it configures: $configure"
if [[ "$configure" != *"-G Ninja"* ]]; then
  [[ "$build" =~ (--parallel|-j)\ +(\"\$\(nproc\)\"|\$\(nproc\)|[0-9]+) ]] \
    || fail "the README's build runs as many compilers as make starts: $build"
fi
git -C "$root" check-ignore -q "$folder/CMakeCache.txt" || fail "git status shows the README's build folder $folder/"
echo "readme: ok"
