#!/usr/bin/env bash
# The programs that link the analysis do none of Boost.Math's work before
# main: no special function is warmed, and the standard streams are not set
# up (cogcalc/analysis/boost_math.h). Either touches about 0.3 MB of code at
# every start, and comes back silently with one more Boost header or an
# <iostream> in the wrong place.
#   check_start_up_work.sh PROGRAM...
set -euo pipefail
. "$(dirname "$0")/../../common/counted_failures.sh"
command -v nm >/dev/null || { echo "SKIPPED: nm is not installed"; exit 77; }

for program in "$@"; do
    [ -x "$program" ] || { fail "$program is missing"; continue; }
    symbols=$(nm -C "$program")
    name=$(basename "$program")
    warming=$(grep -E '_initializer<.*>::initializer$' <<<"$symbols" || true)
    [ -z "$warming" ] || fail "$name warms Boost.Math before main: $(head -c 300 <<<"$warming")"
    grep -q 'std::ios_base::Init::Init()' <<<"$symbols" &&
        fail "$name sets up the standard streams before main (a file includes <iostream>)"
done
finish "no Boost.Math warming and no stream set-up before main in $# programs"
