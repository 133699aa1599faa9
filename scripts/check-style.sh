#!/usr/bin/env bash
# Fails on code that clang-format would change.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror
echo "check-style: formatting clean"
