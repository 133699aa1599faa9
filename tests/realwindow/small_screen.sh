#!/usr/bin/env bash
# The measurement window maximised on a screen too small for its layout, in
# the X session of x_session.sh (MECHCALC_X_SCREEN and QT_SCALE_FACTOR set
# the screen): the content scrolls instead of being cut off. The scroll bars
# shown are read over AT-SPI. (That Tab brings each control into view is
# checked by the window test, tests/cogcalc/ui/test_form1.cpp.)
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

echo "PASS: ${MECHCALC_X_SCREEN} at QT_SCALE_FACTOR=${QT_SCALE_FACTOR}: ${bars} scroll bar(s) shown"
