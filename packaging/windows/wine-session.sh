#!/usr/bin/env bash
# Runs a command in a Wine session of the Windows build: the build's own Wine
# prefix, made or brought up to date first, and one persistent wineserver,
# so that every Windows program the command starts takes a tenth of a second
# to come up instead of seconds. Ends the session's Wine processes after.
# Wine draws on $DISPLAY (tests/realwindow/x_session.sh gives one); even the
# offscreen window tests need it.
#   wine-session.sh BUILD_DIR COMMAND [ARGS...]
set -u
build=$(cd "$1" && pwd)
shift

export WINEPREFIX="$build/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree=;mshtml="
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
if ! timeout -k 10 300 "$wine" wineboot -u </dev/null >"$build/wineboot.log" 2>&1; then
    echo "wine-session: the Wine prefix could not be made:" >&2
    cat "$build/wineboot.log" >&2
    exit 1
fi
"$@"
