#!/usr/bin/env bash
# The desktop entry and the AppStream metadata pass their validators, and
# the metadata names the desktop entry, the programs and this version.
#   desktop_files.sh DESKTOP_FILE METAINFO_FILE VERSION
set -uo pipefail
desktop=$1
metainfo=$2
version=$3
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

desktop-file-validate "$desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net --pedantic "$metainfo" || fail "appstreamcli validate"
grep -q "<launchable type=\"desktop-id\">$(basename "$desktop")</launchable>" "$metainfo" ||
  fail "the metadata does not launch $(basename "$desktop")"
for program in zelvic zelvic-dump; do
  grep -q "<binary>$program</binary>" "$metainfo" || fail "the metadata does not provide $program"
done
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metadata has no release $version"
grep -q '^Exec=zelvic %f$' "$desktop" || fail "the desktop entry does not start zelvic on one file"

[ "$failures" = 0 ] && echo "both files passed"
exit $((failures > 0))
