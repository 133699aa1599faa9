#!/usr/bin/env bash
# cogcalc-cli.exe under Wine against the Linux cogcalc-cli on the examples:
# the same JSON (texts byte for byte, numbers to 1e-12), the same bytes of
# the text report, a file name with Czech letters taken whole from the
# command line, and "\n" line ends (binary output). Exits 77 (skipped)
# without the Linux program.
#   cli_same_as_linux.sh LINUX_CLI WINE_RUN WINDOWS_CLI EXAMPLES_FOLDER
set -u
linux=$1
runner=$2
windows=$3
examples=$4
here=$(dirname "$0")
. "$here/../common/counted_failures.sh"
if [ ! -x "$linux" ]; then
    echo "SKIPPED: no Linux cogcalc-cli at $linux"
    exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$examples/zaveseni.txt" "$work/Zavěšení č. 1.txt"
cp "$examples/vstup.dat" "$work/vstup.dat"

compare() { # NAME ARGS...
    local name=$1
    shift
    "$linux" "$@" >"$work/$name.linux" 2>"$work/$name.linux.err"
    local linux_status=$?
    "$runner" "$windows" "$@" >"$work/$name.windows" 2>"$work/$name.windows.err"
    local windows_status=$?
    [ "$linux_status" -eq "$windows_status" ] \
        || fail "$name: exit status $windows_status on Windows, $linux_status on Linux: $(cat "$work/$name.windows.err")"
    grep -q $'\r' "$work/$name.windows" && fail "$name: the Windows output has CR bytes"
    cmp -s "$work/$name.linux.err" "$work/$name.windows.err" \
        || fail "$name: the messages differ: $(cat "$work/$name.windows.err")"
}

compare json_table --json "$work/Zavěšení č. 1.txt"
python3 "$here/same_json.py" "$work/json_table.linux" "$work/json_table.windows" \
    || fail "the JSON of the table differs"
compare json_file --json --count 5 "$work/vstup.dat"
python3 "$here/same_json.py" "$work/json_file.linux" "$work/json_file.windows" \
    || fail "the JSON of the coordinate file differs"
grep -q '"centre": "T = (200; 150; 100)"' "$work/json_table.windows" \
    || fail "no centre (200; 150; 100) in $(head -c 400 "$work/json_table.windows")"
compare text "$work/Zavěšení č. 1.txt"
cmp -s "$work/text.linux" "$work/text.windows" || fail "the text reports differ:
$(diff "$work/text.linux" "$work/text.windows" | head)"
compare missing "$work/Žádný soubor.txt"
[ -s "$work/missing.windows.err" ] || fail "no message for a missing file"
compare version --version
cmp -s "$work/version.linux" "$work/version.windows" || fail "--version differs"

finish "cogcalc-cli.exe gives the Linux program's JSON and texts"
