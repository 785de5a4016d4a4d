#!/usr/bin/env bash
# Checks that two builds of zelvic-dump print the same bytes: standard
# output, standard error and exit status of each output form, on the
# generated benchmark files, every PE file the MinGW packages install and
# the hostile files (HOSTILE=1; about 560 MB written, lists cut after 1,000
# rows).
#
#   bench/same_output.sh BEFORE AFTER [BUILD_DIR]     (default: build)
#
# Prints one line per file that differs; exits 1 if any does.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
[ $# -ge 2 ] || { echo "usage: bench/same_output.sh BEFORE AFTER [BUILD_DIR]" >&2; exit 64; }
before=$1
after=$2
build=${3:-"$top/build"}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

files=()
while read -r _ path; do files+=("$path"); done < <("$build/bin/zelvic-bench-corpus" "$work")
while IFS= read -r path; do files+=("$path"); done < <(
  find /usr/*-w64-mingw32 /usr/lib/gcc/*-w64-mingw32 -type f \( -name '*.dll' -o -name '*.exe' \) 2>/dev/null | sort)
# The hostile files' whole output grows with the square of their size (the
# import files) or runs to gigabytes: their lists are cut.
hostile=()
if [ "${HOSTILE:-0}" = 1 ]; then
  while read -r _ path; do hostile+=("$path"); done < <("$build/bin/zelvic-bench-hostile" "$work")
fi

# Output of one run: stdout, then stderr and the status.
run() {
  local out=$1; shift
  local status=0
  "$@" >"$out" 2>"$out.err" || status=$?
  echo "status $status" >>"$out.err"
}

checked=0; differ=0
for file in "${files[@]}" "${hostile[@]}"; do
  limit=()
  for h in "${hostile[@]}"; do [ "$file" = "$h" ] && limit=(--max-rows 1000); done
  for form in "--json" "" "--ids" "--json --max-rows 3" "--page exports,sections --max-rows 1000"; do
    # shellcheck disable=SC2086
    run "$work/a" "$before" $form "${limit[@]}" "$file"
    # shellcheck disable=SC2086
    run "$work/b" "$after" $form "${limit[@]}" "$file"
    checked=$((checked + 1))
    if ! cmp -s "$work/a" "$work/b" || ! cmp -s "$work/a.err" "$work/b.err"; then
      echo "differs: ${form:-text} $file"
      differ=$((differ + 1))
    fi
  done
done
echo "$checked runs compared, $differ differ"
[ "$differ" -eq 0 ]
