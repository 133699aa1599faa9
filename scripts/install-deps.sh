#!/usr/bin/env bash
# Installs, from Debian's packages, whatever the build and the tests need and
# this machine lacks. Packages already present are left alone.
#   install-deps.sh [windows]   windows: also what the Windows build needs
set -euo pipefail

packages=(
  g++ cmake make pkg-config clang-format clang-tidy
  clang libclang-rt-14-dev
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev qt6-translations-l10n librsvg2-bin python3
  libgtest-dev libbenchmark-dev
  libeigen3-dev libboost-math-dev nlohmann-json3-dev
  fonts-dejavu-core fonts-dejavu-extra
  locales-all
  xvfb openbox xdotool xclip imagemagick x11-utils time poppler-utils
  dbus-daemon at-spi2-core python3-dbus
  desktop-file-utils appstream libxml2-utils dpkg-dev file lintian groff-base man-db
  acl attr
  debootstrap
  python3-fuse fuse3
)
if [ "${1:-}" = windows ]; then
  # fonts-wine: Wine's own fonts, all that the tests' Wine prefix holds
  packages+=(g++-mingw-w64-x86-64-posix ninja-build wine64 nsis librsvg2-bin python3 unzip
    fonts-wine)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "install-deps: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  sudo_cmd=(sudo)
fi
echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" </dev/null
