#!/usr/bin/env bash
# Installs, with apt-get, whatever is missing of what building and running
# the viewer needs ("run"), of that and everything the tests, the
# benchmarks and the fuzzers need ("test", the default), or of what the
# Windows leg needs ("windows": the MinGW-w64 cross-compilers, Wine,
# makensis; "wine32": 32-bit Wine, with the i386 architecture). Runs
# "apt-get update" first only on a machine that has never fetched the
# package lists (or those of i386, when a 32-bit package is wanted).
#   install-deps.sh [run|test|windows|wine32]
set -euo pipefail

mode=${1:-test}
case $mode in
  run|test)
    # Building and running the viewer and the dumper.
    packages=(
      g++ cmake make pkg-config
      qt6-base-dev libgl-dev libxcb1-dev qt6-translations-l10n qt6-wayland
      fonts-noto-cjk fonts-dejavu-core fonts-dejavu-extra
    )
    ;;
  windows)
    packages=(
      g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix
      binutils-mingw-w64-x86-64 binutils-mingw-w64-i686
      gcc-mingw-w64-x86-64-win32-runtime gcc-mingw-w64-i686-win32-runtime libz-mingw-w64
      wine wine64 nsis fonts-arphic-uming
      googletest cmake make xvfb xauth python3 fonts-noto-cjk
    )
    ;;
  wine32)
    packages=(wine32:i386)
    ;;
  *)
    echo "usage: install-deps.sh [run|test|windows|wine32]" >&2
    exit 64
    ;;
esac
if [ "$mode" = test ]; then
  packages+=(
    libgtest-dev googletest libbenchmark-dev
    xvfb libxcb-xtest0-dev openbox picom weston xwayland
    clang libclang-rt-14-dev
    gcc-mingw-w64-i686-win32-runtime gcc-mingw-w64-x86-64-win32-runtime libz-mingw-w64
    pev binutils-mingw-w64-i686 binutils-mingw-w64-x86-64 hyperfine time
    dpkg-dev file lintian man-db desktop-file-utils appstream
  )
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
update=no
ls /var/lib/apt/lists/*_Packages* >/dev/null 2>&1 || update=yes
if [[ " ${missing[*]}" == *:i386* ]]; then
  # 32-bit packages need the architecture and its package lists.
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    $sudo dpkg --add-architecture i386
    update=yes
  fi
  ls /var/lib/apt/lists/*_binary-i386_Packages* >/dev/null 2>&1 || update=yes
fi
if [ "$update" = yes ]; then $sudo apt-get update; fi
echo "installing: ${missing[*]}"
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
