#!/usr/bin/env bash
# Installs every Debian 12 package the game, its tools and its tests need.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

PACKAGES=(
  # toolchain
  build-essential cmake ninja-build pkg-config git clang libclang-rt-14-dev clang-format
  lld     # links the sanitizer-built test programs faster than ld.bfd (CMake picks mold or lld)
  ccache  # tools/test.sh compiles through it when present: a second run recompiles only changes
  # engine libraries
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbox2d-dev nlohmann-json3-dev libpugixml-dev libsqlite3-dev
  libspdlog-dev libfmt-dev libcpp-httplib-dev libssl-dev libfontconfig-dev zlib1g-dev
  # text: a font that has every Chinese glyph the game shows
  fonts-wqy-microhei fontconfig
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth
  python3  # the seeded content-damage run (tools/contentmutate)
  # level editor (also used headless by a round-trip test)
  tiled
  libqt5svg5  # lets the editor show our SVG tile sheets
)

if [[ $(id -u) -ne 0 ]]; then
  if command -v sudo >/dev/null 2>&1; then
    SUDO=sudo
  else
    echo "setup.sh: installing packages needs root. Run it as root, or install sudo and run it again as a user who may use sudo." >&2
    exit 1
  fi
else
  SUDO=
fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [[ ${#missing[@]} -eq 0 ]]; then
  echo "setup.sh: every package is already installed."
  exit 0
fi

echo "setup.sh: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends "${missing[@]}"
