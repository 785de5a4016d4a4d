#!/usr/bin/env bash
# Builds the whole test suite with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-asan/ and runs it.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out="$top/build-asan"
cmake -S "$top" -B "$out" -DCMAKE_BUILD_TYPE=Debug -DZELVIC_SANITIZE=ON -DZELVIC_BENCH=OFF >/dev/null
cmake --build "$out" -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$top/scripts/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir "$out" --output-on-failure -j"$(nproc)"
