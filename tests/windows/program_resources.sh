#!/usr/bin/env bash
# What Windows shows of the three programs, read from their files: the
# version information (description, company, versions; UTF-16 in the file)
# and the application manifest (per-monitor DPI awareness, long paths, the
# UTF-8 code page; UTF-8 in the file).
#   program_resources.sh VERSION PROGRAM.exe...
set -u
version=$1
shift
. "$(dirname "$0")/../common/counted_failures.sh"
for program in "$@"; do
    name=$(basename "$program" .exe)
    # The strings of the version information are UTF-16 in the file.
    has_wide() { python3 -c 'import sys; sys.exit(sys.argv[2].encode("utf-16-le") not in open(sys.argv[1], "rb").read())' "$program" "$1"; }
    for expected in "CompanyName" "The mechcalc developers" "FileDescription" "$name – " \
        "FileVersion" "ProductVersion" "$version" "OriginalFilename" "$name.exe"; do
        has_wide "$expected" || fail "$name.exe: no \"$expected\" in its version information"
    done
    [ "$name" = dircos ] && ! has_wide "směrové kosiny" && fail "dircos.exe: its description lost its Czech letters"
    narrow=$(strings -n 8 "$program")
    for expected in '<dpiAwareness xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">PerMonitorV2' \
        '<longPathAware xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">true' \
        '<activeCodePage xmlns="http://schemas.microsoft.com/SMI/2019/WindowsSettings">UTF-8' \
        "name=\"cz.mechcalc.$name\""; do
        grep -qF -- "$expected" <<<"$narrow" || fail "$name.exe: its manifest lacks $expected"
    done
done
finish "version information and manifest in $*"
