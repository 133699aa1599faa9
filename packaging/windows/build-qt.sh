#!/usr/bin/env bash
# Cross-builds Qt for 64-bit Windows from Debian's own qt6-base source
# package, with the MinGW-w64 compiler, as shared release DLLs: Core, Gui
# (QPdfWriter), Widgets, Test, the windows and offscreen platform plugins and
# the Windows style, nothing else. Its host tools (moc, rcc, uic) are the
# Linux ones of qt6-base-dev-tools, so the source version follows them.
#
# The result lives outside the clone and is reused once its stamp says it is
# complete and built with this configuration. Prints the prefix as its last
# line of standard output.
#
#   packaging/windows/build-qt.sh           builds or reuses; prints the prefix
#   packaging/windows/build-qt.sh --check   exit 0 when the cache holds it
#   MECHCALC_JOBS=N  parallel jobs (default: min(8, cores))
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
qt_version=6.4.2
cache_root="${XDG_CACHE_HOME:-$HOME/.cache}/mechcalc"
prefix="$cache_root/qt-$qt_version-mingw64"
stamp="$prefix/.mechcalc-complete"

cores=$(nproc)
jobs=${MECHCALC_JOBS:-$((cores < 8 ? cores : 8))}

# What the build is made of; a change here builds Qt afresh.
qt_options=(
  -DCMAKE_BUILD_TYPE=Release
  -DBUILD_SHARED_LIBS=ON
  -DQT_BUILD_EXAMPLES=OFF
  -DQT_BUILD_TESTS=OFF
  -DQT_BUILD_BENCHMARKS=OFF
  -DQT_BUILD_TOOLS_WHEN_CROSSCOMPILING=OFF
  -DQT_GENERATE_SBOM=OFF
  # Dynamic GL stays on unless the input itself says no.
  -DINPUT_opengl=no
  -DFEATURE_opengl=OFF
  -DFEATURE_vulkan=OFF
  # The +dfsg tarball has no wintab.
  -DFEATURE_tabletevent=OFF
  # Without the direct2d plugin, Gui builds no DirectWrite font database;
  # the windows plugin must then not ask for one (fonts come through GDI).
  -DFEATURE_direct2d=OFF
  -DFEATURE_direct2d1_1=OFF
  -DFEATURE_directwrite=OFF
  -DFEATURE_directwrite3=OFF
  -DFEATURE_network=OFF
  -DFEATURE_sql=OFF
  -DFEATURE_dbus=OFF
  -DFEATURE_concurrent=OFF
  -DFEATURE_xml=OFF
  -DFEATURE_printsupport=OFF
  -DFEATURE_icu=OFF
  -DFEATURE_jpeg=OFF
  -DFEATURE_gif=OFF
  -DFEATURE_ico=OFF
  # Qt's bundled copies of the third-party code, never the build machine's.
  -DFEATURE_system_zlib=OFF
  -DFEATURE_system_png=OFF
  -DFEATURE_system_jpeg=OFF
  -DFEATURE_system_freetype=OFF
  -DFEATURE_system_harfbuzz=OFF
  -DFEATURE_system_pcre2=OFF
  -DFEATURE_system_doubleconversion=OFF
  -DFEATURE_system_libb2=OFF
  -DFEATURE_system_md4c=OFF
  -DFEATURE_system_sqlite=OFF
  -DFEATURE_system_textmarkdownreader=OFF
)

host_version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools 2>/dev/null || true)
if [ -z "$host_version" ]; then
  echo "build-qt: qt6-base-dev-tools is not installed (scripts/install-deps.sh windows)" >&2
  exit 1
fi
key=$(printf '%s\n' "$host_version" "$(x86_64-w64-mingw32-g++-posix -dumpfullversion)" \
  "${qt_options[@]}" "$(cat "$here/mingw64-toolchain.cmake")" | sha256sum | cut -d' ' -f1)

reusable() { [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$key" ]; }
if [ "${1:-}" = --check ]; then
  reusable
  exit
fi
# Qt's Czech texts are data, the same on every platform: Debian's, where the
# Windows Qt looks for them (its translations folder).
add_translations() {
  install -D -m 644 /usr/share/qt6/translations/qtbase_cs.qm "$prefix/translations/qtbase_cs.qm"
}
if reusable; then
  add_translations
  echo "build-qt: reusing $prefix" >&2
  echo "$prefix"
  exit 0
fi

echo "build-qt: building Qt $host_version for Windows with $jobs jobs into $prefix" >&2
# The work folder stays after a failure, so that the next run goes on where
# this one stopped; it is removed once Qt is installed.
work="$cache_root/qt-$qt_version-mingw64-work"
mkdir -p "$work"

# apt-get source needs a deb-src entry: the one of the archive that serves
# the installed host tools, in an apt configuration of our own, so that the
# machine's sources stay as they are.
apt_dir="$work/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/parts"
apt-cache madison qt6-base-dev-tools | awk -F'|' -v v="$host_version" '
  { gsub(/^ +| +$/, "", $2); gsub(/^ +| +$/, "", $3) }
  $2 == v && $3 ~ / Packages$/ {
    n = split($3, f, " "); uri = f[1]; split(f[2], sc, "/")
    if (!seen[uri " " sc[1] " " sc[2]]++) print "deb-src " uri " " sc[1] " " sc[2]
  }' >"$apt_dir/sources.list"
if [ ! -s "$apt_dir/sources.list" ]; then
  echo "build-qt: no configured archive serves qt6-base-dev-tools $host_version" >&2
  exit 1
fi
apt_opts=(
  -o "Dir::Etc::SourceList=$apt_dir/sources.list"
  -o "Dir::Etc::SourceParts=$apt_dir/parts"
  -o "Dir::State::Lists=$apt_dir/lists"
  -o "Dir::Cache=$apt_dir/cache"
  -o "APT::Sandbox::User=root"
)
src=$(find "$work/src" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' 2>/dev/null | head -n1 || true)
if [ -z "$src" ] || [ ! -f "$work/.unpacked" ]; then
  rm -rf "$work/src"
  mkdir -p "$work/src"
  apt-get "${apt_opts[@]}" -q update >&2
  (cd "$work/src" && apt-get "${apt_opts[@]}" -q source "qt6-base=$host_version" >&2)
  src=$(find "$work/src" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n1)
  [ -n "$src" ] || { echo "build-qt: the source did not unpack" >&2; exit 1; }
  touch "$work/.unpacked"
fi

# A build made with other options is started afresh.
if [ "$(cat "$work/.key" 2>/dev/null)" != "$key" ]; then
  rm -rf "$work/build"
  echo "$key" >"$work/.key"
fi
rm -rf "$prefix"
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
cmake -S "$src" -B "$work/build" "${generator[@]}" \
  -DCMAKE_TOOLCHAIN_FILE="$here/mingw64-toolchain.cmake" \
  -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DQT_HOST_PATH=/usr \
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  "${qt_options[@]}" >&2
cmake --build "$work/build" --parallel "$jobs" >&2
cmake --install "$work/build" >&2
add_translations
echo "$key" >"$stamp"
rm -rf "$work"
echo "build-qt: done" >&2
echo "$prefix"
