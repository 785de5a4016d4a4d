#!/usr/bin/env bash
# The run command: installs what is missing, builds, starts the viewer
# (optionally on FILE). Without a display it says how to get a screenshot
# or a dump instead.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh" run
"$top/scripts/build.sh" "$top/build" -DZELVIC_TESTS=OFF -DZELVIC_BENCH=OFF
bin="$top/build/bin"
if [ ! -x "$bin/zelvic" ]; then
  [ $# -ge 1 ] || { echo "usage: $0 FILE (the viewer is not built; showing the dump)"; exit 64; }
  exec "$bin/zelvic-dump" "$@"
fi
screenshot=no
for arg in "$@"; do [ "$arg" = "--screenshot" ] && screenshot=yes; done
if [ "$screenshot" = no ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] &&
   [ "${QT_QPA_PLATFORM:-}" != "offscreen" ]; then
  cat >&2 <<MSG
No display is available, so the viewer's window cannot be shown.
Instead you can:
  - save a picture of the window:  $bin/zelvic --screenshot out.png [--tab N] FILE
  - print every page as text:      $bin/zelvic-dump FILE   (or --json)
  - run under a virtual display:   xvfb-run $bin/zelvic FILE
MSG
  exit 1
fi
exec "$bin/zelvic" "$@"
