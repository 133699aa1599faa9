#!/usr/bin/env bash
# Runs a command inside a private X session: Xvfb with the openbox window
# manager (without one, maximising does nothing and focus follows the
# pointer). Exits 77, which CTest reports as skipped, where the X tools are
# not installed.
#   x_session.sh COMMAND [ARGS...]
set -u

for tool in Xvfb openbox xdotool xclip import xprop; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIPPED: $tool is not installed (scripts/install-deps.sh installs it)"
        exit 77
    fi
done

work=$(mktemp -d)
cleanup() {
    [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null
    [ -n "${x_pid:-}" ] && kill "$x_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
# The programs keep window places and a few fields between runs; in a test
# they keep them here, never in the user's own settings.
export XDG_CONFIG_HOME="$work/config"
. "$(dirname "$0")/driver_lib.sh"

# Xvfb picks a free display and writes its number to the given descriptor.
# The screen is 1280 x 1024 unless MECHCALC_X_SCREEN gives another. Two
# servers started at the same moment can race for one display number, so a
# session whose server or window manager does not come up is started afresh,
# up to three times.
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wm_up_or_gone() { wm_running || process_ended "$wm_pid"; }
start_session() {
    : >"$work/display"
    Xvfb -displayfd 3 -screen 0 "${MECHCALC_X_SCREEN:-1280x1024x24}" -nolisten tcp \
        3>"$work/display" 2>"$work/xvfb.log" &
    x_pid=$!
    if ! wait_for "$patience" file_written "$work/display"; then
        echo "Xvfb did not start:"; cat "$work/xvfb.log"; return 1
    fi
    export DISPLAY=":$(head -n1 "$work/display")"
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    wm_pid=$!
    if ! wait_for "$patience" wm_up_or_gone || ! wm_running; then
        echo "openbox did not start:"; cat "$work/openbox.log"; return 1
    fi
}
stop_session() {
    kill "$wm_pid" "$x_pid" 2>/dev/null
    wait "$wm_pid" "$x_pid" 2>/dev/null
    wm_pid= x_pid=
}
for attempt in 1 2 3; do
    start_session && break
    stop_session
    [ "$attempt" -eq 3 ] && exit 1
    echo "starting the X session again"
done

"$@"
