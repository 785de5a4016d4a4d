#!/usr/bin/env bash
# Installs, with apt-get, whatever is missing of what building and running
# the viewer needs ("run"), or of that and everything the tests, the
# benchmarks and the fuzzers need ("test", the default). Runs "apt-get
# update" first only on a machine that has never fetched the package lists.
#   install-deps.sh [run|test]
set -euo pipefail

# Building and running the viewer and the dumper.
packages=(
  g++ cmake make pkg-config
  qt6-base-dev libgl-dev libxcb1-dev qt6-translations-l10n qt6-wayland
  fonts-noto-cjk fonts-dejavu-core fonts-dejavu-extra
)
if [ "${1:-test}" = test ]; then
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
if ! ls /var/lib/apt/lists/*_Packages* >/dev/null 2>&1; then
  $sudo apt-get update
fi
echo "installing: ${missing[*]}"
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
