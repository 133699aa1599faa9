#!/usr/bin/env bash
# The measurement window maximised on a screen too small for its layout, in
# the X session of x_session.sh (MECHCALC_X_SCREEN and QT_SCALE_FACTOR set
# the screen): the content scrolls instead of being cut off. The scroll bars
# shown are read over AT-SPI. (That Tab brings each control into view is
# checked by the window test, tests/cogcalc/ui/test_form1.cpp.) Then the
# analysis window of the two-suspension example opens inside the screen,
# frame included, with every button in sight; it leaves the screenshot
# cogcalc_analysis_<screen>.png.
#   small_screen.sh COGCALC_BINARY BUILD_FOLDER
# MECHCALC_SCROLL_BARS: the number of scroll bars expected, 1 or 2.
set -u

program=$1
out=$2
log="$out/cogcalc_small_screen.log"
here=$(cd "$(dirname "$0")" && pwd)
. "$here/driver_lib.sh"
. "$here/atspi_lib.sh"
atspi_session "$0" "$@"

trap stop_program EXIT

"$program" >"$log" 2>&1 &
app_pid=$!
wait_window 'Vermala 2\.0' || fail "the window did not appear"
form=$wid
wait_for "$patience" is_maximised "$form" || fail "not maximised"

tree=$(mktemp)
shown_bars() {
    atspi dump cogcalc >"$tree" 2>/dev/null || return 1
    bars=$(grep -E '^scroll bar\|' "$tree" | grep -c -v -E '\|-1\|-1$')
    [ "$bars" -eq "${MECHCALC_SCROLL_BARS:-1}" ]
}
wait_for "$patience" shown_bars || { cat "$tree"; fail "${bars:-no} scroll bars shown, expected ${MECHCALC_SCROLL_BARS:-1}"; }

# The example typed from the first field, which has the focus; the count
# picked in the selector that Tab reaches after Edit12.
activate "$form" || fail "cannot activate the window"
for value in 0 0 0 0 0 1 0 4 0 1 4 0; do
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 15 "$value"
    xdotool key Tab
done
xdotool key Down Down Down
# Pressed over AT-SPI: on this screen the buttons may lie scrolled out of sight.
press_named 'Vermala 2.0' 'Spočítej polohu těžiště'
press_named 'Vermala 2.0' 'Analýza a 3D pohled...'
wait_window 'Analýza měření' || fail "the analysis window did not appear"
form3=$wid

read -r screen_w screen_h < <(xwininfo -root | awk -F: '/^ *Width/ {w=$2} /^ *Height/ {h=$2} END {print w, h}')
inside_screen() {
    local extents left right top bottom X Y W H
    extents=$(xprop -id "$form3" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ' ')
    [ -n "$extents" ] || return 1
    IFS=, read -r left right top bottom <<<"$extents"
    read -r X Y W H < <(xwininfo -id "$form3" | awk -F: '/Absolute upper-left X/ {x=$2}
        /Absolute upper-left Y/ {y=$2} /^ *Width/ {w=$2} /^ *Height/ {h=$2} END {print x, y, w, h}')
    origin_x=$X origin_y=$Y
    frame="$((W + left + right))x$((H + top + bottom))+$((X - left))+$((Y - top))"
    [ $((X - left)) -ge 0 ] && [ $((Y - top)) -ge 0 ] &&
        [ $((X + W + right)) -le "$screen_w" ] && [ $((Y + H + bottom)) -le "$screen_h" ]
}
wait_for "$patience" inside_screen || fail "the analysis window's frame $frame leaves the screen ${screen_w}x${screen_h}"
for button in 'Zepředu (x–z)' 'Shora (x–y)' 'Zboku (y–z)' 'Izometricky' \
    'Kopírovat' 'Uložit obrázek...' 'Uložit protokol (PDF)...' 'Uložit měření...' \
    'Otevřít měření...'; do
    wait_for "$patience" locate 'Analýza měření' "$button" || fail "\"$button\" is not shown"
    read -r bx by <<<"$place"
    bx=$((origin_x + bx)) by=$((origin_y + by))
    [ "$bx" -ge 0 ] && [ "$by" -ge 0 ] && [ "$bx" -lt "$screen_w" ] && [ "$by" -lt "$screen_h" ] \
        || fail "\"$button\" lies at $bx,$by, off the screen ${screen_w}x${screen_h}"
done
import -window root "$out/cogcalc_analysis_${MECHCALC_X_SCREEN}.png" || fail "no screenshot"

echo "PASS: ${MECHCALC_X_SCREEN} at QT_SCALE_FACTOR=${QT_SCALE_FACTOR}: ${bars} scroll bar(s) shown; the analysis window's frame $frame lies inside the screen"
