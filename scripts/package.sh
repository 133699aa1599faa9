#!/usr/bin/env bash
# Builds the Debian package: the programs alone, with Debian's hardening
# flags, in build-package/ (the "package" preset), then cpack. Leaves
# build-package/mechcalc_<version>_<arch>.deb and prints its path.
#   [JOBS=N] package.sh [-DMECHCALC_MAINTAINER="Name <address>"]...
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh
cmake --preset package "$@" >/dev/null
cmake --build --preset package -j"${JOBS:-$(nproc)}"
cd build-package
cpack -G DEB >cpack.log 2>&1 || { cat cpack.log; exit 1; }
ls "$PWD"/mechcalc_*.deb
