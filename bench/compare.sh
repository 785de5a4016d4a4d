#!/usr/bin/env bash
# Times `zelvic-dump --json` against two independent PE readers, readpe and
# `objdump -p`, and against `cat FILE`, whole process, on the large
# generated files and the installed MinGW DLLs; then the peak memory of
# each. Prints one table with times and ratios.
#
#   bench/compare.sh [BUILD_DIR]     (default: build)
#
# Environment: RUNS (default 10) and WARMUP (default 3) for hyperfine.
# Needs hyperfine, /usr/bin/time, readpe (pev) and the MinGW objdump
# (binutils-mingw-w64); scripts/install-deps.sh installs them.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$top/build"}
runs=${RUNS:-10}
warmup=${WARMUP:-3}
dump="$build/bin/zelvic-dump"
corpus="$build/bin/zelvic-bench-corpus"

objdump=""
for candidate in x86_64-w64-mingw32-objdump i686-w64-mingw32-objdump; do
  if command -v "$candidate" >/dev/null; then objdump=$candidate; break; fi
done
for tool in hyperfine readpe "$objdump" /usr/bin/time awk; do
  [ -n "$tool" ] && command -v "$tool" >/dev/null || { echo "missing: ${tool:-a MinGW objdump}" >&2; exit 1; }
done
for program in "$dump" "$corpus"; do
  [ -x "$program" ] || { echo "not built: $program (build the project first)" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

files=()
while read -r _ path; do files+=("$path"); done < <("$corpus" "$work")
for path in /usr/*-w64-mingw32/lib/zlib1.dll /usr/lib/gcc/*-w64-mingw32/12-win32/*.dll; do
  [ -f "$path" ] && files+=("$path")
done

# Mean wall time in ms of each command, in the order given; "-" for a
# reader that fails on the file (it is not timed).
time_commands() {
  local csv="$work/times.csv"
  hyperfine -N --style none -w "$warmup" -r "$runs" --export-csv "$csv" "$@" >/dev/null 2>&1
  awk -F, 'NR > 1 { printf "%.2f\n", $2 * 1000 }' "$csv"
}

# Peak resident set size in KB of one run.
peak_kb() {
  /usr/bin/time -v "$@" 2>&1 >/dev/null | awk -F: '/Maximum resident set size/ { gsub(/ /, "", $2); print $2 }'
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "-" || b == "-" || b == 0) print "-"; else printf "%.2f", a / b }'; }

printf '%-28s %9s | %9s %9s %9s %7s | %8s %8s | %9s %9s %9s %9s\n' \
  file "KB" "zelvic ms" "readpe ms" "objdump ms" "cat ms" "best/zv" "zv/cat" \
  "zv peakKB" "rp peakKB" "od peakKB" "zv limit"
for file in "${files[@]}"; do
  commands=("$dump --json $file" "cat $file")
  readers=()
  for reader in "readpe $file" "$objdump -p $file"; do
    if $reader >/dev/null 2>&1; then readers+=("$reader"); else readers+=(""); fi
  done
  for reader in "${readers[@]}"; do [ -n "$reader" ] && commands+=("$reader"); done
  mapfile -t times < <(time_commands "${commands[@]}")
  if [ ${#times[@]} -lt 2 ]; then
    echo "$file: a timed command failed (try: $dump --json $file)" >&2
    continue
  fi
  zv=${times[0]}
  cat_ms=${times[1]}
  next=2
  rp="-"; od="-"
  if [ -n "${readers[0]}" ]; then rp=${times[$next]}; next=$((next + 1)); fi
  if [ -n "${readers[1]}" ]; then od=${times[$next]}; fi
  best=$(awk -v a="$rp" -v b="$od" 'BEGIN { if (a == "-") print b; else if (b == "-" || a < b) print a; else print b }')

  size_kb=$(( $(stat -c %s "$file") / 1024 ))
  zv_peak=$(peak_kb "$dump" --json "$file")
  rp_peak="-"; od_peak="-"
  [ -n "${readers[0]}" ] && rp_peak=$(peak_kb readpe "$file")
  [ -n "${readers[1]}" ] && od_peak=$(peak_kb "$objdump" -p "$file")
  limit=$(( 3 * size_kb + 30 * 1024 ))

  case $file in
    "$work"/*) label="generated/${file##*/}" ;;
    *x86_64*) label="x64/${file##*/}" ;;
    *) label="x86/${file##*/}" ;;
  esac
  printf '%-28s %9s | %9s %9s %9s %7s | %8s %8s | %9s %9s %9s %9s\n' \
    "$label" "$size_kb" "$zv" "$rp" "$od" "$cat_ms" "$(ratio "$best" "$zv")" "$(ratio "$zv" "$cat_ms")" \
    "$zv_peak" "$rp_peak" "$od_peak" "$limit"
done
echo
echo "best/zv: the faster reader's time over zelvic-dump's (above 1: zelvic-dump is faster)."
echo "zv/cat: zelvic-dump's time over reading the file once with cat."
echo "zv limit: three times the file's size plus 30 MB, in KB. '-': the reader fails on the file."
