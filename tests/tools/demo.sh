#!/usr/bin/env bash
# tools/demo in a fresh copy, called from another folder: it builds the widget alone and says that a first
# build takes a while, standard output is the widget's alone, files are named from the caller's folder, and
# no path it prints names a file that is gone when it ends.
source "$(dirname "$0")/common.sh"
clone=$scratch/clone
caller=$scratch/caller
fresh_clone "$clone"
mkdir -p "$caller"
cd "$caller"

"$clone/tools/demo" --timeline --json > timeline.json 2> timeline.err \
  || fail "tools/demo --timeline --json failed: $(tail -n 20 timeline.err)"
python3 -m json.tool timeline.json > /dev/null || fail "standard output is not the widget's JSON alone: $(head -c 400 timeline.json)"
grep -q 'first build' timeline.err || fail "a first build does not say that it takes a while"
[ -x "$clone/build/CountdownWidget/TESKWidgetExtension" ] || fail "the widget was not built in build/"
built=$(find "$clone/build" -type f \( -name '*Tests' -o -name 'bench_*' -o -name 'libTESK_Support.a' \) | head -n 3)
[ -z "$built" ] || fail "the demo built more than the widget: $built"

"$clone/tools/demo" --svg picture.svg > svg.out 2> svg.err || fail "tools/demo --svg picture.svg failed: $(tail svg.err)"
[ -s picture.svg ] || fail "--svg picture.svg was not written in the folder the demo was called from"
[ ! -e "$clone/picture.svg" ] || fail "--svg picture.svg was written in the project's folder"
! grep -q 'first build' svg.err || fail "a second run still speaks of a first build"

# Every absolute path the demo printed must still exist (its temporary schedule is gone by now).
for path in $(cat ./*.err svg.out | grep -o '/[^ :"]*' | sort -u); do
  [ -e "$path" ] || fail "the demo printed $path, which is gone after it ended"
done
echo "demo: ok"
