#!/usr/bin/env bash
# The Windows leg of the tests: installs what is missing, cross-builds the
# Qt-free tree and the native window with MinGW-w64 into build-win64/ (and
# the 32-bit dumper and window into build-win32/), checks kestrum.dll's
# export table, runs the core and window tests under Wine on Xvfb, saves a
# picture of every page of zlib1.dll (64- and 32-bit), holds a file in one Wine process while the dumper tries it in
# another, hands the dumper a name beyond the ANSI code page, and compares
# zelvic-dump.exe --json with the Linux dumper of
# LINUX_BUILD (default build/) on the installed MinGW DLLs.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
linux_build=${1:-"$top/build"}
out="$top/build-win64"
out32="$top/build-win32"
jobs=$(nproc)
started=$SECONDS

packages=(
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix
  binutils-mingw-w64-x86-64 binutils-mingw-w64-i686
  wine wine64 googletest cmake make xvfb xauth python3 fonts-noto-cjk
  libz-mingw-w64 gcc-mingw-w64-x86-64-win32-runtime gcc-mingw-w64-i686-win32-runtime
)
packages+=(fonts-arphic-uming)  # the dpi and font runs below
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  ls /var/lib/apt/lists/*_Packages* >/dev/null 2>&1 || $sudo apt-get update
  echo "installing: ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

# Wine's first start takes a while: it runs while the code compiles. The
# code is built without optimisation, which compiles in half the time and
# prints the same pages.
export WINEPREFIX="$out/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$WINEPREFIX"
# One Wine server for every program of the leg, started first: the
# services that the prefix's start launches then belong to it, not to
# whichever test program happens to start them (whose output they would
# hold open).
wineserver -p || true  # one already running serves as well
trap 'wineserver -k 2>/dev/null || true' EXIT
wine wineboot --init >"$out/wineboot.log" 2>&1 &
wineboot_pid=$!

cmake -S "$top" -B "$out" -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE= -DZELVIC_GUI=OFF -DZELVIC_BENCH=OFF >/dev/null
cmake --build "$out" -j"$jobs"
# The 32-bit build: the dumper compiles and links too.
cmake -S "$top" -B "$out32" -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-w64-i686.cmake" \
  -DCMAKE_BUILD_TYPE= -DZELVIC_GUI=OFF -DZELVIC_BENCH=OFF -DZELVIC_TESTS=OFF >/dev/null
cmake --build "$out32" -j"$jobs" --target zelvic-dump kestrum zelvic
[ -x "$linux_build/bin/zelvic-dump" ] || cmake --build "$linux_build" -j"$jobs" --target zelvic-dump
echo "built in $((SECONDS - started)) s"

# kestrum.dll exports the seven plain names and MyFileW's members, nothing else.
check_exports() {
  local dll=$1 objdump=$2
  local names
  names=$("$objdump" -p "$dll" | awk '/\[Ordinal\/Name Pointer\] Table/ {on=1; next} on && NF==0 {on=0} on {print $NF}')
  local plain
  plain=$(printf '%s\n' "$names" | grep -v 'MyFileW' | sort | tr '\n' ' ')
  local wanted="ks_GetExternNameFromPath ks_GetLastDirectoryFromPath ks_GetNameFormPathNoEx ks_GetNameFromPath ks_MakeDword ks_ShowClientOnly ks_TranslateErrorMessage "
  if [ "$plain" != "$wanted" ]; then
    echo "FAIL: $dll exports, besides MyFileW: $plain" >&2
    return 1
  fi
  for member in 7MyFileWC 7MyFileWD 4Open 9ReadLineW 10WriteLineW 5Close _ZTV7MyFileW; do
    grep -q "$member" <<<"$names" || { echo "FAIL: $dll does not export $member" >&2; return 1; }
  done
  echo "$dll: exports $(printf '%s\n' "$names" | wc -l) names: the seven ks_ functions and MyFileW"
}
check_exports "$out/bin/kestrum.dll" x86_64-w64-mingw32-objdump
check_exports "$out32/bin/kestrum.dll" i686-w64-mingw32-objdump

# The window uses Kestrum from kestrum.dll, as the dumper does.
for exe in "$out/bin/zelvic.exe" "$out32/bin/zelvic.exe"; do
  imports=$(x86_64-w64-mingw32-objdump -p "$exe")
  grep -q 'DLL Name: kestrum.dll' <<<"$imports" || { echo "FAIL: $exe does not import kestrum.dll" >&2; exit 1; }
done

wait "$wineboot_pid" || { cat "$out/wineboot.log" >&2; exit 1; }
# The dialog fonts drawn by a CJK font, as on a Chinese system.
wine regedit /S "$top/tests/win32/wine-display.reg"
# A display for the test that makes a real window.
xvfb-run -a -s '-screen 0 1024x768x24' ctest --test-dir "$out" --output-on-failure -j"$jobs"

dump="$out/bin/zelvic-dump.exe"
failures=0

# The sharing rule across processes: while one Wine process holds a file,
# the dumper in another cannot open it and says why, with exit status 1.
sample="$out/held-sample.exe"
cp /usr/x86_64-w64-mingw32/lib/zlib1.dll "$sample"
held=$(winepath -w "$sample" 2>/dev/null)
coproc HOLD { wine "$out/bin/hold_file.exe" "$held"; }
hold_pid=$HOLD_PID
# Its lines end in CR LF, as a Windows program's text output does.
read -r state <&"${HOLD[0]}"
read -r sharing_text <&"${HOLD[0]}"
state=${state%$'\r'}
sharing_text=${sharing_text%$'\r'}
status=0
wine "$dump" "$held" >/dev/null 2>"$out/held.err" || status=$?
exec {HOLD[1]}>&-
wait "$hold_pid" || true
if [ "$state" != "held" ] || [ "$status" -ne 1 ] || ! grep -qF "$sharing_text" "$out/held.err"; then
  echo "FAIL: dumper on a held file: status $status, wanted 1 with \"$sharing_text\"" >&2
  cat "$out/held.err" >&2
  failures=$((failures + 1))
else
  echo "held file refused with exit status 1: $sharing_text"
fi

# A name beyond the ANSI code page reaches the dumper whole (wide arguments).
wide="$out/wide-é文.dll"
cp "$sample" "$wide"
home=$(wine "$dump" --page home "$(winepath -w "$wide")" 2>&1 || true)
if ! grep -qF 'wide-é文.dll' <<<"$home"; then
  echo "FAIL: zelvic-dump.exe lost a non-ASCII file name" >&2
  failures=$((failures + 1))
fi
rm -f "$wide"

# The same pages as the Linux dumper, byte for byte, on every installed DLL.
pages=dos,pe,sections,imports,exports
compared=0
for dll in /usr/x86_64-w64-mingw32/lib/*.dll /usr/i686-w64-mingw32/lib/*.dll /usr/lib/gcc/*-w64-mingw32/*/*.dll; do
  [ -f "$dll" ] || continue
  "$linux_build/bin/zelvic-dump" --json --page "$pages" "$dll" >"$out/linux.json"
  wine "$dump" --json --page "$pages" "$(winepath -w "$dll")" >"$out/windows.json"
  if ! cmp -s "$out/linux.json" "$out/windows.json"; then
    echo "FAIL: zelvic-dump.exe differs from zelvic-dump on $dll" >&2
    failures=$((failures + 1))
  fi
  compared=$((compared + 1))
done
echo "zelvic-dump.exe --json compared with zelvic-dump on $compared installed DLLs"

# A picture of every page of zlib1.dll, 64- and 32-bit, as zelvic.exe
# shows it; each is checked to be a picture of the window's client area.
shots="$out/screenshots"
mkdir -p "$shots"
xvfb-run -a -s '-screen 0 1024x768x24' bash -c '
  for bits in 64 32; do
    case $bits in 64) dll=/usr/x86_64-w64-mingw32/lib/zlib1.dll ;; 32) dll=/usr/i686-w64-mingw32/lib/zlib1.dll ;; esac
    [ -f "$dll" ] || continue
    for tab in 0 1 2 3 4 5; do
      wine "$1" --screenshot "$(winepath -w "$2")\zlib1-$bits-tab$tab.bmp" --tab $tab "$(winepath -w "$dll")" ||
        echo "FAIL: zelvic.exe --screenshot --tab $tab on $dll" >&2
    done
  done' shots "$out/bin/zelvic.exe" "$shots" 2>&1 | grep -v '^X connection' || true
pictures=0
for shot in "$shots"/*.bmp; do
  [ -f "$shot" ] || continue
  size=$(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(26); print(*struct.unpack("<ii", d[18:26]))' "$shot")
  read -r width height <<<"$size"
  if [ "$width" -lt 595 ] || [ "$height" -lt 424 ]; then
    echo "FAIL: $shot is $size pixels, not the client area" >&2
    failures=$((failures + 1))
  fi
  pictures=$((pictures + 1))
done
[ "$pictures" -eq 12 ] || { echo "FAIL: $pictures pictures of zlib1.dll's pages, wanted 12" >&2; failures=$((failures + 1)); }
echo "zelvic.exe: $pictures pictures in $shots"

# --- The window at each dpi and dialog font ---------------------------------
# Every control of every page of a few DLLs inside the window, every list's
# columns inside the list, at 96, 120, 144 and 192 dots per inch, with the
# dialog font drawn by Noto Sans CJK SC (tall lines) and by AR PL UMing CN
# (a Song face, as Chinese Windows maps its dialog font); a picture of each
# page of zlib1.dll at 96 and 144 with the first. A process reads the dpi
# and the fonts when it starts, from a Wine server started after the change.
display_reg() {
  printf 'REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes]\n'
  for name in "MS Shell Dlg" "MS Shell Dlg 2" "Tahoma"; do printf '"%s"="%s"\n' "$name" "$1"; done
  printf '\n[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n"LogPixels"=dword:%08x\n' "$2"
  printf '\n[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Hardware Profiles\\Current\\Software\\Fonts]\n'
  printf '"LogPixels"=dword:%08x\n' "$2"
}
dpi_shots="$out/screenshots-dpi"
mkdir -p "$dpi_shots"
for font in "Noto Sans CJK SC" "AR PL UMing CN"; do
  for dpi in 96 120 144 192; do
    display_reg "$font" "$dpi" >"$out/display.reg"
    wine regedit /S "$out/display.reg"
    wineserver -k 2>/dev/null || true
    wineserver -p
    if ! xvfb-run -a -s '-screen 0 2048x1536x24' wine "$out/bin/zelvic_window_tests.exe" \
        --gtest_filter='*PagesFitTheWindow*:*StartsWithTheHomePage*' >"$out/dpi-$dpi.log" 2>&1; then
      echo "FAIL: the window at $dpi dpi with $font" >&2
      grep -E 'Failure|outside|list|Expected|actual' "$out/dpi-$dpi.log" | head -20 >&2
      failures=$((failures + 1))
    else
      echo "$font at $dpi dpi: $(grep -m1 -o 'window [0-9]* x [0-9]*' "$out/dpi-$dpi.log"), every page whole"
    fi
    if [ "$font" = "Noto Sans CJK SC" ] && { [ "$dpi" = 96 ] || [ "$dpi" = 144 ]; }; then
      for tab in 0 1 2 3 4 5; do
        xvfb-run -a -s '-screen 0 2048x1536x24' wine "$out/bin/zelvic.exe" --screenshot \
          "$(winepath -w "$dpi_shots")\\zlib1-${dpi}dpi-tab$tab.bmp" --tab $tab \
          "$(winepath -w /usr/x86_64-w64-mingw32/lib/zlib1.dll)" 2>/dev/null ||
          { echo "FAIL: no picture of tab $tab at $dpi dpi" >&2; failures=$((failures + 1)); }
      done
    fi
  done
done
wine regedit /S "$top/tests/win32/wine-display.reg"
wineserver -k 2>/dev/null || true
wineserver -p
# ---------------------------------------------------------------------------

# The zip: unpacked anywhere, its programs run from where they are.
(cd "$out" && cpack -G ZIP >/dev/null)
zip="$out/zelvic-$(sed -n 's/^project(Zelvic VERSION \([0-9.]*\).*/\1/p' "$top/CMakeLists.txt")-win64.zip"
unpacked="$out/unpacked"
rm -rf "$unpacked" && mkdir -p "$unpacked"
(cd "$unpacked" && cmake -E tar xf "$zip")
root=$(ls -d "$unpacked"/zelvic-*)
for file in bin/zelvic.exe bin/zelvic-dump.exe bin/kestrum.dll lib/libkestrum.dll.a include/kestrum.h \
            include/platform/cstring.h lib/pkgconfig/kestrum.pc share/doc/zelvic/README.md share/doc/zelvic/LICENSE; do
  [ -f "$root/$file" ] || { echo "FAIL: the zip has no $file" >&2; failures=$((failures + 1)); }
done
version=$(wine "$root/bin/zelvic.exe" --version 2>/dev/null | tr -d '\r')
dumped=$(wine "$root/bin/zelvic-dump.exe" --json --page exports "$(winepath -w "$sample")" 2>/dev/null | md5sum)
built=$(wine "$dump" --json --page exports "$(winepath -w "$sample")" 2>/dev/null | md5sum)
if [ "$version" != "zelvic $(cd "$out" && sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' CMakeCache.txt)" ] || [ "$dumped" != "$built" ]; then
  echo "FAIL: the unpacked zip's programs: \"$version\"" >&2
  failures=$((failures + 1))
else
  echo "$(basename "$zip"): unpacked, $version, its dumper prints what the built one does"
fi
echo "Windows leg: $((SECONDS - started)) s"
[ "$failures" -eq 0 ]
