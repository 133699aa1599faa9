#!/usr/bin/env bash
# Starting the program where no display can be reached ends it with the
# toolkit's message and status 1, not with an abort and a core dump.
#   no_display.sh PROGRAM
set -u
program=$1
status=0
for display in unset :3917; do
    if [ "$display" = unset ]; then
        out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 30 "$program" 2>&1)
    else
        out=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=$display timeout 30 "$program" 2>&1)
    fi
    rc=$?
    if [ "$rc" -ne 1 ]; then
        echo "DISPLAY $display: exit status $rc, expected 1"; status=1
    fi
    if ! grep -q "could not connect to display" <<<"$out"; then
        echo "DISPLAY $display: no display message in:"; echo "$out"; status=1
    fi
done
exit $status
