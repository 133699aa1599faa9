#!/usr/bin/env bash
# What a screen reader hears of the real program in the X session of
# x_session.sh: the accessibility bus is turned on as a screen reader turns
# it on, the program is started, and its tree is read over AT-SPI. Every
# input must be there with its name, at the place of its control.
# Exits 77 (skipped) where the session bus or AT-SPI is not installed.
#   accessible_names.sh PROGRAM BUILD_FOLDER
set -u

program=$1
out=$2
name=$(basename "$program")
log="$out/${name}_accessible_names.log"
here=$(cd "$(dirname "$0")" && pwd)
. "$here/driver_lib.sh"

. "$here/atspi_lib.sh"
atspi_session "$0" "$@"

trap stop_program EXIT

# Expected nodes, one per line: role|name|x|y in client-area pixels (96 dpi
# layout), or role|name|-|- where the place is not checked.
expected=$(mktemp)
case "$name" in
cogcalc)
    title='Vermala 2\.0'
    {
        for k in 1 2 3 4 5; do
            for p in 1 2; do
                top=$((40 + 80 * (k - 1) + 32 * (p - 1)))
                printf 'text|Zavěšení %d, bod č. %d, x|648|%d\n' "$k" "$p" "$top"
                printf 'text|Zavěšení %d, bod č. %d, y|752|%d\n' "$k" "$p" "$top"
                printf 'text|Zavěšení %d, bod č. %d, z|864|%d\n' "$k" "$p" "$top"
            done
        done
        echo 'text|Soubor se souřadnicemi|560|504'
        echo 'text|Počet naměřených zavěšení|-|-'
        echo 'push button|Vybrat soubor|760|504'
        echo 'push button|Načti souřadnice ze souboru|792|504'
        echo 'push button|Spočítej polohu těžiště|48|48'
    } >"$expected"
    ;;
dircos)
    title='Výpočet směrových cosinů'
    cat >"$expected" <<'LIST'
text|P1 x|24|16
text|P1 y|120|16
text|P1 z|216|16
text|P2 x|24|48
text|P2 y|120|48
text|P2 z|216|48
text|Q x|32|128
text|Q y|128|128
text|Q z|224|128
text|Cos alfa|168|200
text|Cos beta|168|232
text|Cos gamma|168|264
text|Vzdálenost bodu Q|96|312
push button|Spočítej směrové cosiny|24|96
LIST
    ;;
*) fail "no expected names for $name" ;;
esac

"$program" >"$log" 2>&1 &
app_pid=$!
wait_window "$title" || fail "the window did not appear"
form=$wid

if [ "$name" = cogcalc ]; then
    # All five suspensions shown: "5" typed into the selector.
    activate "$form" || fail "cannot activate the window"
    click_named "$form" 'Vermala 2.0' 'Počet naměřených zavěšení'
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 20 5
fi

tree=$(mktemp)
# Shown fields are placed: the tree is complete once the last one has a place.
last=$(tail -n1 "$expected" | cut -d'|' -f1,2)
registered() {
    atspi dump "$name" >"$tree" 2>/dev/null || return 1
    grep -q "^$last|[0-9]" "$tree" || return 1
    [ "$name" != cogcalc ] || grep -q '^text|Zavěšení 5, bod č. 2, z|864|' "$tree"
}
wait_for "$patience" registered || { cat "$tree"; fail "the program's tree did not appear on the accessibility bus"; }

status=0
while IFS='|' read -r role label x y; do
    if [ "$x" = - ]; then
        match=$(grep -c -F -x -e "$role|$label|" <(cut -d'|' -f1,2 "$tree" | sed 's/$/|/'))
    else
        # Within two pixels of the layout position: frames may differ.
        match=$(awk -F'|' -v r="$role" -v n="$label" -v x="$x" -v y="$y" '
            $1 == r && $2 == n && ($3 - x) ^ 2 <= 4 && ($4 - y) ^ 2 <= 4 { c++ } END { print c + 0 }' "$tree")
    fi
    if [ "$match" -ne 1 ]; then
        echo "FAIL: $role \"$label\" at $x,$y: found $match times"
        status=1
    fi
done <"$expected"
# Every input has a name.
unnamed=$(grep -c -E '^(text|combo box|push button|check box)\|\|' "$tree")
# The selector's own node carries its text; its text part carries the name.
if [ "$unnamed" -ne 0 ]; then
    echo "FAIL: $unnamed inputs without a name:"; grep -E '^(text|combo box|push button|check box)\|\|' "$tree"
    status=1
fi
# Where the layout fits (this 1280 x 1024 screen), nothing scrolls.
if grep -E '^scroll bar\|' "$tree" | grep -v -q -E '\|-1\|-1$'; then
    echo "FAIL: a scroll bar is shown though the layout fits"
    status=1
fi
if [ "$status" -ne 0 ]; then
    echo "tree as read:"; cat "$tree"
    exit 1
fi
echo "PASS: $name, $(wc -l <"$expected") names read over AT-SPI at their controls"
