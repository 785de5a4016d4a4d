#!/usr/bin/env bash
# Where zelvic-dump's own work goes, step by step, counted in instructions
# by callgrind (the counts repeat whatever else the machine is doing). The
# system's part (starting the process, reading the file, writing the
# output, page faults) is not counted: compare.sh times it as the floor.
#
#   bench/steps.sh [BUILD_DIR] [FILE...]     (default: build, the generated files)
#
# Steps: start (loading the program and everything before and after the
# dump), open (the file, its headers and section table), fill (the pages'
# fills), details (each master row's details shown), rows (list rows
# computed), write (turning texts and rows into JSON), out (handing it to
# the system). Needs valgrind.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$top/build"}
shift || true
dump="$build/bin/zelvic-dump"
command -v valgrind >/dev/null || { echo "missing: valgrind" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

files=("$@")
if [ ${#files[@]} -eq 0 ]; then
  while read -r _ path; do files+=("$path"); done < <("$build/bin/zelvic-bench-corpus" "$work")
fi

# Instructions of one run: the total, or with a profile in $work/profile.
instructions() {
  valgrind --tool=callgrind --callgrind-out-file="$work/profile" "$@" 2>&1 >/dev/null |
    awk '/Collected/ { gsub(/,/, "", $NF); print $NF }'
}

# Inclusive instructions of the function whose name matches $1: the
# largest of the lines callgrind_annotate gives it (it splits a function
# by the files its inlined code comes from).
inclusive() {
  callgrind_annotate --inclusive=yes --auto=no --threshold=100 "$work/profile" 2>/dev/null |
    awk -v pattern="$1" '$0 ~ pattern { gsub(/,/, "", $1); if ($1 + 0 > best + 0) best = $1 + 0 } END { print best + 0 }'
}

mega() { awk -v n="$1" 'BEGIN { printf "%.1f", n / 1e6 }'; }

printf '%-22s %8s | %7s %7s %7s %7s %7s %7s %7s\n' file "total M" start open fill details rows write out
for file in "${files[@]}"; do
  total=$(instructions "$dump" --json "$file")
  run=$(inclusive ':RunDump[(]')
  open=$(inclusive 'CDocument::OpenPath[(]')
  fill=$(inclusive 'CDocument::RefreshPage[(]')
  details=$(inclusive 'CDocument::ShowDetail[(]')
  rows=$(( $(inclusive 'CDocumentRows::ByteRow[(]') + $(inclusive 'CRowSource::ByteRow[(]') ))
  out=$(inclusive 'std::ostream::write[(]')
  write=$(( run - open - fill - details - rows - out ))
  printf '%-22s %8s | %7s %7s %7s %7s %7s %7s %7s\n' \
    "$(basename "$file")" "$(mega "$total")" "$(mega $((total - run)))" "$(mega "$open")" "$(mega "$fill")" \
    "$(mega "$details")" "$(mega "$rows")" "$(mega "$write")" "$(mega "$out")"
done
echo
echo "Millions of instructions of the process itself; the system's part is compare.sh's floor."
