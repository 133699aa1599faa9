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
. "$(dirname "$0")/driver_lib.sh"

# Xvfb picks a free display and writes its number to the given descriptor.
# The screen is 1280 x 1024 unless MECHCALC_X_SCREEN gives another.
Xvfb -displayfd 3 -screen 0 "${MECHCALC_X_SCREEN:-1280x1024x24}" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
x_pid=$!
if ! wait_for "$patience" file_written "$work/display"; then
    echo "Xvfb did not start:"; cat "$work/xvfb.log"; exit 1
fi
export DISPLAY=":$(head -n1 "$work/display")"

openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
if ! wait_for "$patience" wm_running; then
    echo "openbox did not start:"; cat "$work/openbox.log"; exit 1
fi

"$@"
