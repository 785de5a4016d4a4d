#!/usr/bin/env bash
# zelvic's command-line conventions, run as a user would. No display is
# set, and Qt's platform is one that does not exist: only what answers
# before Qt starts can succeed.
#   viewer_conventions.sh ZELVIC VERSION
set -uo pipefail
zelvic=$1
version=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0

# run ARGS...: the status in $status, the streams in $tmp/out and $tmp/err.
run() {
  env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=no-such-platform \
    "$zelvic" "$@" >"$tmp/out" 2>"$tmp/err"
  status=$?
}
fail() {
  echo "FAIL: $*"
  echo "--- stdout:"; cat "$tmp/out"
  echo "--- stderr:"; cat "$tmp/err"
  failures=$((failures + 1))
}

# args | status | first line of stdout | first line of stderr
while IFS='|' read -r args want_status want_out want_err; do
  read -ra argv <<<"$args"
  run "${argv[@]}"
  [ "$status" = "$want_status" ] || { fail "zelvic $args: status $status, not $want_status"; continue; }
  [ "$(head -n 1 "$tmp/out")" = "$want_out" ] || fail "zelvic $args: stdout begins otherwise"
  [ "$(head -n 1 "$tmp/err")" = "$want_err" ] || fail "zelvic $args: stderr begins otherwise"
done <<EOF_CASES
--help|0|usage: zelvic [FILE]|
--version|0|zelvic $version|
--help --no-such-option|0|usage: zelvic [FILE]|
--version a.dll b.dll|0|zelvic $version|
--no-such-option|64||zelvic: unknown option: --no-such-option
-h|64||zelvic: unknown option: -h
--no-such-option --help|64||zelvic: unknown option: --no-such-option
--screenshot|64||zelvic: --screenshot needs a value
--screenshot o.png --tab 6|64||zelvic: --tab takes a tab number from 0 to 5
a.dll -- b.dll|64||zelvic: only one file can be opened
EOF_CASES

# The help names every option, and the usage follows a usage error.
run --help
for option in --screenshot --tab --help --version; do
  grep -q -- "^  $option" "$tmp/out" || fail "--help does not describe $option"
done
[ ! -s "$tmp/err" ] || fail "--help wrote on stderr"
run --no-such-option
grep -q '^usage: zelvic \[FILE\]$' "$tmp/err" || fail "no usage after a usage error"
[ ! -s "$tmp/out" ] || fail "a usage error wrote on stdout"

# Output that cannot be written is a failure, not a success.
if [ -w /dev/full ]; then
  env -u DISPLAY -u WAYLAND_DISPLAY "$zelvic" --help >/dev/full 2>"$tmp/err"
  status=$?
  : >"$tmp/out"
  [ "$status" = 1 ] || fail "--help into a full disk: status $status, not 1"
fi

[ "$failures" = 0 ] && echo "all cases passed"
exit $((failures > 0))
