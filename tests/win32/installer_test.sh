#!/usr/bin/env bash
# The installer under Wine: SETUP installed silently into the prefix
# WINEPREFIX (for every user, or for the current user alone); the installed
# files are the zip's, the Start-menu shortcut, the uninstall entry and the
# "Open with" keys are in place and no existing key or value changed; the
# installed dumper prints what the build's does, the installed window saves
# the build's picture, the shortcut starts Zelvic and the registered "Open
# with" commands open a file in it; then the silent uninstall leaves the
# prefix's files and registry as they were before.
#   installer_test.sh SETUP BUILD_DIR ZIP_ROOT all|user
# BUILD_DIR is the Windows build SETUP was made from (its programs, and its
# installer_probe.exe, run with the Wine loader in WINE, as SETUP is);
# ZIP_ROOT the unpacked zip of that build. Needs an X display.
set -euo pipefail
setup=$1 build=$2 zip_root=$3 mode=$4
here=$(cd "$(dirname "$0")" && pwd)
wine=${WINE:-wine}
name=$(basename "$setup")
probe="$build/bin/installer_probe.exe"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
if grep -q '^CMAKE_TOOLCHAIN_FILE:.*x86_64' "$build/CMakeCache.txt"; then
  bits=64 dll=/usr/x86_64-w64-mingw32/lib/zlib1.dll
else
  bits=32 dll=/usr/i686-w64-mingw32/lib/zlib1.dll
fi
work="$build/installer-test"
rm -rf "$work" && mkdir -p "$work/open with"
failures=0
fail() { echo "FAIL ($name, $mode): $*" >&2; failures=$((failures + 1)); }
win() { "$wine" winepath -w "$1" 2>/dev/null | tr -d '\r'; }
unix() { "$wine" winepath -u "$1" 2>/dev/null | tr -d '\r'; }
# What a program prints; what it prints decides, not its status.
run() { "$wine" "$@" 2>/dev/null | tr -d '\r' || true; }

# The prefix's registry and files, in byte order for comm (its server ends
# first, writing the registry out). The display driver's date is written
# anew at each start.
snapshot() {
  wineserver -w
  python3 "$here/wine_registry.py" "$WINEPREFIX" | grep -av '	DriverDateData	' >"$work/$1.reg"
  (cd "$WINEPREFIX/drive_c" && find . | LC_ALL=C sort) >"$work/$1.files"
}
comm() { LC_ALL=C command comm "$@"; }

# The build's own window and dumper first: the reference picture, and
# whatever the prefix keeps after a program's first start is in place
# before the first snapshot.
cp "$dll" "$work/open with/zlib 1.dll"
file_w=$(win "$work/open with/zlib 1.dll")
"$wine" "$build/bin/zelvic.exe" --screenshot "$(win "$work")\\built.bmp" --tab 4 "$file_w" 2>/dev/null ||
  fail "the build's zelvic.exe --screenshot"
run "$build/bin/zelvic-dump.exe" --json "$file_w" >"$work/built.json"
IFS='|' read -r program_data app_data local_app_data < <(run cmd /c 'echo %ProgramData%^|%APPDATA%^|%LOCALAPPDATA%')
# A restart, as after the uninstall: Wine registers the system's fonts then.
"$wine" wineboot -r 2>/dev/null
snapshot before

case $mode in
  all)
    option=/AllUsers root=HKLM start_menu="$program_data"
    if [ "$bits" = 64 ]; then dir_w='C:\Program Files\Zelvic' software=Software
    else dir_w='C:\Program Files (x86)\Zelvic' software='Software\Wow6432Node'; fi
    ;;
  user)
    option=/CurrentUser root=HKCU start_menu="$app_data" software=Software
    dir_w="$local_app_data\\Programs\\Zelvic"
    ;;
esac
link_w="$start_menu\\Microsoft\\Windows\\Start Menu\\Programs\\Zelvic.lnk"
dir=$(realpath -m "$(unix "$dir_w")")
link=$(realpath -m "$(unix "$link_w")")
uninstall_key="$root\\$software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Zelvic"
classes="$root\\Software\\Classes"
command="\"$dir_w\\bin\\zelvic.exe\" -- \"%1\""

status=0
"$wine" "$setup" /S "$option" 2>/dev/null || status=$?
[ "$status" -eq 0 ] || fail "the silent install ended with status $status"
snapshot installed

# The files: the zip's, the uninstaller and the shortcut, nothing else.
if ! diff -r -x Uninstall.exe "$zip_root" "$dir" >&2; then
  fail "the installed files in $dir_w differ from the zip's (above)"
fi
[ -f "$dir/Uninstall.exe" ] || fail "no Uninstall.exe in $dir_w"
[ -f "$link" ] || fail "no shortcut $link_w"
rel_dir=./${dir#"$WINEPREFIX/drive_c/"} rel_link=./${link#"$WINEPREFIX/drive_c/"}
while read -r added; do
  case $added in
    "$rel_dir" | "$rel_dir"/* | "$rel_link") ;;
    *) [[ "$rel_dir/" == "$added"/* || "$rel_link" == "$added"/* ]] || fail "the install made $added" ;;
  esac
done < <(comm -13 "$work/before.files" "$work/installed.files")

# The keys: the uninstall entry and "Open with", added to what was there.
expected=(
  "$uninstall_key	DisplayName	Zelvic"
  "$uninstall_key	DisplayVersion	$version"
  "$uninstall_key	Publisher	The Zelvic authors"
  "$uninstall_key	DisplayIcon	$dir_w\\bin\\zelvic.exe,0"
  "$uninstall_key	InstallLocation	$dir_w"
  "$uninstall_key	UninstallString	\"$dir_w\\Uninstall.exe\""
  "$uninstall_key	QuietUninstallString	\"$dir_w\\Uninstall.exe\" /S"
  "$classes\\Zelvic.PEFile\\shell\\open\\command	@	$command"
  "$classes\\Applications\\zelvic.exe\\shell\\open\\command	@	$command"
)
for ext in .exe .dll .ocx .sys; do
  expected+=("$classes\\$ext\\OpenWithProgids	Zelvic.PEFile	hex(0):"
             "$classes\\Applications\\zelvic.exe\\SupportedTypes	$ext	hex(0):")
done
comm -13 "$work/before.reg" "$work/installed.reg" >"$work/added.reg"
for line in "${expected[@]}"; do
  grep -aqxF "$line" "$work/added.reg" || fail "no registry entry: ${line//	/ | }"
done
if [ "$mode" = user ] && grep -aq '^HKLM' "$work/added.reg"; then
  fail "the per-user install wrote machine keys:"
  grep -a '^HKLM' "$work/added.reg" >&2
fi
if comm -23 "$work/before.reg" "$work/installed.reg" | grep -aq .; then
  fail "the install changed or removed existing registry entries:"
  comm -23 "$work/before.reg" "$work/installed.reg" >&2
fi
size=$(sed -n "s/^${uninstall_key//\\/\\\\}	EstimatedSize	dword://p" "$work/added.reg")
bytes=$(find "$dir" -type f -printf '%s\n' | awk '{ s += $1 } END { print s }')
count=$(find "$dir" -type f | wc -l)
if [ -z "$size" ] || [ $((16#$size * 1024 - bytes)) -gt $((count * 1024)) ] || [ $((bytes - 16#$size * 1024)) -gt $((count * 1024)) ]; then
  fail "EstimatedSize ${size:-missing} (KB) for $bytes bytes"
fi

# The version of the version resources.
for exe in "$setup" "$dir/bin/zelvic.exe"; do
  got=$(run "$probe" version "$(win "$exe")")
  [ "$got" = "$version" ] || fail "$(basename "$exe") has version \"$got\", not $version"
done

# The installed programs.
run "$dir/bin/zelvic-dump.exe" --json "$file_w" >"$work/installed.json"
cmp -s "$work/built.json" "$work/installed.json" || fail "the installed zelvic-dump.exe prints other pages than the build's"
"$wine" "$dir/bin/zelvic.exe" --screenshot "$(win "$work")\\installed.bmp" --tab 4 "$file_w" 2>/dev/null ||
  fail "the installed zelvic.exe --screenshot"
cmp -s "$work/built.bmp" "$work/installed.bmp" || fail "the installed zelvic.exe saves another picture than the build's"

# The Start menu's shortcut starts Zelvic; "Open with" opens the file.
mapfile -t shortcut < <(run "$probe" link "$link_w")
[ "${shortcut[0]:-}" = "$dir_w\\bin\\zelvic.exe" ] && [ -z "${shortcut[1]:-}" ] ||
  fail "the shortcut runs \"${shortcut[0]:-}\" \"${shortcut[1]:-}\""
started=$(run "$probe" start "$link_w" | head -1)
[ "$started" = "无标题文档 - Zelvic" ] || fail "the shortcut started a window captioned \"$started\""
# (Wine's HKEY_CLASSES_ROOT shows the machine's classes only, not the
# user's, so the shell finds "Open with" of a per-user install on Windows
# alone; its keys are checked above.)
if [ "$mode" = all ]; then
  for class in 'Applications\zelvic.exe' Zelvic.PEFile; do
    mapfile -t opened < <(run "$probe" open "$class" "$file_w")
    if [ "${opened[0]:-}" != "zlib 1.dll - Zelvic" ] || [ "${opened[1]:-}" != "$file_w" ]; then
      fail "open with $class: caption \"${opened[0]:-}\", path \"${opened[1]:-}\""
    fi
  done
fi

# The registered quiet uninstall, then nothing of it is left. The
# uninstaller runs from a copy of itself in the temporary folder, which the
# system deletes at its next start: the prefix is restarted (Wine then
# leaves the copy's empty folder behind).
status=0
"$wine" "$dir/Uninstall.exe" /S 2>/dev/null || status=$?
[ "$status" -eq 0 ] || fail "the silent uninstall ended with status $status"
wineserver -w
"$wine" wineboot -r 2>/dev/null
snapshot removed
# The folder and keys that hold every program's, which a per-user install
# into a fresh prefix is the first to need, stay, as on Windows: the
# user's programs folder, classes, applications and uninstall entries.
shared="^(${rel_dir%/*}|.*/Temp/~nsu[^/]*\.tmp)\$"
[ "$mode" = user ] || shared='^.*/Temp/~nsu[^/]*\.tmp$'
printf '%s\n' 'HKCU\Software\Classes' 'HKCU\Software\Classes\Applications' \
  'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall' >"$work/containers"
for snap in before removed; do
  grep -Ev "$shared" "$work/$snap.files" >"$work/$snap-kept.files" || true
  grep -avxFf "$work/containers" "$work/$snap.reg" >"$work/$snap-kept.reg" || true
done
if ! diff "$work/before-kept.files" "$work/removed-kept.files" >&2; then fail "files left or removed by the uninstall (above)"; fi
if ! diff "$work/before-kept.reg" "$work/removed-kept.reg" >&2; then fail "registry entries left or removed by the uninstall (above)"; fi

[ "$failures" -eq 0 ] && echo "$name ($mode): installed in $dir_w, checked, uninstalled"
[ "$failures" -eq 0 ]
