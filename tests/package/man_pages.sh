#!/usr/bin/env bash
# The manual pages render without a warning, carry the project's version,
# and describe every option the programs' --help lists.
#   man_pages.sh MAN_DIR VERSION [PROGRAM...]
set -uo pipefail
dir=$1
version=$2
shift 2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for page in "$dir"/*.1; do
  name=$(basename "$page" .1)
  LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" >"$tmp/$name.txt" 2>"$tmp/$name.err"
  [ $? = 0 ] || fail "$name: man failed"
  if [ -s "$tmp/$name.err" ]; then
    fail "$name: warnings"
    cat "$tmp/$name.err"
  fi
  grep -q "^${name^^}(1) " "$tmp/$name.txt" || fail "$name: no ${name^^}(1) heading"
  grep -q '^\.TH [^ ]* 1 "[0-9-]*" "Zelvic '"$version"'"' "$page" || fail "$name: .TH does not say Zelvic $version"
  for section in NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" EXAMPLES; do
    grep -q "^$section\$" "$tmp/$name.txt" || fail "$name: no $section section"
  done
done

# Each option in a program's --help is described in its page.
for program in "$@"; do
  name=$(basename "$program")
  [ -f "$tmp/$name.txt" ] || { fail "$name: no manual page"; continue; }
  "$program" --help >"$tmp/help" || fail "$name --help failed"
  for option in $(grep -o -- '--[a-z][a-z-]*' "$tmp/help" | sort -u); do
    grep -q -- "^       $option\b" "$tmp/$name.txt" || fail "$name: $option is not described in the manual page"
  done
done

[ "$failures" = 0 ] && echo "all pages passed"
exit $((failures > 0))
