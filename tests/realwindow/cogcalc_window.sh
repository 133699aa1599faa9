#!/usr/bin/env bash
# Drives the real cogcalc windows in the X session of x_session.sh, the way
# an operator does: the maximised "Vermala 2.0" window gets the
# two-suspension example through X key events, the suspension count is picked
# in the selector, the compute button and "Ulož výsledky..." are clicked, and
# "Uložit!" in the save window writes log.dat into the program's current
# directory, which is compared byte for byte with the expected log; then
# "Analýza a 3D pohled..." opens the analysis window, whose numbers are
# copied. Leaves the screenshots cogcalc_window.png and cogcalc_analysis.png
# in the build folder.
#   cogcalc_window.sh COGCALC_BINARY BUILD_FOLDER
set -u

program=$(realpath "$1")
out=$(realpath "$2")
log="$out/cogcalc_window.log"

here=$(cd "$(dirname "$0")" && pwd)
. "$here/driver_lib.sh"
. "$here/atspi_lib.sh"
atspi_session "$0" "$@"
work=$(mktemp -d)

cleanup() {
    stop_program
    rm -rf "$work"
}
trap cleanup EXIT

# The two-suspension example with every section ticked: the 10 lines of the
# coordinates it was computed from, then the 34 of the results; the Czech
# letters of the headers are single Windows-1250 bytes.
stars='*************************************'
{
    printf '%s\r\n' "$stars"
    printf '    Sou\xf8adnice bod\xf9 p\xf8\xedmek zav\xec\x9aen\xed\r\n'
    printf '%s\r\n' "$stars" '' 'Zaveseni 1, bod 1 = (0; 0; 0)' 'Zaveseni 1, bod 2 = (0; 0; 1)' \
        'Zaveseni 2, bod 1 = (0; 4; 0)' 'Zaveseni 2, bod 2 = (1; 4; 0)' '' ''
    printf '%s\r\n' "$stars"
    printf '    Vypo\xe8\xedtan\xe1 poloha t\xec\x9ei\x9at\xec\r\n'
    printf '%s\r\n' "$stars" '' 'T = (0; 2; 0)' '' ''
    printf '%s\r\n' "$stars"
    printf '    Poloha d\xedl\xe8\xedch t\xec\x9ei\x9a\x9d\r\n'
    printf '%s\r\n' "$stars" '' 'T(1:2) = (0; 2; 0)' '' '' ''
    printf '%s\r\n' "$stars"
    printf '    Odchylky d\xedl\xe8\xedch t\xec\x9ei\x9a\x9d\r\n'
    printf '%s\r\n' "$stars" '' 'Odchylka teziste 1:2 =  0' '' '' ''
    printf '%s\r\n' "$stars"
    printf '    Odchylky p\xf8\xedmek zav\xec\x9aen\xed\r\n'
    printf '%s\r\n' "$stars" '' 'Odchylka primky 1: 2' 'Odchylka primky 2: 2' '' '' \
        'Prumer: 2' '' ''
} >"$work/expected.log"
[ "$(grep -c $'\r$' "$work/expected.log")" -eq 44 ] || fail "the expected log is not 44 lines"

cd "$work" || fail "cannot enter $work"
mkdir run && cd run || fail "cannot make the run folder"
"$program" >"$log" 2>&1 &
app_pid=$!

wait_window 'Vermala 2\.0' || fail "the window \"Vermala 2.0\" did not appear"
form1=$wid
wait_for "$patience" is_maximised "$form1" || fail "not maximised: $(xprop -id "$form1" _NET_WM_STATE)"
activate "$form1" || fail "cannot activate the window"

# Controls are found by the names a screen reader reads, where AT-SPI
# places them.
measurement='Vermala 2.0'
# The two-suspension example, Edit1 to Edit12 in tab order; the rows of
# suspension 3 are hidden, so Tab after Edit12 reaches the selector.
click_named "$form1" "$measurement" 'Zavěšení 1, bod č. 1, x'
for value in 0 0 0 0 0 1 0 4 0 1 4 0; do
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 15 "$value"
    xdotool key Tab
done
# In the selector the arrow key steps through the items: the two blank ones,
# then "2".
xdotool key Down Down Down

click_named "$form1" "$measurement" 'Spočítej polohu těžiště'
# The computation reveals "Ulož výsledky...", which shows the save window
# (a click while it is already shown leaves it as it is).
form2=
for _ in 1 2 3; do
    click_named "$form1" "$measurement" 'Ulož výsledky...'
    if wait_for 20 find_window 'Uložit výsledky\.\.\.'; then
        form2=$wid
        break
    fi
done
[ -n "$form2" ] || fail "\"Ulož výsledky...\" did not show the save window"

# The save window's frame: 512 x 339 at 239, 208.
outer_geometry() {
    local extents left right top bottom X Y W H
    extents=$(xprop -id "$form2" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ' ')
    [ -n "$extents" ] || return 1
    IFS=, read -r left right top bottom <<<"$extents"
    read -r X Y W H < <(xwininfo -id "$form2" | awk -F: '/Absolute upper-left X/ {x=$2}
        /Absolute upper-left Y/ {y=$2} /^ *Width/ {w=$2} /^ *Height/ {h=$2} END {print x, y, w, h}')
    geometry="$((W + left + right))x$((H + top + bottom))+$((X - left))+$((Y - top))"
    [ "$geometry" = "512x339+239+208" ]
}
wait_for "$patience" outer_geometry || fail "save window frame ${geometry:-unknown}, expected 512x339+239+208"

# Owned by the measurement window, the save window stays above it when the
# maximised window is clicked.
xprop -id "$form2" WM_TRANSIENT_FOR | grep -qi "$(printf '0x%x' "$form1")" \
    || fail "the save window is not owned by the measurement window: $(xprop -id "$form2" WM_TRANSIENT_FOR)"
xdotool mousemove --sync --window "$form1" 300 650 click 1
above() {
    local stacking
    stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //' | tr -d ' ' | tr , '\n')
    [ "$(grep -n -i -x "$(printf '0x%x' "$form2")" <<<"$stacking" | cut -d: -f1)" -gt \
      "$(grep -n -i -x "$(printf '0x%x' "$form1")" <<<"$stacking" | cut -d: -f1)" ]
}
# The window manager raises what it activates before it reports it active.
wait_active "$form1" || fail "the click did not activate the measurement window"
above || fail "the save window went behind the measurement window: $(xprop -root _NET_CLIENT_LIST_STACKING)"

# Laid out and named: what the screenshot shows is complete.
wait_for "$patience" locate 'Uložit výsledky...' 'Uložit!' || fail "the save window shows no \"Uložit!\""
import -window root "$out/cogcalc_window.png" || fail "no screenshot"

activate "$form2" || fail "cannot activate the save window"
click_named "$form2" 'Uložit výsledky...' 'Uložit!'
hidden() { ! xdotool search --onlyvisible --name '^Uložit výsledky\.\.\.$' >/dev/null 2>&1; }
wait_for "$patience" hidden || fail "the save window stayed open after \"Uložit!\""
[ -f log.dat ] || fail "no log.dat in the current directory"
[ -f temp.tmp ] || fail "no temp.tmp beside log.dat"
if ! cmp -s log.dat "$work/expected.log"; then
    echo "log.dat as written:"
    od -c log.dat | head -40
    fail "log.dat differs from the expected log"
fi
# "Analýza a 3D pohled..." shows the analysis window of the computed
# measurement, owned by the measurement window; its "Kopírovat" puts the
# numbers on the clipboard as a table. Leaves cogcalc_analysis.png.
activate "$form1" || fail "cannot activate the measurement window"
# A click the loaded program has not yet seen is not lost, but one made
# while the window was still settling can be: the button is clicked again
# every 10 seconds until the window shows (a second click shows the same
# window), for up to $patience seconds in all.
form3=
analysis_end=$((SECONDS + patience))
while [ -z "$form3" ] && [ "$SECONDS" -lt "$analysis_end" ]; do
    click_named "$form1" "$measurement" 'Analýza a 3D pohled...'
    if wait_for 10 find_window 'Analýza měření'; then
        form3=$wid
    fi
done
[ -n "$form3" ] || fail "\"Analýza a 3D pohled...\" did not show the analysis window"
xprop -id "$form3" WM_TRANSIENT_FOR | grep -qi "$(printf '0x%x' "$form1")" \
    || fail "the analysis window is not owned by the measurement window"
wait_for "$patience" locate 'Analýza měření' 'Kopírovat' || fail "the analysis window shows no \"Kopírovat\""
import -window root "$out/cogcalc_analysis.png" || fail "no screenshot of the analysis window"
activate "$form3" || fail "cannot activate the analysis window"
# A screen reader reads the description fields and the line check boxes
# under their captions, each on its tab.
shown_on_tab() {
    local tab=$1
    shift
    [ -z "$tab" ] || press_named 'Analýza měření' "$tab"
    for name in "$@"; do
        wait_for "$patience" locate 'Analýza měření' "$name" || fail "the analysis window has no \"$name\""
    done
}
shown_on_tab '' 'Jednotka'
shown_on_tab 'Přímky' 'Použít přímku 1' 'Použít přímku 2'
shown_on_tab 'Popis měření' 'Objekt' 'Číslo zakázky' 'Měřil' 'Přístroj' 'Teplota [°C]' 'Poznámka'
click_named "$form3" 'Analýza měření' 'Kopírovat'
copied() { table=$(bounded xclip -o -selection clipboard 2>/dev/null) && grep -q $'^2\tano\t' <<<"$table"; }
wait_for "$patience" copied || fail "\"Kopírovat\" put no table on the clipboard: ${table:-nothing}"
# Two lines: one degree of freedom; the centre is the midpoint (0; 2; 0).
grep -qx $'Stupně volnosti\t1\t' <<<"$table" || fail "no degrees of freedom in: $table"
IFS=$'\t' read -r name x y z unit < <(grep '^Těžiště MNČ' <<<"$table")
awk -v x="$x" -v y="$y" -v z="$z" 'BEGIN { exit !(x * x < 1e-20 && (y - 2) ^ 2 < 1e-20 && z * z < 1e-20) }' \
    || fail "the least-squares centre is not (0; 2; 0): $name $x $y $z"
# Escape closes the analysis window, and only it.
activate "$form3" || fail "cannot activate the analysis window"
xdotool key Escape
wait_window_gone 'Analýza měření' || fail "Escape did not close the analysis window"
kill -0 "$app_pid" 2>/dev/null || fail "the program ended"
echo "PASS: cogcalc windows, log.dat as expected, screenshots $out/cogcalc_window.png, $out/cogcalc_analysis.png"
