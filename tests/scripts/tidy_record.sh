#!/usr/bin/env bash
# The clang-tidy record of scripts/tidy_record.py on a tree of two sources:
# a file is checked again exactly when it, a header it includes, its compile
# command or .clang-tidy changed, or its build is older than it; a finding is
# never recorded; a clone in another folder finds the keys of the first.
#   tidy_record.sh SOURCE_ROOT WORK_FOLDER
set -uo pipefail
script=$1/scripts/tidy_record.py
work=$(realpath -m "$2")
. "$1/tests/common/counted_failures.sh"
for tool in clang-tidy c++ python3; do
    command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed"; exit 77; }
done
rm -rf "$work"
mkdir -p "$work"

# A tree in $1 with its build in $1/build: a.cpp includes h.h, b.cpp nothing.
make_tree() {
    mkdir -p "$1/build"
    printf "Checks: '-*,bugprone-integer-division'\nWarningsAsErrors: '*'\n" >"$1/.clang-tidy"
    printf 'inline double Half(int a) { return a / 2.0; }\n' >"$1/h.h"
    printf '#include <cstddef>\n#include "h.h"\ndouble F() { return Half(3); }\n' >"$1/a.cpp"
    printf 'int G() { return 2; }\n' >"$1/b.cpp"
}
# Compiles as a build does, with depfiles beside the objects.
build() {
    local root=$1 flags=${2:--O2} entries=() file
    mkdir -p "$root/build"
    for file in a b; do
        (cd "$root/build" && c++ $flags -I"$root" -MD -MT $file.o -MF $file.o.d \
            -o $file.o -c "$root/$file.cpp") || fail "compiling $file.cpp"
        entries+=("{\"directory\": \"$root/build\", \"file\": \"$root/$file.cpp\",
            \"command\": \"c++ $flags -I$root -o $file.o -c $root/$file.cpp\"}")
    done
    (IFS=,; echo "[${entries[*]}]") >"$root/build/compile_commands.json"
}
# Runs the record over the files given, a.cpp and b.cpp without them;
# prints "STATUS CHECKED".
run() {
    local root=$1 output status
    shift
    [ $# -gt 0 ] || set -- a.cpp b.cpp
    output=$(cd "$root" && python3 "$script" --root "$root" --build "$root/build" \
        --record "$root/record" --jobs 2 --tidy-arg="--header-filter=.*" "$@" 2>&1)
    status=$?
    echo "$status $(grep -Eo '[0-9]+ checked' <<<"$output" | grep -Eo '[0-9]+')"
}
expect() {
    local what=$1 wanted=$2 got
    shift 2
    got=$(run "$tree" "$@")
    [ "$got" = "$wanted" ] || fail "$what: status and files checked '$got', not '$wanted'"
}
recorded() { grep -c ' [ab]\.cpp$' "$tree/record"; }

tree=$work/tree
make_tree "$tree"
build "$tree"
expect "a first run" "0 2"
[ "$(recorded)" = 2 ] || fail "a first clean run records $(recorded) files, not 2"
expect "nothing changed" "0 0"

printf 'inline double Half(int a) { return a * 0.5; }\n' >"$tree/h.h"
build "$tree"
expect "a header changed" "0 1"

printf 'inline double Half(int a) { return 1.0 * (a / 2); }\n' >"$tree/h.h"
build "$tree"
expect "a finding in the header" "1 1"
grep -q ' a\.cpp$' "$tree/record" && fail "a file with a finding is recorded as clean"
grep -q ' b\.cpp$' "$tree/record" || fail "a clean file lost its record beside a finding"
expect "a finding again" "1 1"

printf 'inline double Half(int a) { return a / 2.0; }\n' >"$tree/h.h"
build "$tree"
expect "the finding mended" "0 1"

printf 'int G() { return 3; }\n' >"$tree/b.cpp"
expect "a source edited after its build" "0 1"
grep -q ' b\.cpp$' "$tree/record" && fail "a source newer than its depfile is recorded"
build "$tree"
expect "built again" "0 1"

# A run over some of the files keeps the lines of the others, while they exist.
printf 'inline double Half(int a) { return a / 4.0; }\n' >"$tree/h.h"
build "$tree"
expect "a run over a.cpp alone" "0 1" a.cpp
expect "b.cpp after a run over a.cpp alone" "0 0"
cp "$tree/b.cpp" "$work/b.cpp"
rm "$tree/b.cpp"
expect "a run after b.cpp was removed" "0 0" a.cpp
grep -q ' b\.cpp$' "$tree/record" && fail "the line of a removed file stays in the record"
cp "$work/b.cpp" "$tree/b.cpp"
build "$tree"

build "$tree" -O1
expect "another compile command" "0 2"

printf "Checks: '-*,bugprone-integer-division,performance-*'\nWarningsAsErrors: '*'\n" \
    >"$tree/.clang-tidy"
expect "another .clang-tidy" "0 2"

# A clone elsewhere, built there, with the record it was given: two clones,
# one whose path sorts before the system's headers (/usr), one after.
before=$(mktemp -d /tmp/tidy-record.XXXXXX)
after=$(mktemp -d /var/tmp/tidy-record.XXXXXX)
trap 'rm -rf "$before" "$after"' EXIT
cp -a "$tree" "$before/tree"
tree=$before/tree
rm -rf "$tree/build"
build "$tree" -O1
expect "a clone in /tmp" "0 0"
clone=$after/tree
cp -a "$tree" "$clone"
rm -rf "$clone/build"
build "$clone" -O1
tree=$clone
expect "a clone in another folder" "0 0"

finish "tidy record"
