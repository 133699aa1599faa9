#!/usr/bin/env bash
# Runs a command in a Wine session of the Windows build: the build's own Wine
# prefix, made or brought up to date first, and one persistent wineserver,
# so that every Windows program the command starts takes a tenth of a second
# to come up instead of seconds. Ends the session's Wine processes after.
# Wine draws on $DISPLAY (tests/realwindow/x_session.sh gives one); even the
# offscreen window tests need it.
#
# The prefix is made to look like a Windows PC rather than the build
# machine: no fonts of the build machine (none through fontconfig, none left
# in the registry), and the user's folders (Documents, Desktop, ...) real
# folders of the prefix, not links into the Unix home, so that an installer
# under test writes nothing there.
#   wine-session.sh BUILD_DIR COMMAND [ARGS...]
set -u
build=$(cd "$1" && pwd)
shift

export WINEPREFIX="$build/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree=;mshtml="
# For the Wine programs only (wine-run sets it for the tests'): the Linux
# programs the tests compare with keep the machine's fonts.
fontless="$build/wine-fontconfig.conf"
[ -f "$fontless" ] || { echo "wine-session: no $fontless (configure the build first)" >&2; exit 1; }
wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=$(command -v wine64 || command -v wine)
server=/usr/lib/wine/wineserver64
[ -x "$server" ] || server=$(command -v wineserver)

finish() {
    timeout -k 5 30 "$server" -k >/dev/null 2>&1
    timeout -k 5 30 "$server" -w >/dev/null 2>&1
}
trap finish EXIT

mkdir -p "$WINEPREFIX"
# A server left over from an earlier session of this prefix goes first.
timeout -k 5 30 "$server" -k >/dev/null 2>&1
timeout -k 5 30 "$server" -w >/dev/null 2>&1
timeout -k 5 60 "$server" -p </dev/null >/dev/null 2>&1 || { echo "wine-session: wineserver did not start" >&2; exit 1; }
if ! FONTCONFIG_FILE=$fontless timeout -k 10 300 "$wine" wineboot -u </dev/null >"$build/wineboot.log" 2>&1; then
    echo "wine-session: the Wine prefix could not be made:" >&2
    cat "$build/wineboot.log" >&2
    exit 1
fi
# Fonts that an earlier prefix registered from the build machine.
for key in 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\Fonts' \
    'HKCU\Software\Wine\Fonts\External Fonts' 'HKCU\Software\Wine\Fonts\Cache'; do
    FONTCONFIG_FILE=$fontless timeout -k 5 60 "$wine" reg delete "$key" /f </dev/null >/dev/null 2>&1
done
users="$WINEPREFIX/drive_c/users/$(id -un)"
for link in "$users"/* "$users"/AppData/Roaming/Microsoft/Windows/Templates; do
    if [ -L "$link" ]; then
        rm -f "$link"
        mkdir -p "$link"
    fi
done
"$@"
