#!/usr/bin/env bash
# cogcalc-cli on the sample measurement: the coordinate file and the table
# hold the same five suspensions, so both give the same report, with the
# block's centre, and succeed. Its lines meet exactly, so the analysis says
# so and reads cleanly: no rounding noise written out to its last digit.
#   sample_on_command_line.sh COGCALC_CLI EXAMPLES_FOLDER
set -u
cli=$1
examples=$2
. "$(dirname "$0")/../common/counted_failures.sh"

from_file=$("$cli" "$examples/vstup.dat" 2>&1)
status=$?
[ "$status" -eq 0 ] || fail "vstup.dat: exit status $status"
from_table=$("$cli" "$examples/zaveseni.txt" 2>&1)
status=$?
[ "$status" -eq 0 ] || fail "zaveseni.txt: exit status $status"

grep -qx 'T = (200; 150; 100)' <<<"$from_file" || fail "vstup.dat does not give T = (200; 150; 100):
$from_file"
grep -qxF 'Těžiště MNČ c: x = 200 mm, U = 0 mm (k = 2.36; 95 %)' <<<"$from_table" ||
    fail "the analysis does not give x = 200 mm, U = 0 mm:
$from_table"
grep -qxF '  Přímky se protínají v jednom bodě v mezích zaokrouhlení čísel: jejich rozptyl nic neříká, nejistoty z něj vycházejí 0 a hodnoty jsou uvedeny nejvýše na 10 platných číslic.' <<<"$from_table" ||
    fail "the analysis does not say that the lines meet within rounding"
if grep -n '0000000000' <<<"$from_table"; then
    fail "rounding noise written out in full"
fi
if [ "$from_file" != "$from_table" ]; then
    fail "the table and the coordinate file give different reports:"
    diff <(echo "$from_file") <(echo "$from_table")
fi

finish "both sample files give the block's centre"
