#!/usr/bin/env bash
# Runs the fidelity dump of the reference platform and the dump of the
# platform under test (through a runner such as wine-run) on the same inputs
# and compares the files byte for byte. Exits 77 (skipped) when the
# reference program is not there.
#   same_bytes.sh REFERENCE_DUMP RUNNER DUMP
set -u
reference=$1
runner=$2
dump=$3
if [ ! -x "$reference" ]; then
    echo "SKIPPED: no reference program $reference (build the Linux build's fidelity_dump first)"
    exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$reference" "$work/reference.txt" "$work/reference" || { echo "the reference dump failed"; exit 1; }
"$runner" "$dump" "$work/tested.txt" "$work/tested" || { echo "the dump under test failed"; exit 1; }
lines=$(wc -l <"$work/reference.txt")
if ! cmp "$work/reference.txt" "$work/tested.txt"; then
    echo "the two platforms differ (first differences, reference < > tested):"
    diff "$work/reference.txt" "$work/tested.txt" | head -n 20
    exit 1
fi
echo "identical bytes: $lines lines of number texts, compute actions and log bytes"
