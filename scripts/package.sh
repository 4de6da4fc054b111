#!/bin/bash
# Builds the program and its Debian package: build/vantro_<version>_<arch>.deb. Its dependencies
# come from the libraries the program links (dpkg-shlibdeps, from dpkg-dev).
#   scripts/package.sh [BUILD_DIR]     (default: build)
set -eu
cd "$(dirname "$0")/.."
build=${1:-build}
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j2 --target Vantro media
(cd "$build" && cpack -G DEB)
ls "$build"/vantro_*.deb
