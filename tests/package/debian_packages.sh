#!/usr/bin/env bash
# Builds the Debian packages with CPack, checks them with lintian, unpacks
# them into one folder and runs the programs from there.
#   debian_packages.sh BUILD_DIR VERSION ZELVIC_DUMP PE_FILE
set -uo pipefail
build=$1
version=$2
dump=$3
sample=$4
root=$build/package-root
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cd "$build" || exit 1
rm -f ./*.deb
if ! cpack -G DEB >"$tmp/cpack.log" 2>&1; then
  cat "$tmp/cpack.log"
  exit 1
fi
packages=(zelvic libkestrum1 libkestrum-dev)
debs=()
for p in "${packages[@]}"; do
  deb=${p}_${version}_amd64.deb
  [ -f "$deb" ] || { fail "no $deb"; continue; }
  debs+=("$deb")
done
[ "$failures" = 0 ] || exit 1

# No errors; warnings and the rest are printed for the reader.
lintian --fail-on error "${debs[@]}" || fail "lintian found errors"

# What each package holds.
rm -rf "$root"
mkdir -p "$root"
for p in "${packages[@]}"; do
  dpkg-deb -c "${p}_${version}_amd64.deb" | awk '{print $2, $6}' >"$tmp/$p.list"
  grep -qv '^root/root ' "$tmp/$p.list" && fail "$p: a file not owned by root"
  dpkg-deb -x "${p}_${version}_amd64.deb" "$root"
done
while read -r p path; do
  grep -q " \./usr/$path\$" "$tmp/$p.list" || fail "$p does not hold /usr/$path"
done <<EOF_FILES
zelvic bin/zelvic
zelvic bin/zelvic-dump
zelvic share/man/man1/zelvic.1.gz
zelvic share/man/man1/zelvic-dump.1.gz
zelvic share/applications/zelvic.desktop
zelvic share/icons/hicolor/48x48/apps/zelvic.png
zelvic share/metainfo/org.zelvic.viewer.metainfo.xml
zelvic share/doc/zelvic/copyright
zelvic share/doc/zelvic/changelog.gz
libkestrum1 lib/libkestrum.so.1
libkestrum1 share/doc/libkestrum1/copyright
libkestrum-dev lib/libkestrum.so
libkestrum-dev include/kestrum.h
libkestrum-dev share/doc/libkestrum-dev/copyright
EOF_FILES
grep -q 'lib/libkestrum\.so\.1' "$tmp/libkestrum-dev.list" && fail "libkestrum-dev holds the runtime library"
grep -q 'include/\|lib/[^ ]*\.so$' "$tmp/libkestrum1.list" && fail "libkestrum1 holds development files"

# Dependencies: from the binaries, plus the font and Qt's translation.
depends=$(dpkg-deb -f zelvic_"$version"_amd64.deb Depends)
for want in "libkestrum1 (= $version)" fonts-noto-cjk qt6-translations-l10n libqt6widgets6 libc6; do
  [[ ", $depends," == *", $want"[\ ,]* ]] || fail "zelvic does not depend on $want: $depends"
done
[[ "$(dpkg-deb -f libkestrum-dev_"$version"_amd64.deb Depends)" == *"libkestrum1 (= $version)"* ]] ||
  fail "libkestrum-dev does not depend on libkestrum1 $version"

# The programs run from the unpacked tree, on the tree's own libraries.
"$root/usr/bin/zelvic-dump" --json "$sample" >"$tmp/unpacked.json" || fail "unpacked zelvic-dump failed"
"$dump" --json "$sample" >"$tmp/built.json"
cmp -s "$tmp/unpacked.json" "$tmp/built.json" || fail "unpacked zelvic-dump prints otherwise than the built one"
"$root/usr/bin/zelvic-dump" "$root/usr/share/doc/zelvic/copyright" >/dev/null 2>&1
status=$?
[ "$status" = 2 ] || fail "unpacked zelvic-dump on a text file: status $status, not 2"
[ "$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/zelvic" --version)" = "zelvic $version" ] ||
  fail "unpacked zelvic --version"
for library in libkestrum.so.1 libzelvicplatform.so.1; do
  loaded=$(ldd "$root/usr/bin/zelvic" | awk -v l="$library" '$1 == l { print $3 }')
  [ -n "$loaded" ] && [ "$(realpath "$loaded")" = "$(realpath "$root/usr/lib/$library")" ] ||
    fail "unpacked zelvic loads $library from ${loaded:-nowhere}, not from the unpacked tree"
done

# The installed forms of the pages and desktop files.
for page in "$root"/usr/share/man/man1/*.1.gz; do
  LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>"$tmp/man.err" >/dev/null || fail "man -l $page"
  [ -s "$tmp/man.err" ] && { fail "$(basename "$page"): warnings"; cat "$tmp/man.err"; }
done
desktop-file-validate "$root/usr/share/applications/zelvic.desktop" || fail "installed desktop entry"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.zelvic.viewer.metainfo.xml" >/dev/null ||
  fail "installed metadata"

[ "$failures" = 0 ] && echo "packages passed: ${debs[*]}"
exit $((failures > 0))
