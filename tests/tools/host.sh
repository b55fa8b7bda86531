#!/usr/bin/env bash
# tests/tools/host.sh [TREE]: the widget's executable in a built tree (default build/) as someone who writes
# its schedule by hand meets it: standard error says where a schedule that is not JSON breaks.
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
echo "host: ok"
