#!/usr/bin/env bash
# Builds the Debian package with cpack into a fresh folder and checks it:
# its files are those of EXPECTED (one path a line, as installed under /usr)
# and nothing else, its dependencies come from the shared libraries and can
# be met, and lintian finds no error or warning where it is installed.
# Prints the control fields, the file list and the dependencies.
#   check_debian_package.sh BUILD_FOLDER OUT_FOLDER EXPECTED
set -euo pipefail
build=$1
out=$2
expected=$3
. "$(dirname "$0")/../common/counted_failures.sh"
for tool in cpack dpkg-deb dpkg-shlibdeps file; do
    command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed (scripts/install-deps.sh installs it)"; exit 77; }
done

rm -rf "$out"
mkdir -p "$out"
if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack.log" 2>&1; then
    cat "$out/cpack.log"
    echo "FAIL: cpack -G DEB failed"
    exit 1
fi
debs=("$out"/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: expected one package, got: ${debs[*]}"; exit 1; }
deb=${debs[0]}

echo "== $(basename "$deb")"
dpkg-deb --field "$deb" Package Version Architecture Section Priority Maintainer Installed-Size
echo "== files"
dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { print $1, $6 }'
depends=$(dpkg-deb --field "$deb" Depends)
echo "== depends"
tr ',' '\n' <<<"$depends" | sed 's/^ *//'

[ "$(dpkg-deb --field "$deb" Package)" = mechcalc ] || fail "package name is not mechcalc"
[ "$(basename "$deb")" = "mechcalc_$(dpkg-deb --field "$deb" Version)_$(dpkg --print-architecture).deb" ] ||
    fail "file name $(basename "$deb") is not the Debian name"

if ! diff -u <(sort "$expected") \
        <(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' | sort) \
        >"$out/files.diff"; then
    echo "FAIL: the packaged files differ from the expected ones (- expected, + packaged):"
    cat "$out/files.diff"
    failures=$((failures + 1))
fi

# The libraries the programs load, as packages; no build-only package.
names=$(tr ',|' '\n\n' <<<"$depends" | awk '{ print $1 }')
for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
    grep -qxF "$package" <<<"$names" || fail "Depends lacks $package: $depends"
done
grep -q -- '-dev$' <<<"$names" && fail "Depends names a development package: $depends"
# The fonts of the window layout, and Qt's Czech translations recommended.
for package in fonts-dejavu-core fonts-dejavu-extra; do
    grep -qxF "$package" <<<"$names" || fail "Depends lacks $package: $depends"
done
recommends=$(dpkg-deb --field "$deb" Recommends)
echo "== recommends"
echo "$recommends"
grep -qw qt6-translations-l10n <<<"$recommends" || fail "Recommends lacks qt6-translations-l10n: $recommends"

# Installable here: every dependency can be met (a simulation, nothing changes).
if command -v apt-get >/dev/null; then
    if ! apt-get install --simulate -o Debug::NoLocking=1 "$deb" >"$out/apt.log" 2>&1; then
        cat "$out/apt.log"
        fail "apt-get cannot install the package"
    elif ! grep -q '^Inst mechcalc ' "$out/apt.log"; then
        cat "$out/apt.log"
        fail "apt-get would not install mechcalc"
    fi
fi

if command -v lintian >/dev/null; then
    echo "== lintian"
    status=0
    report=$(lintian --no-cfg --fail-on error,warning "$deb" 2>&1) || status=$?
    grep -v 'running with root privileges' <<<"$report" || true
    [ "$status" -eq 0 ] || fail "lintian reports errors or warnings"
else
    echo "lintian is not installed: the package was not linted"
fi

finish "debian package"
