# What the real-window scripts share; sourced after they set $log, the file
# that takes the program's output.

fail() {
    echo "FAIL: $*"
    [ -s "$log" ] && { echo "program output:"; cat "$log"; }
    exit 1
}

# Polls a command every 0.1 s for up to $1 seconds.
wait_for() {
    local seconds=$1
    shift
    for _ in $(seq $((seconds * 10))); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}
