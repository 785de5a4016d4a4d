#!/usr/bin/env bash
# Times `zelvic-dump --json` against two independent PE readers,
# `readpe -A` and `objdump -p`, and against the floor of what any dumper's
# process does: `cat FILE`, and writing an output of the dumper's size.
# Whole processes, side by side: each round runs every command once
# (zelvic-bench-time), and the medians of the rounds are compared. Files:
# the generated ones and the installed MinGW DLLs.
#
#   bench/compare.sh [BUILD_DIR [BEFORE]]     (default: build)
#
# BEFORE: another zelvic-dump (say, a copy built before a change), timed
# in the same rounds. Environment: RUNS (default 21) and WARMUP (default
# 3); ONLY, a regular expression the labels of the files to time must
# match. Needs readpe (pev) and the MinGW objdump (binutils-mingw-w64);
# scripts/install-deps.sh installs them.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$top/build"}
before=${2:-}
runs=${RUNS:-21}
warmup=${WARMUP:-3}
only=${ONLY:-}
dump="$build/bin/zelvic-dump"
corpus="$build/bin/zelvic-bench-corpus"
timer="$build/bin/zelvic-bench-time"
floor="$build/bin/zelvic-bench-floor"

objdump=""
for candidate in x86_64-w64-mingw32-objdump i686-w64-mingw32-objdump; do
  if command -v "$candidate" >/dev/null; then objdump=$candidate; break; fi
done
for tool in readpe "$objdump" awk; do
  [ -n "$tool" ] && command -v "$tool" >/dev/null || { echo "missing: ${tool:-a MinGW objdump}" >&2; exit 1; }
done
for program in "$dump" "$corpus" "$timer" "$floor" ${before:+"$before"}; do
  [ -x "$program" ] || { echo "not built: $program (build the project first)" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

labels=(); files=()
while read -r label path; do labels+=("generated/$label"); files+=("$path"); done < <("$corpus" "$work")
for path in /usr/*-w64-mingw32/lib/zlib1.dll /usr/lib/gcc/*-w64-mingw32/12-win32/*.dll; do
  [ -f "$path" ] || continue
  case $path in *x86_64*) labels+=("x64/${path##*/}") ;; *) labels+=("x86/${path##*/}") ;; esac
  files+=("$path")
done

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "-" || b == "-" || b == 0) print "-"; else printf "%.2f", a / b }'; }

printf '%-32s %7s | %8s %8s %8s %8s | %7s %7s %7s | %7s %7s %7s %7s | %8s\n' \
  file KB "zv ms" "before" "readpe" "objdump" "cat" "write" "floor" \
  "best/zv" "best/fl" "bf/zv" "zv/fl" "zv KB"
for i in "${!files[@]}"; do
  label=${labels[$i]}; file=${files[$i]}
  [ -z "$only" ] || [[ $label =~ $only ]] || continue
  bytes=$("$dump" --json "$file" 2>/dev/null | wc -c)
  commands=("$dump --json $file" "cat $file" "$floor $bytes" "$floor $bytes $file")
  [ -n "$before" ] && commands+=("$before --json $file")
  # A reader that fails on the file is left out ("-").
  readers=()
  for reader in "readpe -A $file" "$objdump -p $file"; do
    if $reader >/dev/null 2>&1; then readers+=("$reader"); commands+=("$reader"); else readers+=(""); fi
  done
  mapfile -t lines < <("$timer" -r "$runs" -w "$warmup" "${commands[@]}")
  median() { echo "${lines[$1]}" | awk '{ print $1 }'; }
  zv=$(median 0); cat_ms=$(median 1); write_ms=$(median 2); floor_ms=$(median 3)
  zv_kb=$(echo "${lines[0]}" | awk '{ print $3 }')
  [ "$(echo "${lines[0]}" | awk '{ print $4 }')" = 0 ] || echo "$label: zelvic-dump failed" >&2
  next=4
  bf="-"; rp="-"; od="-"
  if [ -n "$before" ]; then bf=$(median $next); next=$((next + 1)); fi
  if [ -n "${readers[0]}" ]; then rp=$(median $next); next=$((next + 1)); fi
  if [ -n "${readers[1]}" ]; then od=$(median $next); fi
  best=$(awk -v a="$rp" -v b="$od" 'BEGIN { if (a == "-") print b; else if (b == "-" || a + 0 < b + 0) print a; else print b }')
  printf '%-32s %7s | %8s %8s %8s %8s | %7s %7s %7s | %7s %7s %7s %7s | %8s\n' \
    "$label" "$(( $(stat -c %s "$file") / 1024 ))" "$zv" "$bf" "$rp" "$od" "$cat_ms" "$write_ms" "$floor_ms" \
    "$(ratio "$best" "$zv")" "$(ratio "$best" "$floor_ms")" "$(ratio "$bf" "$zv")" "$(ratio "$zv" "$floor_ms")" "$zv_kb"
done
echo
echo "Medians of $runs interleaved rounds, in ms. write: writing the dumper's output size;"
echo "floor: reading the file, then writing that output, in one process."
echo "best/zv: the faster reader's time over zelvic-dump's; best/fl: over the floor's, the most any"
echo "dumper could reach on the file; bf/zv: BEFORE's over zelvic-dump's;"
echo "zv/fl: zelvic-dump's over the floor's. zv KB: zelvic-dump's peak resident memory."
echo "'-': no BEFORE given, or the reader fails on the file."
