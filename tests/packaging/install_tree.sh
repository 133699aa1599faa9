#!/usr/bin/env bash
# Installs the build into a fresh folder as a package would, with the prefix
# /usr:
#   install_tree.sh BUILD_FOLDER TREE
set -euo pipefail
build=$1
tree=$2
rm -rf "$tree"
mkdir -p "$tree"
DESTDIR="$tree" cmake --install "$build" --prefix /usr >"$tree.log"
