#!/usr/bin/env bash
# The installer under Wine, unattended: /S installs for the user into a
# folder of the test's, with the Start-menu entries (cogcalc, dircos,
# ČTIMNE), the fonts, the entry among the installed applications (publisher,
# size, readme) and the example in Documents\cogcalc; the installed
# cogcalc-cli.exe answers --version and computes the example. While the
# installed cogcalc.exe runs, the installer and the uninstaller refuse
# (status 2) and every installed file keeps its bytes. A second install
# into another folder replaces the first. /S of the uninstaller then leaves
# nothing behind, neither in the folder nor in the Start menu nor among the
# installed applications, except Documents\cogcalc. Exits 77 (skipped) when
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
running=
cleanup() {
    if [ -n "$running" ]; then
        "$runner" taskkill /f /im cogcalc.exe >/dev/null 2>&1
        kill "$running" 2>/dev/null
        wait "$running" 2>/dev/null
    fi
    rm -rf "$work" "$documents"
}
trap cleanup EXIT
folder="$work/mechcalc-test" # no space: /D takes the rest unquoted, Wine would quote it
# Wine names the Windows user after the Unix one.
user="$WINEPREFIX/drive_c/users/$(id -un)"
menu="$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/mechcalc"
documents="$user/Documents/cogcalc"
[ ! -L "$user/Documents" ] || { echo "FAIL: Documents of the prefix is a link into the Unix home"; exit 1; }
rm -rf "$documents"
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
    translations/qtbase_cs.qm examples/vstup.dat examples/zaveseni.txt \
    fonts/DejaVuSans.ttf fonts/DejaVuSansCondensed.ttf fonts/LICENCE-DejaVu.txt; do
    [ -f "$folder/$file" ] || fail "not installed: $file"
done
for entry in cogcalc.lnk dircos.lnk ČTIMNE.lnk; do
    [ -f "$menu/$entry" ] || fail "no Start-menu entry $entry in $menu"
done
"$runner" reg query "$key" >"$work/reg.txt" 2>&1 \
    || fail "not among the installed applications: $(cat "$work/reg.txt")"
for value in UninstallString Publisher EstimatedSize Readme; do
    grep -q "$value" "$work/reg.txt" || fail "the uninstall entry has no $value: $(cat "$work/reg.txt")"
done
# reg prints in the console's code page, which may lose the Č.
grep -q 'TIMNE\.txt' "$work/reg.txt" || fail "the readme link does not name ČTIMNE.txt"
for file in vstup.dat zaveseni.txt; do
    cmp -s "$examples/$file" "$documents/$file" || fail "Documents\\cogcalc lacks the example $file"
done
# The shortcuts start there (their working folder, UTF-16 in the .lnk).
for entry in cogcalc.lnk dircos.lnk; do
    python3 -c 'import sys; sys.exit("\\Documents\\cogcalc".encode("utf-16-le") not in open(sys.argv[1], "rb").read())' \
        "$menu/$entry" || fail "$entry does not start in Documents\\cogcalc"
done

version=$("$runner" "$folder/cogcalc-cli.exe" --version 2>&1)
grep -q '2\.0' <<<"$version" || fail "the installed cogcalc-cli.exe --version says: $version"
result=$("$runner" "$folder/cogcalc-cli.exe" "$folder/examples/zaveseni.txt" 2>&1)
grep -qx 'T = (200; 150; 100)' <<<"$result" || fail "the installed program computes: $result"

# Neither installer nor uninstaller touches a running program's folder.
checksums() { (cd "$folder" && find . -type f -print0 | sort -z | xargs -0 sha256sum); }
window_shown() { xdotool search --onlyvisible --name '^Vermala 2\.0$' >/dev/null 2>&1; }
if [ -z "${DISPLAY:-}" ] || ! command -v xdotool >/dev/null; then
    echo "not checked without an X server and xdotool: the refusal while cogcalc.exe runs"
else
    checksums >"$work/before.txt"
    # A user's file in the work folder stays as it is.
    echo "moje měření" >"$documents/vstup.dat"
    MECHCALC_WINE_TIMEOUT=300 "$runner" "$folder/cogcalc.exe" >/dev/null 2>&1 &
    running=$!
    wait_until window_shown || fail "the installed cogcalc.exe showed no window"
    "$runner" "$setup" /S "/D=Z:${folder//\//\\}"
    status=$?
    [ "$status" -ne 0 ] || fail "the installer over a running cogcalc.exe ended with status 0"
    # _?= runs the uninstaller itself rather than a copy of it, and so gives
    # its status.
    "$runner" "$folder/uninstall.exe" /S "_?=Z:${folder//\//\\}"
    status=$?
    [ "$status" -ne 0 ] || fail "the uninstaller under a running cogcalc.exe ended with status 0"
    checksums >"$work/after.txt"
    diff "$work/before.txt" "$work/after.txt" || fail "files changed while cogcalc.exe ran"
    "$runner" taskkill /f /im cogcalc.exe >/dev/null 2>&1
    wait "$running" 2>/dev/null
    running=
    # Now the installer goes ahead, and keeps the user's vstup.dat.
    "$runner" "$setup" /S "/D=Z:${folder//\//\\}" || fail "the installer after cogcalc.exe ended with status $?"
    grep -q "moje měření" "$documents/vstup.dat" || fail "the installer replaced the user's vstup.dat"
fi

# Installed again elsewhere: the first copy goes, one entry names the second.
second="$work/mechcalc-second"
"$runner" "$setup" /S "/D=Z:${second//\//\\}" || fail "the second installer ended with status $?"
[ -f "$second/cogcalc.exe" ] || fail "the second install put no cogcalc.exe into $second"
[ ! -e "$folder" ] || fail "the first copy stayed beside the second: $(cd "$folder" && find . | head -5)"
"$runner" reg query "$key" /v InstallLocation >"$work/reg.txt" 2>&1
grep -q 'mechcalc-second' "$work/reg.txt" || fail "the entry does not name the second copy: $(cat "$work/reg.txt")"
folder=$second

"$runner" "$folder/uninstall.exe" /S || fail "the uninstaller ended with status $?"
gone() { [ ! -e "$folder" ]; }
wait_until gone || fail "left behind: $(cd "$folder" && find . | head -20)"
[ ! -e "$menu" ] || fail "the Start-menu folder stayed: $(ls "$menu")"
! "$runner" reg query "$key" >/dev/null 2>&1 || fail "still among the installed applications"
[ -f "$documents/zaveseni.txt" ] || fail "the uninstaller removed Documents\\cogcalc"

finish "installed, refused while running, replaced, run and uninstalled silently; nothing left behind but Documents\\cogcalc"
