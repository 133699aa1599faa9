#!/usr/bin/env bash
# The captions of cogcalc's and dircos's windows, measured by caption_fit
# (tests/packaging) under Wine in the session's prefix, which holds no font
# of the build machine, and on Linux with the fonts the Linux package depends
# on. The Windows programs must use the DejaVu Sans Condensed they bring, and
# clip no caption that Linux does not clip (what both clip is the layout's
# own, shown by the clean-install test). Exits 77 (skipped) without the
# Linux caption_fit or an X server.
#   captions_under_wine.sh LINUX_CAPTION_FIT WINE_RUN CAPTION_FIT_EXE
set -u
linux=$1
runner=$2
windows=$3
. "$(dirname "$0")/../common/counted_failures.sh"
[ -n "${DISPLAY:-}" ] || { echo "SKIPPED: no X server (tests/realwindow/x_session.sh gives one)"; exit 77; }
[ -x "$linux" ] || { echo "SKIPPED: no Linux caption_fit at $linux"; exit 77; }

here=$("$linux" 2>/dev/null)
there=$("$runner" "$windows" 2>/dev/null | tr -d '\r')
echo "Linux:"
echo "$here"
echo "Windows, without the host's fonts:"
echo "$there"
grep -qx 'fonts: DejaVu Sans Condensed' <<<"$here" \
    || fail "the Linux windows, the measure to compare with, do not use DejaVu Sans Condensed"
grep -qx 'fonts: DejaVu Sans Condensed' <<<"$there" \
    || fail "the Windows windows do not use the DejaVu Sans Condensed they bring"
grep -qE '^[0-9]+ clipped captions$' <<<"$there" || fail "caption_fit.exe gave no count"
# The control and caption of each clipped line, without the widths.
clipped() { sed -n 's/^clipped: \([^:]*\): .*/\1/p'; }
more=$(comm -13 <(clipped <<<"$here" | sort) <(clipped <<<"$there" | sort))
[ -z "$more" ] || fail "clipped under Windows only:
$more"
finish "the captions fit under Windows as on Linux, in DejaVu Sans Condensed"
