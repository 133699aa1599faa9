#!/usr/bin/env bash
# A measurement saved whole and opened again in the real windows, in the X
# session of x_session.sh: the sample measurement is loaded and computed,
# the analysis window gets σ, a unit, a line left out and a description
# through X events, "Uložit měření..." saves it through the real file
# dialog; everything is changed (and saved, to show it changed), then
# "Otevřít měření..." opens the first file, and a save of what the windows
# now hold gives the first file byte for byte. Leaves the screenshot
# cogcalc_measurement_file.png in the build folder.
#   measurement_file.sh COGCALC_BINARY BUILD_FOLDER
set -u

program=$(realpath "$1")
out=$(realpath "$2")
log="$out/cogcalc_measurement_file.log"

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

cp "$here/../../examples/vstup.dat" "$work/vstup.dat" || fail "no sample measurement"
cd "$work" || fail "cannot enter $work"
"$program" >"$log" 2>&1 &
app_pid=$!

measurement='Vermala 2.0'
analysis='Analýza měření'
wait_window 'Vermala 2\.0' || fail "the measurement window did not appear"
form1=$wid
activate "$form1" || fail "cannot activate the measurement window"
# From "zvolte..." the arrow key steps through the two blank items to "5".
click_named "$form1" "$measurement" 'Počet naměřených zavěšení'
xdotool key Down Down Down Down Down Down
wait_for "$patience" locate "$measurement" 'Zavěšení 5, bod č. 2, z' || fail "suspension 5 is not shown"
click_named "$form1" "$measurement" 'Načti souřadnice ze souboru'
click_named "$form1" "$measurement" 'Spočítej polohu těžiště'
form3=
analysis_end=$((SECONDS + patience))
while [ -z "$form3" ] && [ "$SECONDS" -lt "$analysis_end" ]; do
    click_named "$form1" "$measurement" 'Analýza a 3D pohled...'
    if wait_for 10 find_window "$analysis"; then
        form3=$wid
    fi
done
[ -n "$form3" ] || fail "\"Analýza a 3D pohled...\" did not show the analysis window"
activate "$form3" || fail "cannot activate the analysis window"

# Replaces the text of the input of that accessible name over AT-SPI, as a
# screen reader's user does: the panel may have scrolled it out of sight.
texted() { atspi settext "$atspi_program" "$analysis" "$1" "$2" 2>/dev/null; }
type_into() { wait_for "$patience" texted "$1" "$2" || fail "cannot type into \"$1\""; }
# Clicks the button, types the full path into the file dialog of that title
# and confirms it.
through_dialog() {
    click_named "$form3" "$analysis" "$1"
    wait_window "$2" || fail "\"$1\" showed no dialog \"$2\""
    local dialog=$wid
    activate "$dialog" || fail "cannot activate the dialog \"$2\""
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 15 "$3"
    xdotool key Return
    wait_window_gone "$2" || fail "the dialog \"$2\" stayed open"
    activate "$form3" || fail "cannot activate the analysis window again"
}
save_to() {
    through_dialog 'Uložit měření...' 'Uložit měření' "$1"
    wait_for "$patience" file_written "$1" || fail "\"Uložit měření...\" wrote no $1"
}

type_into 'Nejistota měření bodu σ' 0.05
type_into 'Jednotka' cm
press_named "$analysis" 'Přímky'
press_named "$analysis" 'Použít přímku 3'
press_named "$analysis" 'Popis měření'
type_into 'Objekt' 'Rám 7'
type_into 'Zákazník' 'Vagónka'
type_into 'Číslo protokolu' 'P-17'
type_into 'Poznámka' 'bez nákladu'
save_to "$work/mereni.dat"
section=$(iconv -f CP1250 -t UTF-8 "$work/mereni.dat" | tr -d '\r' | tail -n +41)
for line in 'pocet=5' 'sigma=0.05' 'jednotka=cm' 'primky=1 2 4 5' 'objekt=Rám 7' \
    'zakaznik=Vagónka' 'protokol=P-17' 'poznamka=bez nákladu'; do
    grep -qxF "$line" <<<"$section" || fail "the saved measurement has no \"$line\": $section"
done

press_named "$analysis" 'Výsledky'
type_into 'Nejistota měření bodu σ' 0.2
type_into 'Jednotka' mm
press_named "$analysis" 'Přímky'
press_named "$analysis" 'Použít přímku 3'
press_named "$analysis" 'Popis měření'
type_into 'Objekt' 'jiný'
type_into 'Zákazník' ''
type_into 'Číslo protokolu' 'P-18'
type_into 'Poznámka' ''
save_to "$work/zmeneno.dat"
cmp -s "$work/mereni.dat" "$work/zmeneno.dat" && fail "the changes did not change the measurement"

through_dialog 'Otevřít měření...' 'Otevřít měření' "$work/mereni.dat"
save_to "$work/znovu.dat"
if ! cmp -s "$work/mereni.dat" "$work/znovu.dat"; then
    diff <(tr -d '\r' <"$work/mereni.dat") <(tr -d '\r' <"$work/znovu.dat")
    fail "what was opened is not what was saved"
fi
import -window root "$out/cogcalc_measurement_file.png" || fail "no screenshot"
kill -0 "$app_pid" 2>/dev/null || fail "the program ended"
echo "PASS: a measurement saved whole opens as it was saved; screenshot $out/cogcalc_measurement_file.png"
