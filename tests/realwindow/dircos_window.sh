#!/usr/bin/env bash
# Drives the real dircos window in the X session of x_session.sh: checks the
# outer size and centring, clicks with the start texts and closes the error
# box, types P1, P2 and Q through X key events, clicks the button, and reads
# the four results back through the X clipboard. Leaves the screenshots
# dircos_window.png and dircos_error_box.png in the build folder.
#   dircos_window.sh DIRCOS_BINARY BUILD_FOLDER
set -u

program=$1
out=$2
title="Výpočet směrových cosinů"
log="$out/dircos_window.log"

here=$(cd "$(dirname "$0")" && pwd)
. "$here/driver_lib.sh"
. "$here/atspi_lib.sh"
atspi_session "$0" "$@"

cleanup() {
    [ -n "${clip_pid:-}" ] && kill "$clip_pid" 2>/dev/null
    if [ -n "${app_pid:-}" ] && kill -0 "$app_pid" 2>/dev/null; then
        kill "$app_pid" 2>/dev/null
    fi
    wait 2>/dev/null
}
trap cleanup EXIT

"$program" >"$log" 2>&1 &
app_pid=$!

wait_window "$title" || fail "the window \"$title\" did not appear"
form=$wid

# Outer size, frame included, and the frame's position on the 1280 x 1024 screen.
outer_geometry() {
    local extents info w h x y X Y WIDTH HEIGHT left right top bottom
    extents=$(xprop -id "$form" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ' ')
    [ -n "$extents" ] || return 1
    IFS=, read -r left right top bottom <<<"$extents"
    info=$(xwininfo -id "$form") || return 1
    read -r X Y WIDTH HEIGHT < <(awk -F: '/Absolute upper-left X/ {x=$2} /Absolute upper-left Y/ {y=$2}
        /^ *Width/ {w=$2} /^ *Height/ {h=$2} END {print x, y, w, h}' <<<"$info")
    w=$((WIDTH + left + right)); h=$((HEIGHT + top + bottom))
    x=$((X - left)); y=$((Y - top))
    geometry="${w}x${h}+${x}+${y}"
    [ "$geometry" = "374x398+453+313" ]
}
wait_for "$patience" outer_geometry || fail "outer geometry ${geometry:-unknown}, expected 374x398+453+313 (centred)"

activate "$form" || fail "cannot activate the window"

# The controls by the names a screen reader reads, clicked where AT-SPI
# places them.
declare -A named=(
    [Edit1]="P1 x" [Edit2]="P1 y" [Edit3]="P1 z"
    [Edit4]="P2 x" [Edit5]="P2 y" [Edit6]="P2 z"
    [Edit10]="Q x" [Edit11]="Q y" [Edit12]="Q z"
    [Edit7]="Cos alfa" [Edit8]="Cos beta" [Edit9]="Cos gamma" [Edit13]="Vzdálenost bodu Q"
    [Button_run]="Spočítej směrové cosiny"
)
click_control() { click_named "$form" "$title" "${named[$1]}"; }

# With the start texts the click fails; the modal box has the program's
# title as caption (its text is checked by the window tests; Qt copies no
# message text to the X clipboard).
click_control Button_run
wait_window dircos || fail "no error box with the caption dircos"
box=$wid
activate "$box" || fail "cannot activate the error box"
import -window root "$out/dircos_error_box.png" || fail "no screenshot of the error box"
xdotool key Return
wait_window_gone dircos || fail "the error box did not close"

# P1 = (0, 0, 0), P2 = (1, 2, 2), Q = (2, -1, 0): cosines 1/3, 2/3, 2/3, distance sqrt 5.
declare -A input=(
    [Edit1]=0 [Edit2]=0 [Edit3]=0 [Edit4]=1 [Edit5]=2 [Edit6]=2
    [Edit10]=2 [Edit11]=-1 [Edit12]=0
)
activate "$form" || fail "cannot activate the window"
for field in Edit1 Edit2 Edit3 Edit4 Edit5 Edit6 Edit10 Edit11 Edit12; do
    click_control "$field"
    xdotool key ctrl+a
    xdotool type --delay 10 -- "${input[$field]}"
done
click_control Button_run

declare -A expected=(
    [Edit7]=0.333333333333333 [Edit8]=0.666666666666667 [Edit9]=0.666666666666667
    [Edit13]=2.23606797749979
)
for field in Edit7 Edit8 Edit9 Edit13; do
    click_control "$field"
    copy_focused_text || fail "nothing copied from $field"
    [ "$copied" = "${expected[$field]}" ] || fail "$field shows '$copied', expected '${expected[$field]}'"
    echo "$field = $copied"
done

# The typed inputs are what the program computed from.
for field in Edit11 Edit6; do
    click_control "$field"
    copy_focused_text || fail "nothing copied from $field"
    [ "$copied" = "${input[$field]}" ] || fail "$field holds '$copied', expected '${input[$field]}'"
done

import -window root "$out/dircos_window.png" || fail "no screenshot"

# Closing the window through the window manager ends the program.
activate "$form" || fail "cannot activate the window"
xdotool key alt+F4
wait_ended "$app_pid" || fail "dircos did not end when its window was closed"
wait "$app_pid"
status=$?
app_pid=
[ "$status" -eq 0 ] || fail "dircos ended with status $status"
echo "PASS: dircos window, screenshot $out/dircos_window.png"
