#!/usr/bin/env bash
# Starting the program where no display can be reached ends it with one plain
# line on standard error and status 1: no plugin report, no abort, no core
# dump, nothing on standard output.
#   no_display.sh PROGRAM
set -u
program=$1
expected="$(basename "$program"): Okno nelze otevřít, není dostupný žádný displej."
status=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for display in unset :3917; do
    if [ "$display" = unset ]; then
        env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u QT_DEBUG_PLUGINS \
            timeout 30 "$program" >"$work/out" 2>"$work/err"
    else
        env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u QT_DEBUG_PLUGINS DISPLAY=$display \
            timeout 30 "$program" >"$work/out" 2>"$work/err"
    fi
    rc=$?
    if [ "$rc" -ne 1 ]; then
        echo "DISPLAY $display: exit status $rc, expected 1"; status=1
    fi
    if [ "$(cat "$work/err")" != "$expected" ] || [ "$(wc -l <"$work/err")" -ne 1 ]; then
        echo "DISPLAY $display: standard error is not the one line \"$expected\":"
        cat "$work/err"; status=1
    fi
    if [ -s "$work/out" ]; then
        echo "DISPLAY $display: standard output not empty:"; cat "$work/out"; status=1
    fi
done
exit $status
