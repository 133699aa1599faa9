#!/usr/bin/env bash
# Whole-process start-up figures of cogcalc beside a bare Qt window built in
# the same run: the time from starting the process to its first window being
# mapped, and the peak resident memory of the process. Runs each program
# several times in a private X session (Xvfb + openbox) and prints medians.
# "bare+text" is the bare window with one label: the share of the first text.
#   startup_figures.sh [BUILD_DIR] [RUNS]      (default build/, 15 runs)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs=${2:-15}

if [ -z "${STARTUP_FIGURES_IN_SESSION:-}" ]; then
    for tool in /usr/bin/time xdotool; do
        command -v "$tool" >/dev/null || { echo "startup_figures: $tool is missing" >&2; exit 1; }
    done
    STARTUP_FIGURES_IN_SESSION=1 exec bash "$root/tests/realwindow/x_session.sh" \
        bash "$0" "$build" "$runs"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One start: prints "<milliseconds to the first mapped window> <peak RSS kB>".
measure() {
    local title=$1 start now wrapper child
    shift
    start=$(date +%s%N)
    /usr/bin/time -f '%M' -o "$work/rss" "$@" 2>/dev/null &
    wrapper=$!
    until xdotool search --onlyvisible --name "$title" >/dev/null 2>&1; do
        kill -0 "$wrapper" 2>/dev/null || { echo "startup_figures: $1 ended early" >&2; exit 1; }
        sleep 0.002
    done
    now=$(date +%s%N)
    # Let it settle so that the peak covers the first paint, then end the
    # program itself (the child of the time wrapper).
    sleep 0.5
    child=$(ps -o pid= --ppid "$wrapper" | tr -d ' ')
    kill -TERM "$child"
    wait "$wrapper" 2>/dev/null || true
    echo "$(( (now - start) / 1000000 )) $(tail -n1 "$work/rss")"
}

median() { sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}'; }

names=(bare bare+text cogcalc)
start_command() {
    case $1 in
        bare) command=("$build/benchmarks/bare_window"); title='^bare window$' ;;
        bare+text) command=("$build/benchmarks/bare_window" --text); title='^bare window$' ;;
        cogcalc) command=("$build/cogcalc/cogcalc"); title='^Vermala 2\.0$' ;;
    esac
}
for name in "${names[@]}"; do
    start_command "$name"
    [ -x "${command[0]}" ] || { echo "startup_figures: build ${command[0]} first" >&2; exit 1; }
    measure "$title" "${command[@]}" >/dev/null # warm the file cache
    : >"$work/$name"
done
# Interleaved, so that a change in the machine's load touches all alike.
for _ in $(seq "$runs"); do
    for name in "${names[@]}"; do
        start_command "$name"
        measure "$title" "${command[@]}" >>"$work/$name"
    done
done
declare -A time_ms rss_kb
for name in "${names[@]}"; do
    time_ms[$name]=$(cut -d' ' -f1 "$work/$name" | median)
    rss_kb[$name]=$(cut -d' ' -f2 "$work/$name" | median)
done

printf '%-12s %18s %18s\n' program "first window (ms)" "peak RSS (kB)"
for name in "${names[@]}"; do
    printf '%-12s %18s %18s\n' "$name" "${time_ms[$name]}" "${rss_kb[$name]}"
done
for base in bare bare+text; do
    awk -v b="$base" -v tb="${time_ms[$base]}" -v tc="${time_ms[cogcalc]}" \
        -v mb="${rss_kb[$base]}" -v mc="${rss_kb[cogcalc]}" -v n="$runs" \
        'BEGIN {printf "cogcalc / %s: time %.2f x, memory %.2f x (medians of %d runs)\n", b, tc / tb, mc / mb, n}'
done
