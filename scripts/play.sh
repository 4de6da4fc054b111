#!/usr/bin/env bash
# Builds everything, then starts the game from the build tree.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh"
exec "$root/build/Vantro" "$@"
