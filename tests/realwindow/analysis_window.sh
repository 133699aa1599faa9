#!/usr/bin/env bash
# The analysis window as a screen reader's user meets it, on the screen of
# x_session.sh (1366 x 768 at 125 % in CTest): the sample measurement of five
# suspensions loaded, computed and analysed. Read over AT-SPI: a value with
# its caption, no σ row without a σ, no value cut at the panel's edge; the
# line table's tab shows its first row; a toggle of "Použít přímku 2" over
# AT-SPI leaves the line out; a field that is no number is read as the
# message. Leaves the screenshot cogcalc_analysis_a11y.png.
#   analysis_window.sh COGCALC_BINARY BUILD_FOLDER
set -u

program=$1
out=$2
log="$out/cogcalc_analysis_a11y.log"
here=$(cd "$(dirname "$0")" && pwd)
. "$here/driver_lib.sh"
. "$here/atspi_lib.sh"
atspi_session "$0" "$@"

trap stop_program EXIT
work=$(mktemp -d)
# The sample, each coordinate moved by a few hundredths, as a real one is.
awk 'NR % 4 == 1 { print; next } { printf "%.2f\n", $1 + ((NR * 37) % 19 - 9) / 100 }' \
    "$here/../../examples/vstup.dat" >"$work/vstup.dat" || fail "no sample measurement"
cd "$work" || fail "cannot enter $work"

"$program" >"$log" 2>&1 &
app_pid=$!
wait_window 'Vermala 2\.0' || fail "the window did not appear"
form=$wid
wait_for "$patience" is_maximised "$form" || fail "not maximised"
activate "$form" || fail "cannot activate the window"
# Tab from the first field to the selector, which Tab reaches after Edit12.
for _ in $(seq 12); do xdotool key Tab; done
xdotool key Down Down Down Down Down Down
press_named 'Vermala 2.0' 'Načti souřadnice ze souboru'
press_named 'Vermala 2.0' 'Spočítej polohu těžiště'
press_named 'Vermala 2.0' 'Analýza a 3D pohled...'
wait_window 'Analýza měření' || fail "the analysis window did not appear"

tree=$(mktemp)
boxes() { atspi boxes cogcalc >"$tree" 2>/dev/null; }
has() { boxes && grep -q -E "$1" "$tree"; }

# A value is read with its caption.
wait_for "$patience" has '^label\|Těžiště MNČ c: x = [0-9.,]+ mm, U = [0-9.,]+ mm' || { cat "$tree"; fail "the centre is not read with its value"; }
# Without σ no σ row is shown.
grep -E '^label\|(Rozšířená nejistota U z σ|Test rozptylu|Společný 95% elipsoid z σ)' "$tree" |
    grep -v -E '\|-1\|-1\|-1\|-1$' && fail "a σ row is shown without σ"
# No shown value runs past the window's right edge.
width=$(awk -F'|' '$1 == "window" && $2 == "Analýza měření" { print $5 }' "$tree")
cut=$(awk -F'|' -v w="$width" '$1 == "label" && $2 ~ /: / && $3 >= 0 && $3 + $5 > w' "$tree")
[ -z "$cut" ] || fail "values cut at the window's edge ($width): $cut"

# The line table: its first row in sight, to its last column, once its tab
# is chosen.
press_named 'Analýza měření' 'Přímky'
height=$(awk -F'|' '$1 == "window" && $2 == "Analýza měření" { print $6 }' "$tree")
first_row() { has '^label\|Odlehlá přímky 1: ' && awk -F'|' -v h="$height" -v w="$width" \
    '$2 ~ /^(Reziduum \[mm\]|Odlehlá) přímky 1: / && $3 >= 0 && $4 >= 0 && $4 + $6 <= h && $3 + $5 <= w { n++ }
     END { exit n != 2 }' "$tree"; }
wait_for "$patience" first_row || { cat "$tree"; fail "the line table's first row is not in sight"; }

# The toggle action of a check box, as a screen reader's, leaves the line out.
press_named 'Analýza měření' 'Použít přímku 2'
wait_for "$patience" has 'přímky 2: .*\(vynechána\)' || { cat "$tree"; fail "the toggle left no line out"; }
import -window root "$out/cogcalc_analysis_a11y.png" || fail "no screenshot"

# A field that is no number: its message is what a reader hears. Line 2 is
# ticked again first, so every field is read.
press_named 'Analýza měření' 'Použít přímku 2'
wait_for "$patience" has 'přímky 2: [0-9]' || fail "line 2 is not back in"
activate "$form" || fail "cannot activate the measurement window"
for _ in $(seq 12); do xdotool key shift+Tab; done
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 15 '12x5'
wait_for "$patience" has '^label\|Zavěšení č\. [1-5], bod č\. [12], [xyz]: „12x5“ není číslo\|[0-9]' ||
    { cat "$tree"; fail "the field's message is not read"; }

echo "PASS: read over AT-SPI: the centre with its value, no σ row, no value cut, the line table's first row, a line left out by toggle, a field's message"
