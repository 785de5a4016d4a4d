#!/usr/bin/env bash
# Runs a test program on a headless Weston of its own: once as a native
# Wayland client, once as an X client of Weston's Xwayland.
#   weston_session.sh PROGRAM
set -euo pipefail
program=$1
runtime=$(mktemp -d)
chmod 700 "$runtime"
weston_pid=
cleanup() {
  [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null && wait "$weston_pid" 2>/dev/null
  rm -rf "$runtime"
}
trap cleanup EXIT
XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --socket=zelvic-test --xwayland --idle-time=0 \
  >"$runtime/weston.log" 2>&1 &
weston_pid=$!
display=
for _ in $(seq 100); do
  display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$runtime/weston.log")
  [ -S "$runtime/zelvic-test" ] && [ -n "$display" ] && break
  sleep 0.1
done
if [ ! -S "$runtime/zelvic-test" ] || [ -z "$display" ]; then
  cat "$runtime/weston.log" >&2
  echo "weston did not start" >&2
  exit 1
fi
echo "== native Wayland"
env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=zelvic-test QT_QPA_PLATFORM=wayland "$program"
echo "== Xwayland $display"
env -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$runtime" DISPLAY="$display" QT_QPA_PLATFORM=xcb "$program"
