#!/usr/bin/env bash
# The dumper on files built to exhaust a reader: wall time, peak resident
# memory and exit status of `zelvic-dump --json` on each, the import files
# with --max-rows (their whole output grows with the square of the file).
# Then the window's benchmarks on the same files.
#
#   bench/hostile.sh [BUILD_DIR]     (default: build)
#
# Writes about 560 MB into a temporary folder (the 4 GB file is sparse).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$top/build"}
dump="$build/bin/zelvic-dump"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf '%-24s %10s %10s %6s\n' file seconds peak_MB exit
while read -r label path; do
  args=(--json)
  case $label in imports*) args+=(--max-rows 1000) ;; esac
  status=0
  /usr/bin/time -f '%e %M' -o "$work/time" "$dump" "${args[@]}" "$path" >/dev/null 2>"$work/err" || status=$?
  read -r seconds kilobytes <"$work/time" || true
  printf '%-24s %10s %10s %6s\n' "$label" "$seconds" "$((kilobytes / 1024))" "$status"
done < <("$build/bin/zelvic-bench-hostile" "$work")

if [ -x "$build/bin/zelvic_window_bench" ]; then
  ZELVIC_HOSTILE_FOLDER="$work" QT_QPA_PLATFORM=offscreen \
    "$build/bin/zelvic_window_bench" --benchmark_filter='^Hostile'
fi
