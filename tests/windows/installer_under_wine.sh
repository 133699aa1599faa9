#!/usr/bin/env bash
# The installer under Wine, unattended: /S installs for the user into a
# folder of the test's, with the Start-menu entries; the installed
# cogcalc-cli.exe answers --version and computes the example; /S of the
# uninstaller then leaves nothing behind, neither in the folder nor in the
# Start menu nor among the installed applications. Exits 77 (skipped) when
# the installer has not been built (the windows_packages target).
#   installer_under_wine.sh WINE_RUN SETUP_EXE EXAMPLES_FOLDER
set -u
runner=$1
setup=$2
examples=$3
. "$(dirname "$0")/../common/counted_failures.sh"
if [ ! -f "$setup" ]; then
    echo "SKIPPED: no installer $setup (cmake --build --preset windows --target windows_packages)"
    exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
folder="$work/mechcalc-test" # no space: /D takes the rest unquoted, Wine would quote it
# Wine names the Windows user after the Unix one.
menu="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/mechcalc"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\mechcalc'

# Waits up to 120 s for a condition; the uninstaller runs on after its start.
wait_until() {
    local end=$((SECONDS + 120))
    until "$@"; do
        [ "$SECONDS" -ge "$end" ] && return 1
        sleep 0.5
    done
}

# /D must come last.
"$runner" "$setup" /S "/D=Z:${folder//\//\\}" || fail "the installer ended with status $?"
for file in cogcalc.exe dircos.exe cogcalc-cli.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll \
    libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll qt.conf ČTIMNE.txt uninstall.exe \
    plugins/platforms/qwindows.dll plugins/styles/qwindowsvistastyle.dll \
    translations/qtbase_cs.qm examples/vstup.dat examples/zaveseni.txt; do
    [ -f "$folder/$file" ] || fail "not installed: $file"
done
for entry in cogcalc.lnk dircos.lnk; do
    [ -f "$menu/$entry" ] || fail "no Start-menu entry $entry in $menu"
done
"$runner" reg query "$key" /v UninstallString >"$work/reg.txt" 2>&1 \
    || fail "not among the installed applications: $(cat "$work/reg.txt")"

version=$("$runner" "$folder/cogcalc-cli.exe" --version 2>&1)
grep -q '2\.0' <<<"$version" || fail "the installed cogcalc-cli.exe --version says: $version"
result=$("$runner" "$folder/cogcalc-cli.exe" "$folder/examples/zaveseni.txt" 2>&1)
grep -qx 'T = (200; 150; 100)' <<<"$result" || fail "the installed program computes: $result"

"$runner" "$folder/uninstall.exe" /S || fail "the uninstaller ended with status $?"
gone() { [ ! -e "$folder" ]; }
wait_until gone || fail "left behind: $(cd "$folder" && find . | head -20)"
[ ! -e "$menu" ] || fail "the Start-menu folder stayed: $(ls "$menu")"
! "$runner" reg query "$key" >/dev/null 2>&1 || fail "still among the installed applications"

finish "installed, run and uninstalled silently; nothing left behind"
