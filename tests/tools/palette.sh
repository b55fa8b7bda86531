#!/usr/bin/env bash
# tools/generate-palette --check: says so when the table is current, fails and names the file when not.
source "$(dirname "$0")/common.sh"
clone=$scratch/clone
fresh_clone "$clone"

output=$("$clone/tools/generate-palette" --check 2>&1) || fail "--check fails on the committed table: $output"
[ "$output" = "palette table is current" ] || fail "--check on a current table says \"$output\""

sed -i '0,/TESK_COLOR_PALETTE(/s/TESK_COLOR_PALETTE(\([A-Za-z]*\), [0-9]*/TESK_COLOR_PALETTE(\1, 7/' \
  "$clone/Support/ColorCases.def"
if output=$("$clone/tools/generate-palette" --check 2>&1); then fail "--check passes an edited table"; fi
[[ "$output" == *"Support/ColorCases.def is out of date"* ]] || fail "--check on a stale table says \"$output\""
echo "palette: ok"
