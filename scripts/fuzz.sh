#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer), writes the seed corpus, and runs each
# target for SECONDS (default 60). Fails on any finding.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
shift || true
out="$top/build-fuzz"
"$top/scripts/install-deps.sh"
CC=clang CXX=clang++ cmake -S "$top" -B "$out" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZELVIC_GUI=OFF -DZELVIC_TESTS=OFF -DZELVIC_BENCH=OFF -DZELVIC_SANITIZE=ON -DZELVIC_FUZZ=ON >/dev/null
cmake --build "$out" -j"$(nproc)"
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for t in fuzz_document fuzz_dump fuzz_myfilew fuzz_paths; do
    [ -x "$out/bin/$t" ] && targets+=("$t")
  done
fi
seeds="$out/seeds"
rm -rf "$seeds"; mkdir -p "$seeds"
"$out/bin/make_fuzz_seeds" "$seeds"
status=0
for t in "${targets[@]}"; do
  corpus="$out/corpus/$t"
  mkdir -p "$corpus" "$out/findings/$t"
  echo "== $t: ${seconds}s"
  # A small quarantine: an input frees far less than 16 MB, so a use after
  # free within it is still caught, and freed memory is used again warm
  # (the default 256 MB made every input fault in fresh pages).
  if ! ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:quarantine_size_mb=16 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      "$out/bin/$t" "$corpus" "$seeds" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
      -artifact_prefix="$out/findings/$t/" -print_final_stats=1 2>"$out/$t.log"; then
    status=1
    tail -n 60 "$out/$t.log"
  fi
  grep -E 'stat::number_of_executed_units|stat::peak_rss_mb' "$out/$t.log" || true
done
exit $status
