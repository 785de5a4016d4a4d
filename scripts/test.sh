#!/usr/bin/env bash
# The test command: installs what is missing, builds, runs every test.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh" "$top/build" -DZELVIC_TESTS=ON -DZELVIC_BENCH=ON
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$top/build" --output-on-failure -j"$(nproc)"
# The Windows leg: cross-built, tested under Wine, compared with build/.
"$top/scripts/test-windows.sh" "$top/build"
if [ -x "$top/scripts/test-sanitized.sh" ]; then
  "$top/scripts/test-sanitized.sh"
fi
