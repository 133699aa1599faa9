#!/usr/bin/env bash
# cogcalc in a real X session (run inside tests/realwindow/x_session.sh):
# it opens maximised with the focus in Edit1, typed keys reach the fields
# and the selector in tab order and compute, restoring gives 967 x 700
# centred, and closing the main window ends the program while the save
# window is open.
#   cogcalc_startup.sh PROGRAM
set -u
program=$1
fail() { echo "FAIL: $*"; kill "$pid" 2>/dev/null; exit 1; }

"$program" &
pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Vermala 2\.0$' | head -n1)
[ -n "$window" ] || fail "no window"
for _ in $(seq 50); do
    xprop -id "$window" _NET_WM_STATE | grep -q MAXIMIZED_HORZ && break
    sleep 0.1
done
xprop -id "$window" _NET_WM_STATE | grep -q '_NET_WM_STATE_MAXIMIZED_VERT, _NET_WM_STATE_MAXIMIZED_HORZ' \
    || fail "not maximised: $(xprop -id "$window" _NET_WM_STATE)"

# The text of the focused field, through the clipboard.
focused_text() {
    printf '' | xclip -selection clipboard
    xdotool key --clearmodifiers ctrl+a ctrl+c
    sleep 0.2
    xclip -o -selection clipboard 2>/dev/null
}
sleep 0.3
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
sleep 0.3

# The title bar's double click restores the window (openbox).
xdotool mousemove 640 8 click --repeat 2 --delay 80 1
for _ in $(seq 50); do
    xprop -id "$window" _NET_WM_STATE | grep -q MAXIMIZED || break
    sleep 0.1
done
read -r width height left top < <(xwininfo -id "$window" | awk '
    /Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
    /^  Width/ {w=$NF} /^  Height/ {h=$NF} END {print w, h, x, y}')
read -r screen_w screen_h < <(xwininfo -root | awk '/^  Width/ {w=$NF} /^  Height/ {h=$NF} END {print w, h}')
[ "$width x $height" = "967 x 700" ] || fail "restored size $width x $height"
centre_dx=$(( 2 * left + width - screen_w )); centre_dy=$(( 2 * top + height - screen_h ))
[ "${centre_dx#-}" -le 2 ] && [ "${centre_dy#-}" -le 2 ] \
    || fail "restored window at $left,$top is not centred on $screen_w x $screen_h"

# Button2 -> Button3 -> buttonuloz, shown by the computation; it shows Form2.
xdotool key Tab Tab space
timeout 10 xdotool search --sync --onlyvisible --name '^Ulo' >/dev/null \
    || fail "buttonuloz did not show the save window"

# Closing the main window ends the program though Form2 is still open.
xdotool windowactivate --sync "$window" key alt+F4
for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "closing the window did not end the program"
wait "$pid" || fail "exit status $?"
echo "PASS"
