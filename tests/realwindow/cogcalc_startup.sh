#!/usr/bin/env bash
# cogcalc in a real X session (run inside tests/realwindow/x_session.sh):
# it opens maximised with the focus in Edit1, typed keys reach the fields
# and the selector in tab order and compute, restoring gives 967 x 700
# centred, and closing the main window ends the program while the save
# window is open.
#   cogcalc_startup.sh PROGRAM
set -u
program=$1

. "$(dirname "$0")/driver_lib.sh"
fail() { echo "FAIL: $*"; kill "$pid" 2>/dev/null; exit 1; }

"$program" &
pid=$!
wait_window 'Vermala 2\.0' || fail "no window"
window=$wid
wait_for "$patience" is_maximised "$window" || fail "not maximised: $(xprop -id "$window" _NET_WM_STATE)"
# The program's own start activates it; keys sent before would go elsewhere.
wait_active "$window" || fail "the window did not become active"

# The text of the focused field, through the clipboard.
focused_text() {
    copy_focused_text || { echo "nothing copied from the focused field" >&2; return; }
    printf '%s' "$copied"
}
[ "$(focused_text)" = "Edit1" ] || fail "focus is not in Edit1"
xdotool type --delay 20 '12,5'
[ "$(focused_text)" = "12,5" ] || fail "typing into Edit1 gave '$(focused_text)'"
xdotool key Tab
[ "$(focused_text)" = "Edit2" ] || fail "Tab did not move to Edit2"

# The two-suspension example, field by field in tab order, then the count.
xdotool key shift+Tab
for value in 0 0 0 0 0 1 0 4 0 1 4 0; do
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 20 "$value"
    xdotool key Tab
done
[ "$(focused_text)" = "zvolte..." ] || fail "Tab after Edit12 did not reach ComboBox1"
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 2
# ComboBox1 -> Button1 -> Edit25 -> Button2 (the rows of suspension 4 are hidden)
xdotool key Tab Tab
[ "$(focused_text)" = "vstup.dat" ] || fail "Tab from ComboBox1 did not pass Button1 to Edit25"
xdotool key Tab space

# The title bar's double click restores the window (openbox). Two clicks
# that a loaded machine sends too far apart are two single clicks, which
# leave the window as it was, so the double click is tried again.
for _ in 1 2 3; do
    xdotool mousemove 640 8 click --repeat 2 --delay 80 1
    wait_for 10 is_not_maximised "$window" && break
done
# The size and the position follow the state, once the window manager has
# configured the window.
read -r screen_w screen_h < <(xwininfo -root | awk '/^  Width/ {w=$NF} /^  Height/ {h=$NF} END {print w, h}')
restored_in_centre() {
    is_not_maximised "$window" || return 1
    read -r width height left top < <(xwininfo -id "$window" | awk '
        /Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
        /^  Width/ {w=$NF} /^  Height/ {h=$NF} END {print w, h, x, y}')
    [ "$width x $height" = "967 x 700" ] || return 1
    centre_dx=$(( 2 * left + width - screen_w )); centre_dy=$(( 2 * top + height - screen_h ))
    [ "${centre_dx#-}" -le 2 ] && [ "${centre_dy#-}" -le 2 ]
}
if ! wait_for "$patience" restored_in_centre; then
    is_not_maximised "$window" || fail "the double click did not restore the window"
    [ "${width:-?} x ${height:-?}" = "967 x 700" ] || fail "restored size ${width:-?} x ${height:-?}"
    fail "restored window at ${left:-?},${top:-?} is not centred on $screen_w x $screen_h"
fi

# Button2 -> Button3 -> buttonuloz, shown by the computation; it shows Form2.
xdotool key Tab Tab space
wait_window 'Ulo.*' || fail "buttonuloz did not show the save window"

# Closing the main window ends the program though Form2 is still open.
activate "$window" || fail "cannot activate the window"
xdotool key alt+F4
wait_ended "$pid" || fail "closing the window did not end the program"
wait "$pid" || fail "exit status $?"
echo "PASS"
