#!/usr/bin/env bash
# The real cogcalc on a disk that stops answering (the FUSE file system of
# tests/common/files/stalling_fs.py, which waits in open, create and write
# while a flag file exists): "Načti souřadnice ze souboru" waits on the
# stalled open of vstup.dat; after 2 s the window "Čeká se na soubor" names
# the file and offers "Zrušit"; the open stays stuck, so the window then
# says that the call cannot be interrupted and offers "Ukončit program",
# which takes the program's windows away at once. The process ends with
# status 0 once the disk answers. As root with /dev/fuse and python3-fuse,
# else skipped. Leaves cogcalc_stalled.png and cogcalc_stalled_stuck.png.
#   stalled_disk.sh COGCALC_BINARY BUILD_FOLDER
set -u

program=$(realpath "$1")
out=$(realpath "$2")
log="$out/cogcalc_stalled.log"

here=$(cd "$(dirname "$0")" && pwd)
. "$here/driver_lib.sh"
. "$here/atspi_lib.sh"
atspi_session "$0" "$@"

skip() {
    echo "SKIPPED: $*"
    exit 77
}
[ "$(id -u)" -eq 0 ] || skip "FUSE mounts need root here"
[ -r /dev/fuse ] && [ -w /dev/fuse ] || skip "no /dev/fuse"
/usr/bin/python3 -c 'import fuse' 2>/dev/null || skip "no python3-fuse (scripts/install-deps.sh installs it)"

work=$(mktemp -d)
cleanup() {
    rm -f "$work/stall"
    stop_program
    cd /
    umount "$work/mount" 2>/dev/null
    [ -n "${fs_pid:-}" ] && wait "$fs_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
mkdir "$work/backing" "$work/mount"
printf '%s\r\n' 1 10 20 30 2 11 21 31 3 12 22 32 4 13 23 33 >"$work/backing/vstup.dat"
cp "$work/backing/vstup.dat" "$work/vstup.before"
STALL_BACKING="$work/backing" STALL_FLAG="$work/stall" \
    /usr/bin/python3 "$here/../common/files/stalling_fs.py" "$work/mount" -f &
fs_pid=$!
mounted() { mountpoint -q "$work/mount"; }
wait_for 10 mounted || fail "the FUSE file system was not mounted"

cd "$work/mount" || fail "cannot enter the mount"
"$program" >"$log" 2>&1 &
app_pid=$!
wait_window 'Vermala 2\.0' || fail "the window \"Vermala 2.0\" did not appear"
form1=$wid
activate "$form1" || fail "cannot activate the window"
measurement='Vermala 2.0'
wait_for "$patience" locate "$measurement" 'Načti souřadnice ze souboru' ||
    fail "no load button shown"

touch "$work/stall"
clicked=$(date +%s%N)
click_named "$form1" "$measurement" 'Načti souřadnice ze souboru'
wait_for 20 find_window 'Čeká se na soubor' || fail "no waiting window within 20 s"
shown=$(date +%s%N)
after=$(((shown - clicked) / 1000000))
[ "$after" -ge 1900 ] || fail "the waiting window came after $after ms, before 2 s"
wait_for "$patience" locate 'Čeká se na soubor' 'Zrušit' || fail "the waiting window shows no Zrušit"
import -window root "$out/cogcalc_stalled.png" || fail "no screenshot"

# Pressed over AT-SPI, as a screen reader's user does: AT-SPI places the
# controls of a window that has an owner relative to the owner.
press_named 'Čeká se na soubor' 'Zrušit'
stuck_said() { locate 'Čeká se na soubor' 'Ukončit program'; }
wait_for "$patience" stuck_said
said=$?
import -window root "$out/cogcalc_stalled_stuck.png" || fail "no screenshot"
[ "$said" -eq 0 ] || fail "the stuck open was not said: $(atspi dump "$atspi_program" 2>&1 | grep -i -A3 'Čeká' | head -20)"

press_named 'Čeká se na soubor' 'Ukončit program'
wait_for 10 window_gone 'Vermala 2\.0' || fail "the windows stayed while the call was stuck"
kill -0 "$app_pid" 2>/dev/null || echo "note: the process ended before the disk answered"

rm -f "$work/stall"
wait_ended "$app_pid" || fail "the program did not end once the disk answered"
wait "$app_pid"
status=$?
app_pid=
[ "$status" -eq 0 ] || fail "the program ended with status $status"
cmp -s "$work/backing/vstup.dat" "$work/vstup.before" || fail "vstup.dat changed"
echo "PASS: waited $after ms for the window; Zrušit, then Ukončit program, ended the program"
