#!/usr/bin/env bash
# tests/tools/host.sh [TREE]: the widget's executable in a built tree (default build/) as someone who writes
# its schedule by hand meets it: standard error says where a schedule that is not JSON breaks, where the
# widget looked for one it did not find and why (a folder on the way it may not enter, a link to nothing,
# a loop of links, a schedule too large for the memory at hand, a bundle whose Info.plist names no group),
# and which option of a misused command line it did not take; --help fails on a full standard output as
# every other write does; and a terminal that takes no styles (TERM=dumb) is written to as a file is.
source "$(dirname "$0")/common.sh"
tree=$(cd "${1:-$root/build}" && pwd)
widget=$tree/CountdownWidget/TESKWidgetExtension
group=$(sed -n '/<key>TeskAppGroup<\/key>/{n;s/.*<string>\(.*\)<\/string>.*/\1/p;}' "$tree/CountdownWidget/Info.plist")
data_home=$scratch/data
schedule=$data_home/group-containers/$group/WidgetData/widgetData.json
mkdir -p "$(dirname "$schedule")"

# run ARGUMENTS...: the widget on the scratch data home; its output in $out, $err and $status.
run() {
  status=0
  XDG_DATA_HOME=$data_home "$widget" "$@" > "$scratch/out" 2> "$scratch/err" || status=$?
  out=$(cat "$scratch/out")
  err=$(cat "$scratch/err")
}

# expect_err TEXT WHAT: standard error holds TEXT.
expect_err() {
  [[ "$err" == *"$1"* ]] || fail "$2: standard error lacks [$1]: $err"
}

decoding_failed='caught error: Failed to decode: The data couldn’t be read because it isn’t in the correct format.'
not_json='debugDescription: "The given data was not valid JSON.", underlyingError: Optional(Error Domain=NSCocoaErrorDomain Code=3840'
# Each case: the schedule, then what the error beneath "not valid JSON" says of it.
cases=(
  $'{\n  "created": 0,\n  "version": 1\n  "activities": []\n}\n'
  '"Unexpected character '"'\"'"' around line 4, column 3." UserInfo={NSDebugDescription=Unexpected character '"'\"'"' around line 4, column 3., NSJSONSerializationErrorIndex=35}'
  $'{"created": 0, "version": 1, "activities": [\n  {"date": 1, "duration": 1, "name": "Launch", "type": {"flyby": {}}},\n]}'
  '"Unexpected character '"']'"' around line 3, column 1." UserInfo={NSDebugDescription=Unexpected character '"']'"' around line 3, column 1., NSJSONSerializationErrorIndex=116}'
  '{"created": 0, "version": 1, "activities": ['
  '"Unexpected end of file" UserInfo={NSDebugDescription=Unexpected end of file})'
)
for ((index = 0; index < ${#cases[@]}; index += 2)); do
  printf '%s' "${cases[index]}" > "$schedule"
  what="a schedule that is not JSON ($(head -c 30 "$schedule" | tr '\n' ' ')...)"
  run --timeline
  [ "$status" -eq 0 ] || fail "$what: status $status"
  [[ "$out" == "$decoding_failed"* ]] || fail "$what: the widget's own line changed: $out"
  expect_err "$not_json ${cases[index + 1]}" "$what"
done

# No schedule to read: the widget's own line is unchanged, and the host says where it looked and why.
for place in missing folder unreadable large dangling loop; do
  rm -rf "$schedule"
  case $place in
    missing) reason='there is no such file' ;;
    folder) mkdir "$schedule" && reason='it is not a regular file' ;;
    # It opens, for root too, but no read at its start succeeds.
    unreadable) ln -s /proc/self/mem "$schedule" && reason='it cannot be read (Input/output error)' ;;
    large) truncate -s 513M "$schedule" && reason='it is larger than 512 MiB' ;;
    dangling) ln -s "$scratch/nowhere.json" "$schedule" && reason="it is a link to $scratch/nowhere.json, where there is nothing" ;;
    loop) ln -s widgetData.json "$schedule" && reason='the links on the way to it form a loop' ;;
  esac
  run --timeline
  [[ "$out" == $'no local data\n'* ]] || fail "a schedule $place: the widget's own line changed: $out"
  expect_err "TESKWidgetExtension: no local data at $schedule: $reason" "a schedule $place"
done

# A folder on the way that the user may not enter: WidgetData at mode 700, owned by another user (the
# widget runs as nobody when the test runs as root, whom no mode keeps out).
rm -rf "$schedule"
echo '{"created": 0, "version": 1, "activities": []}' > "$schedule"
folder=$(dirname "$schedule")
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  chmod 755 "$scratch" && chmod -R a+rX "$data_home"
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  chmod 700 "$folder"
else
  chmod 000 "$folder"
fi
status=0
XDG_DATA_HOME=$data_home "${as_user[@]}" "$widget" --timeline > "$scratch/out" 2> "$scratch/err" || status=$?
chmod 755 "$folder"
out=$(cat "$scratch/out")
err=$(cat "$scratch/err")
[[ "$out" == $'no local data\n'* ]] || fail "a folder that cannot be entered: the widget's own line changed: $out"
expect_err "TESKWidgetExtension: no local data at $schedule: permission denied on the folder $folder" "a folder that cannot be entered"

# A valid schedule that is read whole but does not fit in the memory at hand once decoded: fifteen million
# numbers, read in 30 MB, decoded in far more.
{
  printf '{"created": 0, "version": 1, "activities": [], "distanceToSun": {"times": [0'
  { yes ',0' || true; } | head -n 15000000 | tr -d '\n'
  printf '], "distances": []}}'
} > "$schedule"
for limit in 100000 200000; do
  status=0
  (ulimit -v "$limit" && XDG_DATA_HOME=$data_home exec "$widget" --timeline) > "$scratch/out" 2> "$scratch/err" || status=$?
  out=$(cat "$scratch/out")
  err=$(cat "$scratch/err")
  [[ "$out" == $'no local data\n'* ]] || fail "a schedule too large to decode in $limit KiB: $(head -c 300 <<< "$out$err")"
  expect_err "TESKWidgetExtension: no local data at $schedule: it does not fit in the memory the process may take" \
    "a schedule too large to decode in $limit KiB"
done
rm -f "$schedule"

# A misused command line: the usage, then the option not taken and why.
misuses=(
  '--frobnicate' '--frobnicate: unknown option'
  '--svg --timeline' '--svg: needs a file name (./-x.svg for one that begins with -)'
  '--timeline --watch' '--watch: cannot go with --timeline'
  '--snapshot --snapshot' '--snapshot: given twice'
  '--json' '--json: goes with --timeline only'
  '--watch --svg out.svg' '--svg: cannot go with --watch'
)
for ((index = 0; index < ${#misuses[@]}; index += 2)); do
  read -ra arguments <<< "${misuses[index]}"
  run "${arguments[@]}"
  [ "$status" -eq 2 ] && [ -z "$out" ] || fail "${misuses[index]}: status $status, standard output [$out]"
  [[ "$err" == usage:*$'\n'"TESKWidgetExtension: ${misuses[index + 1]}" ]] || fail "${misuses[index]}: standard error is [$err]"
done
# --help writes as every run does: a failed write fails it.
status=0
"$widget" --help > /dev/full 2> "$scratch/err" || status=$?
[ "$status" -eq 1 ] && [ "$(cat "$scratch/err")" = "TESKWidgetExtension: cannot write the output" ] \
  || fail "--help on a full standard output: status $status, standard error [$(cat "$scratch/err")]"

# On a terminal the entry is drawn with styles, unless the terminal says it takes none: TERM=dumb, or no
# TERM at all, gets the text as a file does.
for term in xterm-256color dumb ''; do
  terminal=(env TERM="$term")
  [ -n "$term" ] || terminal=(env -u TERM)
  "${terminal[@]}" script -qec "$(printf %q "$widget") --placeholder" /dev/null > "$scratch/out" 2>&1 < /dev/null \
    || fail "--placeholder on a terminal (TERM=$term): $(cat "$scratch/out")"
  escapes=no
  grep -q $'\x1b' "$scratch/out" && escapes=yes
  [[ "$escapes" == "$([ "$term" = xterm-256color ] && echo yes || echo no)" ]] \
    || fail "--placeholder on a terminal with TERM=${term:-(unset)}: escapes $escapes: $(cat -v "$scratch/out")"
done

# A bundle whose Info.plist gives no group, or a group that names no container: there is no place to look,
# and the host says why.
bundle=$scratch/bundle
mkdir -p "$bundle"
cp "$widget" "$bundle/"
plist=$tree/CountdownWidget/Info.plist
widget=$bundle/TESKWidgetExtension
bundles=(
  'sed "s|<string>$group</string>|<string>../$group</string>|" "$plist"'
  "the application group \"../$group\" has no container"
  'true'
  "the bundle's Info.plist was not found at $bundle/Info.plist"
  'echo "not a property list"'
  "the bundle's Info.plist at $bundle/Info.plist cannot be read as an information dictionary"
  'sed "s|<key>TeskAppGroup</key>|<key>OtherKey</key>|" "$plist"'
  "the bundle's Info.plist at $bundle/Info.plist holds no \"TeskAppGroup\""
  'sed "s|<string>$group</string>|<integer>7</integer>|" "$plist"'
  "the bundle's Info.plist at $bundle/Info.plist holds a \"TeskAppGroup\" that is not a text"
)
for ((index = 0; index < ${#bundles[@]}; index += 2)); do
  rm -f "$bundle/Info.plist"
  [ "${bundles[index]}" = true ] || eval "${bundles[index]}" > "$bundle/Info.plist"
  run --timeline
  [[ "$out" == $'no local data\n'* ]] || fail "a bundle (${bundles[index]}): the widget's own line changed: $out"
  expect_err "TESKWidgetExtension: no local data: ${bundles[index + 1]}" "a bundle (${bundles[index]})"
done
echo "host: ok"
