#!/usr/bin/env bash
# Builds everything, then runs every test (unit, integration, fuzz replays, end to end).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh"
cd "$root/build"
ctest --output-on-failure -j "$(nproc)" "$@"
