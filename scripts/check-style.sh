#!/usr/bin/env bash
# Fails on code that clang-format would change and on any finding of the
# clang-tidy checks in .clang-tidy.
#   check-style.sh [BUILD_DIR]
# BUILD_DIR (default build/) is a configured build; it is brought up to date
# first, since the windows' sources include what moc generates, and
# clang-tidy reads its compile_commands.json and the compiler's depfiles.
# CHECK_STYLE_FORMAT_ONLY=1 checks the formatting alone, without a build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror
echo "check-style: formatting clean"
[ "${CHECK_STYLE_FORMAT_ONLY:-0}" = 1 ] && exit 0

build=$(cd "${1:-build}" && pwd)
if [ ! -f "$build/compile_commands.json" ]; then
    echo "check-style: no $build/compile_commands.json; configure a build first" >&2
    exit 1
fi
jobs=${CHECK_STYLE_JOBS:-$(nproc)}
cmake --build "$build" -j"$jobs" >/dev/null

# Every source of the project that the build compiles, one clang-tidy per
# file, in parallel; the project's headers are checked where included. Files
# that .clang-tidy-clean records as clean with all they include, as they are
# now, are not checked again (CHECK_STYLE_TIDY_ALL=1 checks them all); the
# record is rewritten, to be committed with the change. It holds the keys of
# build/ alone: another build, with commands of its own, checks everything.
sources=()
while IFS= read -r file; do
    grep -qF "\"file\": \"$root/$file\"" "$build/compile_commands.json" && sources+=("$file")
done < <(git ls-files '*.cpp')
record=$root/.clang-tidy-clean
all=()
if [ "$build" != "$root/build" ]; then
    record=$(mktemp)
    trap 'rm -f "$record"' EXIT
elif [ "${CHECK_STYLE_TIDY_ALL:-0}" = 1 ]; then
    all=(--all)
fi
python3 scripts/tidy_record.py --root "$root" --build "$build" --record "$record" \
    --jobs "$jobs" "${all[@]}" \
    --tidy-arg="--header-filter=^$root/(common|cogcalc|dircos|tests|benchmarks)/" "${sources[@]}"
