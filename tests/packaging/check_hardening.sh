#!/usr/bin/env bash
# The package build (the "package" preset, scripts/package.sh) carries
# Debian's hardening and the development build does not; both builds give
# the same bytes for the sample measurement.
#   check_hardening.sh PACKAGE_BUILD DEV_BUILD SOURCE
set -euo pipefail
package=$1
dev=$2
source=$3
. "$(dirname "$0")/../common/counted_failures.sh"
command -v readelf >/dev/null || { echo "SKIPPED: readelf is not installed"; exit 77; }
[ -x "$package/cogcalc/cli/cogcalc-cli" ] ||
    { echo "SKIPPED: no package build in $package (bash scripts/package.sh makes it)"; exit 77; }

# readelf's whole output first: grep -q would end the pipe early.
for program in cogcalc/cogcalc dircos/dircos cogcalc/cli/cogcalc-cli; do
    hardened=$package/$program
    [ -x "$hardened" ] || { fail "$hardened is missing"; continue; }
    header=$(readelf -hW "$hardened")
    segments=$(readelf -lW "$hardened")
    dynamic=$(readelf -dW "$hardened")
    symbols=$(readelf -sW --dyn-syms "$hardened")
    grep -q 'Type: *DYN' <<<"$header" || fail "$program is not position-independent"
    grep -q GNU_RELRO <<<"$segments" || fail "$program has no RELRO segment"
    grep -q BIND_NOW <<<"$dynamic" || fail "$program does not bind at once (-z now)"
    grep -q __stack_chk_fail <<<"$symbols" || fail "$program has no stack protector"
    if [ -x "$dev/$program" ] && grep -q BIND_NOW <<<"$(readelf -dW "$dev/$program")"; then
        fail "the development build of $program is hardened too; the flags belong to the package"
    fi
done
# Fortified functions where the program calls them.
grep -q '_chk@' <<<"$(readelf -sW --dyn-syms "$package/cogcalc/cogcalc")" ||
    fail "cogcalc calls no fortified function"

# Both builds from the same sources only: a package build older than a
# source would differ for that reason alone.
newer=$(find "$source/common" "$source/cogcalc" -newer "$package/cogcalc/cli/cogcalc-cli" \
    -type f -print -quit)
if [ -n "$newer" ]; then
    echo "the package build is older than $newer: the builds' results are not compared"
elif [ -x "$dev/cogcalc/cli/cogcalc-cli" ]; then
    for sample in vstup.dat zaveseni.txt; do
        for format in --json ""; do
            a=$("$package/cogcalc/cli/cogcalc-cli" $format "$source/examples/$sample")
            b=$("$dev/cogcalc/cli/cogcalc-cli" $format "$source/examples/$sample")
            [ "$a" = "$b" ] || fail "cogcalc-cli $format $sample differs between the builds"
        done
    done
fi
finish "hardening"
