# The accessibility bus for a real-window script, sourced after driver_lib.sh
# by a script that takes PROGRAM BUILD_FOLDER: a private session bus is
# started, the script runs again inside it, and the accessibility bus is
# turned on as a screen reader turns it on. Exits 77 (skipped) where the
# session bus, AT-SPI or python3-dbus is not installed. Then
#   atspi dump NAME     the program's tree (atspi_tree.py)
#   click_named WID TITLE NAME
#                       clicks the control of that accessible name in the
#                       window WID of that title, at its centre as AT-SPI
#                       places it, once it is shown (click of driver_lib.sh)
#   press_named TITLE NAME
#                       presses the button of that name in the window of that
#                       title over AT-SPI, as a screen reader's user does: for
#                       a button a small screen has scrolled out of sight
atspi_python=/usr/bin/python3
[ -x "$atspi_python" ] || atspi_python=$(command -v python3)
atspi_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# Bounded (driver_lib.sh): a call to a program that hangs must not hang the test.
atspi() { bounded "$atspi_python" "$atspi_here/atspi_tree.py" "$@"; }

# Call as: atspi_session "$0" "$@"
atspi_session() {
    local script=$1
    shift
    if [ -z "${MECHCALC_SESSION_BUS:-}" ]; then
        for tool in dbus-run-session /usr/libexec/at-spi-bus-launcher "$atspi_python"; do
            if ! command -v "$tool" >/dev/null 2>&1; then
                echo "SKIPPED: $tool is not installed (scripts/install-deps.sh installs it)"
                exit 77
            fi
        done
        if ! "$atspi_python" -c 'import dbus' 2>/dev/null; then
            echo "SKIPPED: python3-dbus is not installed (scripts/install-deps.sh installs it)"
            exit 77
        fi
        MECHCALC_SESSION_BUS=1 exec dbus-run-session -- bash "$script" "$@" \
            2>"$2/$(basename "$1")_session_bus.log"
    fi
    atspi enable || fail "cannot turn the accessibility bus on"
    atspi_program=$(basename "$1")
}

# Sets $place to "x y" of the named control; fails while it is not shown.
locate() { place=$(atspi centre "$atspi_program" "$1" "$2" 2>/dev/null) && [ -n "$place" ]; }
pressed() { atspi press "$atspi_program" "$1" "$2" 2>/dev/null; }
press_named() { wait_for "$patience" pressed "$1" "$2" || fail "cannot press \"$2\" in \"$1\""; }
click_named() {
    wait_for "$patience" locate "$2" "$3" || fail "no control \"$3\" shown in \"$2\""
    # shellcheck disable=SC2086 # "x y" splits into two arguments
    click "$1" $place
}
