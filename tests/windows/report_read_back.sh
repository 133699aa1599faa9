#!/usr/bin/env bash
# The report that the Windows test_report_pdf wrote under Wine, read back
# outside Wine by the Linux test_report_pdf, which takes the file from
# MECHCALC_REPORT_PDF instead of writing its own: pdftotext finds its Czech
# texts and page numbers where they belong, pdfimages no bitmap and pdffonts
# only embedded DejaVu Sans. Exits 77 (skipped) without the Linux test.
#   report_read_back.sh LINUX_TEST_REPORT_PDF REPORT_PDF
set -u
linux=$1
pdf=$2
[ -x "$linux" ] || { echo "SKIPPED: no Linux test_report_pdf at $linux"; exit 77; }
[ -f "$pdf" ] || { echo "FAIL: the Windows test_report_pdf wrote no $pdf"; exit 1; }
pdffonts "$pdf"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" && MECHCALC_REPORT_PDF=$pdf QT_QPA_PLATFORM=offscreen "$linux"
