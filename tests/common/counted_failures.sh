# Sourced by the checking scripts that go on after a failure, so that one run
# reports every fault it finds: fail counts and prints, finish ends the run.

failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# Exits 1 after any failure, else prints PASS with the words given.
finish() {
    if [ "$failures" -gt 0 ]; then
        exit 1
    fi
    echo "PASS: $*"
    exit 0
}
