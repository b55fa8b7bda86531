# Shared by the tool tests (sourced): a scratch folder removed on exit, a fresh copy of the project to run a
# tool in, and failures that say what broke. Scratch lives in a build*/ folder of the project, which git
# ignores, so that a compiler cache treats a fresh copy's objects as the project's own.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
scratch=$(mktemp -d "$root/build-tool-test.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "FAIL ${0##*/}: $*" >&2
  exit 1
}

# fresh_clone DIR: the project as a fresh clone holds it, uncommitted changes included, without build trees.
fresh_clone() {
  mkdir -p "$1"
  (cd "$root" && git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
    xargs -0 cp --parents -t "$1")
}
