# The accessibility bus for a real-window script, sourced after driver_lib.sh
# by a script that takes PROGRAM BUILD_FOLDER: a private session bus is
# started, the script runs again inside it, and the accessibility bus is
# turned on as a screen reader turns it on. Exits 77 (skipped) where the
# session bus, AT-SPI or python3-dbus is not installed. Then
#   atspi dump NAME     the program's tree (atspi_tree.py)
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
}
