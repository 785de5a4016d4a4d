#!/usr/bin/env bash
# The Windows leg of the tests: installs what is missing, cross-builds the
# Qt-free tree and the native window with MinGW-w64 into build-win64/ and
# build-win32/, checks kestrum.dll's export table, runs the core and window
# tests of both under Wine on Xvfb, saves a picture of every page of
# zlib1.dll (64- and 32-bit), holds a file in one Wine process while the
# dumper tries it in another, hands the dumper a name beyond the ANSI code
# page, compares zelvic-dump.exe --json with the Linux dumper of
# LINUX_BUILD (default build/) on the installed MinGW DLLs, makes the zip
# and the installer of both builds, and installs, checks and uninstalls
# each installer in a fresh Wine prefix.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
linux_build=${1:-"$top/build"}
out="$top/build-win64"
out32="$top/build-win32"
jobs=$(nproc)
started=$SECONDS

"$top/scripts/install-deps.sh" windows
# The 32-bit programs run under 32-bit Wine, which needs a kernel that
# runs i386 programs: some virtual machines' do not. A program of four
# instructions asks.
mkdir -p "$out32"
printf '.globl _start\n_start: movl $1, %%eax\n xorl %%ebx, %%ebx\n int $0x80\n' |
  as --32 -o "$out32/runs-i386.o" - && ld -m elf_i386 -o "$out32/runs-i386" "$out32/runs-i386.o"
if "$out32/runs-i386" 2>/dev/null; then
  runs32=yes
  "$top/scripts/install-deps.sh" wine32
else
  runs32=no
  echo "NOTE: this machine's kernel does not run i386 programs, so 32-bit Wine cannot run here:" \
       "the 32-bit build and installer are made, not run" >&2
fi

# Wine's first start takes a while: it runs while the code compiles. The
# code is built without optimisation, which compiles in half the time and
# prints the same pages. Once 32-bit Wine is installed, "wine" is its
# loader: 64-bit programs are started with wine64. winemenubuilder stays
# off, so the installer's shortcut and file types reach no Linux desktop.
wine64=$(command -v wine64 || echo /usr/lib/wine/wine64)
export WINEPREFIX="$out/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
mkdir -p "$WINEPREFIX"
# One Wine server for every program of the leg, started first: the
# services that the prefix's start launches then belong to it, not to
# whichever test program happens to start them (whose output they would
# hold open).
wineserver -p || true  # one already running serves as well
# The installer is tried in a prefix of its own, made afresh each time.
setup_prefix="$out/wine-setup"
trap 'wineserver -k 2>/dev/null || true; WINEPREFIX=$setup_prefix wineserver -k 2>/dev/null || true' EXIT
# A prefix made before 32-bit Wine was installed has no 32-bit half yet.
boot=--init
if [ "$runs32" = yes ] && [ -d "$WINEPREFIX/drive_c/windows/system32" ] &&
   [ ! -f "$WINEPREFIX/drive_c/windows/syswow64/kernel32.dll" ]; then
  boot=-u
fi
"$wine64" wineboot "$boot" >"$out/wineboot.log" 2>&1 &
wineboot_pid=$!
rm -rf "$setup_prefix" && mkdir -p "$setup_prefix"
WINEPREFIX=$setup_prefix "$wine64" wineboot --init >"$out/wineboot-setup.log" 2>&1 &
setup_boot_pid=$!

# Both builds hold the tests where they can run; the installer probe is
# one of them.
tests32=$([ "$runs32" = yes ] && echo ON || echo OFF)
for bits in 64 32; do
  case $bits in 64) dir=$out toolchain=x86_64 tests=ON ;; 32) dir=$out32 toolchain=i686 tests=$tests32 ;; esac
  cmake -S "$top" -B "$dir" -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-w64-$toolchain.cmake" \
    -DCMAKE_BUILD_TYPE= -DZELVIC_GUI=OFF -DZELVIC_BENCH=OFF -DZELVIC_TESTS=$tests >/dev/null
  cmake --build "$dir" -j"$jobs"
done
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

# The dialog fonts drawn by a CJK font, as on a Chinese system, for 64-
# and 32-bit programs (each reads its own view of the machine's keys).
display() {
  "$wine64" regedit /S "$top/tests/win32/wine-display.reg"
  if [ "$runs32" = yes ]; then wine regedit /S "$top/tests/win32/wine-display.reg"; fi
}
wait "$wineboot_pid" || { cat "$out/wineboot.log" >&2; exit 1; }
display
# A display for the tests that make a real window; the 32-bit tests run
# as the 64-bit ones do, in the same prefix.
failures=0
builds=("$out")
[ "$runs32" = yes ] && builds+=("$out32")
for dir in "${builds[@]}"; do
  xvfb-run -a -s '-screen 0 1024x768x24' ctest --test-dir "$dir" --output-on-failure -j"$jobs" ||
    failures=$((failures + 1))
done

dump="$out/bin/zelvic-dump.exe"

# The sharing rule across processes: while one Wine process holds a file,
# the dumper in another cannot open it and says why, with exit status 1.
sample="$out/held-sample.exe"
cp /usr/x86_64-w64-mingw32/lib/zlib1.dll "$sample"
held=$(winepath -w "$sample" 2>/dev/null)
coproc HOLD { "$wine64" "$out/bin/hold_file.exe" "$held"; }
hold_pid=$HOLD_PID
# Its lines end in CR LF, as a Windows program's text output does.
read -r state <&"${HOLD[0]}"
read -r sharing_text <&"${HOLD[0]}"
state=${state%$'\r'}
sharing_text=${sharing_text%$'\r'}
status=0
"$wine64" "$dump" "$held" >/dev/null 2>"$out/held.err" || status=$?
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
home=$("$wine64" "$dump" --page home "$(winepath -w "$wide")" 2>&1 || true)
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
  "$wine64" "$dump" --json --page "$pages" "$(winepath -w "$dll")" >"$out/windows.json"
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
      "$3" "$1" --screenshot "$(winepath -w "$2")\zlib1-$bits-tab$tab.bmp" --tab $tab "$(winepath -w "$dll")" ||
        echo "FAIL: zelvic.exe --screenshot --tab $tab on $dll" >&2
    done
  done' shots "$out/bin/zelvic.exe" "$shots" "$wine64" 2>&1 | grep -v '^X connection' || true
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
    "$wine64" regedit /S "$out/display.reg"
    wineserver -k 2>/dev/null || true
    wineserver -p
    if ! xvfb-run -a -s '-screen 0 2048x1536x24' "$wine64" "$out/bin/zelvic_window_tests.exe" \
        --gtest_filter='*PagesFitTheWindow*:*StartsWithTheHomePage*' >"$out/dpi-$dpi.log" 2>&1; then
      echo "FAIL: the window at $dpi dpi with $font" >&2
      grep -E 'Failure|outside|list|Expected|actual' "$out/dpi-$dpi.log" | head -20 >&2
      failures=$((failures + 1))
    else
      echo "$font at $dpi dpi: $(grep -m1 -o 'window [0-9]* x [0-9]*' "$out/dpi-$dpi.log"), every page whole"
    fi
    if [ "$font" = "Noto Sans CJK SC" ] && { [ "$dpi" = 96 ] || [ "$dpi" = 144 ]; }; then
      for tab in 0 1 2 3 4 5; do
        xvfb-run -a -s '-screen 0 2048x1536x24' "$wine64" "$out/bin/zelvic.exe" --screenshot \
          "$(winepath -w "$dpi_shots")\\zlib1-${dpi}dpi-tab$tab.bmp" --tab $tab \
          "$(winepath -w /usr/x86_64-w64-mingw32/lib/zlib1.dll)" 2>/dev/null ||
          { echo "FAIL: no picture of tab $tab at $dpi dpi" >&2; failures=$((failures + 1)); }
      done
    fi
  done
done
"$wine64" regedit /S "$top/tests/win32/wine-display.reg"
wineserver -k 2>/dev/null || true
wineserver -p
# ---------------------------------------------------------------------------

# The zip and the installer of each build, from the same files: the zip,
# unpacked anywhere, runs from where it is; the installer is installed,
# checked and uninstalled in a fresh prefix, for every user and for the
# current user alone.
wait "$setup_boot_pid" || { cat "$out/wineboot-setup.log" >&2; exit 1; }
WINEPREFIX=$setup_prefix display
for bits in 64 32; do
  case $bits in 64) dir=$out loader=$wine64 ;; 32) dir=$out32 loader=wine ;; esac
  package="$dir/zelvic-$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$dir/CMakeCache.txt")-win$bits"
  (cd "$dir" && cpack -G 'ZIP;NSIS' >/dev/null)
  unpacked="$dir/unpacked"
  rm -rf "$unpacked" && mkdir -p "$unpacked"
  (cd "$unpacked" && cmake -E tar xf "$package.zip")
  root=$(ls -d "$unpacked"/zelvic-*)
  for file in bin/zelvic.exe bin/zelvic-dump.exe bin/kestrum.dll lib/libkestrum.dll.a include/kestrum.h \
              include/platform/cstring.h lib/pkgconfig/kestrum.pc share/doc/zelvic/README.md share/doc/zelvic/LICENSE; do
    [ -f "$root/$file" ] || { echo "FAIL: the zip has no $file" >&2; failures=$((failures + 1)); }
  done
  [ -f "$package-setup.exe" ] || { echo "FAIL: no $package-setup.exe" >&2; failures=$((failures + 1)); }
  if [ "$bits" = 32 ] && [ "$runs32" = no ]; then
    continue
  fi
  version=$("$loader" "$root/bin/zelvic.exe" --version 2>/dev/null | tr -d '\r')
  dumped=$("$loader" "$root/bin/zelvic-dump.exe" --json --page exports "$(winepath -w "$sample")" 2>/dev/null | md5sum)
  built=$("$loader" "$dir/bin/zelvic-dump.exe" --json --page exports "$(winepath -w "$sample")" 2>/dev/null | md5sum)
  if [ "$version" != "zelvic $(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$dir/CMakeCache.txt")" ] || [ "$dumped" != "$built" ]; then
    echo "FAIL: the unpacked zip's programs: \"$version\"" >&2
    failures=$((failures + 1))
  else
    echo "$(basename "$package").zip: unpacked, $version, its dumper prints what the built one does"
  fi
  for mode in all user; do
    WINEPREFIX=$setup_prefix WINE=$loader xvfb-run -a -s '-screen 0 1024x768x24' \
      "$top/tests/win32/installer_test.sh" "$package-setup.exe" "$dir" "$root" "$mode" || failures=$((failures + 1))
  done
done
echo "Windows leg: $((SECONDS - started)) s"
[ "$failures" -eq 0 ]
