#!/usr/bin/env bash
# Builds the Windows programs from this clone and tests them under Wine:
# installs what is missing, builds Qt for Windows or reuses it from the cache
# (packaging/windows/build-qt.sh), cross-builds into build-windows/, runs the
# tests under Wine on a private X server, and leaves
#   build-windows/mechcalc-<version>-win64.zip
#   build-windows/mechcalc-<version>-setup.exe
#
#   build-windows.sh [--qt-only-if-quick]
#
# --qt-only-if-quick (CI): where Qt is not in the cache and the machine has
# fewer than 8 cores, Qt is not built (it would take 40 minutes on two); the
# Qt-free part is still built and tested under Wine, and one line says that
# the window part was skipped and why.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

quick_only=0
[ "${1:-}" = --qt-only-if-quick ] && quick_only=1
cores=$(nproc)
jobs=$((cores < 8 ? cores : 8))
export MECHCALC_JOBS=$jobs
start=$SECONDS
stage() { echo "build-windows: $1 ($((SECONDS - start)) s so far)"; }

bash scripts/install-deps.sh windows

qt=
if [ "$quick_only" = 1 ] && ! bash packaging/windows/build-qt.sh --check && [ "$cores" -lt 8 ]; then
    echo "build-windows: window part skipped (cogcalc.exe, dircos.exe, their tests and the packages): Qt for Windows is not in the cache, and building it on $cores cores would take about 40 minutes"
else
    stage "Qt for Windows"
    qt=$(bash packaging/windows/build-qt.sh | tail -n1)
fi

# The Linux programs the Windows ones are compared with.
stage "Linux reference programs"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs" --target fidelity_dump cogcalc-cli cogcalc caption_fit test_report_pdf >/dev/null

stage "cross-building"
MECHCALC_QT_WINDOWS="$qt" cmake --preset windows -DMECHCALC_LINUX_BUILD="$root/build" >/dev/null
cmake --build --preset windows -j"$jobs"

if [ -n "$qt" ]; then
    stage "packages"
    cmake --build --preset windows --target windows_packages
    # Reproducible: the programs linked afresh and everything staged again
    # must give the same zip and installer, byte for byte.
    stage "packages again, to compare"
    first=build-windows/first-packages
    rm -rf "$first"
    mkdir -p "$first"
    cp build-windows/mechcalc-*-win64.zip build-windows/mechcalc-*-setup.exe "$first/"
    rm -f build-windows/cogcalc/cogcalc.exe build-windows/dircos/dircos.exe \
        build-windows/cogcalc/cli/cogcalc-cli.exe
    cmake --build --preset windows --target windows_packages >/dev/null
    for package in "$first"/*; do
        if ! cmp "$package" "build-windows/$(basename "$package")"; then
            [ "${package%.zip}" != "$package" ] &&
                diff <(unzip -v "$package") <(unzip -v "build-windows/$(basename "$package")") | head -20
            echo "build-windows: two builds gave different $(basename "$package")" >&2
            exit 1
        fi
    done
    rm -rf "$first"
    echo "build-windows: two builds gave the same zip and installer, byte for byte"
fi

# Under Wine, on a private X server: Wine needs a display even for the
# offscreen window tests. The window tests there share one desktop and one
# wineserver, and a window test has been seen to miss a key under load
# (test_form2, once in many runs): a failed test runs once more, and fails
# only if it fails again.
stage "tests under Wine"
bash tests/realwindow/x_session.sh \
    bash packaging/windows/wine-session.sh build-windows \
    ctest --preset windows -j"$jobs" --timeout 600 --repeat until-pass:2

stage "done"
if [ -n "$qt" ]; then
    ls -l build-windows/mechcalc-*-win64.zip build-windows/mechcalc-*-setup.exe
fi
