#!/usr/bin/env bash
# cogcalc.exe under Wine on the session's X server, driven as an operator
# drives it, and the Linux cogcalc driven the same way: "5" in the selector,
# "Načti souřadnice ze souboru" loads the example vstup.dat from the current
# folder, "Spočítej polohu těžiště" computes, "Ulož výsledky..." and
# "Uložit!" write log.dat. The Windows log must be byte for byte the Linux
# one, and hold the block's centre. Leaves the screenshot
# cogcalc_wine_window.png (the computed window) in the build folder. Exits
# 77 (skipped) without the Linux program or the X tools.
#   cogcalc_wine_window.sh LINUX_COGCALC WINE_RUN COGCALC_EXE EXAMPLES BUILD_FOLDER
set -u
linux=$1
runner=$2
windows=$3
examples=$4
out=$5
for tool in xdotool import; do
    command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed"; exit 77; }
done
[ -n "${DISPLAY:-}" ] || { echo "SKIPPED: no X server (tests/realwindow/x_session.sh gives one)"; exit 77; }
[ -x "$linux" ] || { echo "SKIPPED: no Linux cogcalc at $linux"; exit 77; }

work=$(mktemp -d)
log="$work/program.log"
. "$(dirname "$0")/../realwindow/driver_lib.sh"
cleanup() {
    stop_program
    rm -rf "$work"
}
trap cleanup EXIT

# Client-area positions (96 dpi layout) at the centre of each control.
declare -A at=([ComboBox1]="232 26" [Button1]="864 516" [Button2]="156 60"
    [buttonuloz]="864 572" [Form2.Button1]="156 264")
# shellcheck disable=SC2086 # "x y" splits into two arguments
click() { xdotool mousemove --sync --window "$1" ${at[$2]} click 1; }

# Runs one program in its own folder holding the example; leaves log.dat
# there. $screenshot, when set, takes the computed window.
drive() { # FOLDER PROGRAM...
    local folder=$1
    shift
    mkdir -p "$folder"
    cp "$examples/vstup.dat" "$folder/"
    (cd "$folder" && exec "$@" >"$log" 2>&1) &
    app_pid=$!
    wait_window 'Vermala 2\.0' || fail "$*: the window \"Vermala 2.0\" did not appear"
    local form1=$wid
    activate "$form1" || fail "$*: cannot activate the window"
    sleep 1
    # The selector takes the keyboard without its list open: "5" is the
    # sixth item after the first.
    click "$form1" ComboBox1
    xdotool key Escape
    xdotool key Down Down Down Down Down Down
    click "$form1" Button1
    click "$form1" Button2
    local form2=
    for _ in 1 2 3; do
        click "$form1" buttonuloz
        if wait_for 20 find_window 'Uložit výsledky\.\.\.'; then
            form2=$wid
            break
        fi
    done
    [ -n "$form2" ] || fail "$*: \"Ulož výsledky...\" did not show the save window"
    if [ -n "${screenshot:-}" ]; then
        sleep 0.5
        import -window root "$screenshot" || fail "no screenshot"
    fi
    activate "$form2" || fail "$*: cannot activate the save window"
    click "$form2" Form2.Button1
    wait_for "$patience" file_written "$folder/log.dat" || fail "$*: no log.dat"
    sleep 0.5
    stop_program
    app_pid=
}

screenshot= drive "$work/linux" "$linux"
screenshot="$out/cogcalc_wine_window.png" drive "$work/windows" "$runner" "$windows"

grep -q 'T = (200; 150; 100)' "$work/windows/log.dat" \
    || fail "the Windows log lacks the centre:
$(od -c "$work/windows/log.dat" | head -20)"
if ! cmp "$work/linux/log.dat" "$work/windows/log.dat"; then
    diff <(od -c "$work/linux/log.dat") <(od -c "$work/windows/log.dat") | head -20
    fail "the Windows log differs from the Linux log"
fi
echo "PASS: the Windows window computes the example and saves the Linux log, byte for byte ($(wc -c <"$work/linux/log.dat") bytes)"
