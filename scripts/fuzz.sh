#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang, under the address
# and undefined-behaviour sanitizers, and runs each of them.
#
#   fuzz.sh           each target from its seed corpus in the tree for a
#                     bounded number of inputs (what the test suite runs)
#   fuzz.sh SECONDS   each target for SECONDS, growing its corpus in
#                     <build>/corpus/<target> from one run to the next
#
# The build goes to build-fuzz/ (MECHCALC_FUZZ_BUILD overrides it); an input
# that breaks a property is kept as <build>/findings/<target>-crash-*, and
# <build>/fuzz_<target> <file> runs it again.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${MECHCALC_FUZZ_BUILD:-$root/build-fuzz}
seconds=${1:-}

command -v clang++ >/dev/null || {
    echo "fuzz: clang++ is missing (bash scripts/install-deps.sh installs it)" >&2
    exit 1
}
cmake -S "$root/tests/fuzz" -B "$build" -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j4 >/dev/null

# Inputs per target in the bounded run: a few seconds each.
declare -A runs=([number_text]=200000 [coordinate_reader]=4000 [compute_action]=100000
                 [results_log]=10000 [measurement_input]=4000)
mkdir -p "$build/findings"
status=0
for target in number_text coordinate_reader compute_action results_log measurement_input; do
    seeds=$root/tests/fuzz/corpus/$target
    if [ -n "$seconds" ]; then
        corpus=$build/corpus/$target
        mkdir -p "$corpus"
        limit=(-max_total_time="$seconds")
    else
        # New inputs go to a scratch folder, so the seeds in the tree stay as they are.
        corpus=$(mktemp -d)
        limit=(-runs="${runs[$target]}" -seed=1)
    fi
    started=$(date +%s)
    if "$build/fuzz_$target" "${limit[@]}" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$build/findings/$target-" "$corpus" "$seeds" >"$build/$target.log" 2>&1; then
        echo "fuzz: $target: $(grep -Eo 'Done [0-9]+ runs' "$build/$target.log" | tail -n1)" \
             "in $(( $(date +%s) - started )) s"
    else
        echo "fuzz: $target FAILED, see $build/$target.log:" >&2
        grep -E 'property broken|ERROR|SUMMARY|Test unit written' "$build/$target.log" | head -n 5 >&2
        status=1
    fi
    [ -n "$seconds" ] || rm -rf "$corpus"
done
exit $status
