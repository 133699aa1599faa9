#!/usr/bin/env bash
# Installs what is missing, builds the program alone (not the tests), and
# starts it: cogcalc (default) or dircos.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-cogcalc}
case "$program" in
    cogcalc|dircos) ;;
    *) echo "usage: $0 [cogcalc|dircos]" >&2; exit 2 ;;
esac
bash "$root/scripts/build.sh" "$program"
exec "$root/build/$program/$program"
