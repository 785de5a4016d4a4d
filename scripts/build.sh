#!/usr/bin/env bash
# Configures and builds into build/ (or the folder given).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-"$top/build"}
shift || true
cmake -S "$top" -B "$out" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$out" -j"$(nproc)"
