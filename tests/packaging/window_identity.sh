#!/usr/bin/env bash
# In the X session of tests/realwindow/x_session.sh: the program's window
# carries the icon (in the sizes title and task bars use) and the window
# class that the program's desktop entry names, so the task bar shows the
# window under its menu entry.
#   window_identity.sh PROGRAM DESKTOP_ENTRY
set -u
program=$1
entry=$2
log=$(mktemp)
. "$(dirname "$0")/../realwindow/driver_lib.sh"

"$program" >"$log" 2>&1 &
app_pid=$!
cleanup() {
    kill "$app_pid" 2>/dev/null
    wait 2>/dev/null
    rm -f "$log"
}
trap cleanup EXIT

# Under load the window can map well before the program has set its icon,
# so both are waited for.
program_window() {
    wid=$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | head -n1)
    [ -n "$wid" ]
}
wait_for "$patience" program_window || fail "no window of $program appeared"
has_icon() { xprop -id "$wid" _NET_WM_ICON 2>/dev/null | grep -q 'Icon ('; }
wait_for "$patience" has_icon

failures=0
wm_class=$(xprop -id "$wid" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = //p')
wanted=$(awk 'index($0, "StartupWMClass=") == 1 { print substr($0, 16); exit }' "$entry")
case "$wm_class" in
*", \"$wanted\"") ;;
*) echo "FAIL: window class $wm_class, the desktop entry names \"$wanted\""; failures=1 ;;
esac

sizes=$(xprop -id "$wid" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')
for size in 16 32 48; do
    case "$sizes" in
    *"Icon ($size x $size)"*) ;;
    *) echo "FAIL: the window icon has no ${size} x ${size} image (it has: ${sizes:-none})"; failures=1 ;;
    esac
done

[ "$failures" -eq 0 ] && echo "PASS: $(basename "$program") shows its icon and the class $wanted"
exit "$failures"
