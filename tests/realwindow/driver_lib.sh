# What the real-window scripts share; sourced after they set $log, the file
# that takes the program's output (may be left unset).
#
# On a loaded machine a program can take seconds to map a window or to handle
# a key, so nothing here sleeps a fixed time: every step waits for something
# the X server, the clipboard or the file system shows, for up to $patience
# seconds. A passing run waits only as long as the program needs.

patience=${MECHCALC_X_PATIENCE:-60}

fail() {
    echo "FAIL: $*"
    [ -s "${log:-}" ] && { echo "program output:"; cat "$log"; }
    exit 1
}

# Runs a command until it succeeds, for up to $1 seconds of wall time (not a
# count of tries: under load one try can take longer than the pause). A tool
# that can block on another process (the clipboard's owner, the accessibility
# bus) is run through `bounded`, so that one try cannot outlast the wait.
wait_for() {
    local end=$((SECONDS + $1))
    shift
    while :; do
        "$@" && return 0
        [ "$SECONDS" -ge "$end" ] && return 1
        sleep 0.1
    done
}

# Runs a command for at most $patience seconds, then ends it.
bounded() { timeout --kill-after=5 "$patience" "$@"; }

# Windows, by a title matched whole (an extended regular expression).
# find_window sets $wid to the first visible one.
find_window() {
    wid=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1)
    [ -n "$wid" ]
}
window_gone() { ! xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
# Waits for the window and sets $wid.
wait_window() { wait_for "$patience" find_window "$1"; }
wait_window_gone() { wait_for "$patience" window_gone "$1"; }

# The window manager's view of a window: active (it has the keyboard) and
# maximised both ways.
is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
wait_active() { wait_for "$patience" is_active "$1"; }
# Both atoms, in whichever order the window manager lists them.
is_maximised() {
    local state
    state=$(xprop -id "$1" _NET_WM_STATE 2>/dev/null)
    grep -q _NET_WM_STATE_MAXIMIZED_VERT <<<"$state" && grep -q _NET_WM_STATE_MAXIMIZED_HORZ <<<"$state"
}
is_not_maximised() { ! xprop -id "$1" _NET_WM_STATE 2>/dev/null | grep -q MAXIMIZED; }

# Clicks the point (x, y) of a window's client area.
click() { xdotool mousemove --sync --window "$1" "$2" "$3" click 1; }

# Activates a window and waits until the window manager reports it active,
# so that the keys sent next reach it.
activate() { xdotool windowactivate "$1" 2>/dev/null; wait_active "$1"; }

# Processes: ended, and a file that exists and holds something.
process_ended() { ! kill -0 "$1" 2>/dev/null; }
# Ends the program under test ($app_pid) if it still runs; for clean-ups.
stop_program() {
    if [ -n "${app_pid:-}" ] && kill -0 "$app_pid" 2>/dev/null; then
        kill "$app_pid" 2>/dev/null
        wait "$app_pid" 2>/dev/null
    fi
}
wait_ended() { wait_for "$patience" process_ended "$1"; }
file_written() { [ -s "$1" ]; }

# The clipboard. A sentinel put there before each copy means that a read
# never returns a stale value: a copy is complete when the sentinel is gone.
clipboard_sentinel="-- nothing copied --"
clipboard_is() { [ "$(bounded xclip -o -selection clipboard 2>/dev/null)" = "$1" ]; }
clipboard_changed() {
    copied=$(bounded xclip -o -selection clipboard 2>/dev/null) && [ "$copied" != "$clipboard_sentinel" ]
}
# Puts the sentinel on the clipboard, served by a background xclip whose
# process id is $clip_pid (the caller's clean-up may end it).
reset_clipboard() {
    [ -n "${clip_pid:-}" ] && kill "$clip_pid" 2>/dev/null && wait "$clip_pid" 2>/dev/null
    printf '%s' "$clipboard_sentinel" | xclip -quiet -selection clipboard >/dev/null 2>&1 &
    clip_pid=$!
    wait_for "$patience" clipboard_is "$clipboard_sentinel"
}
# Copies the whole text of the focused field (ctrl+a ctrl+c) and sets
# $copied to it; fails if nothing arrives within $patience seconds.
copy_focused_text() {
    copied=
    reset_clipboard || return 1
    xdotool key --clearmodifiers ctrl+a ctrl+c
    wait_for "$patience" clipboard_changed
}
