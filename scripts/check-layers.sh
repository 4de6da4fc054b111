#!/usr/bin/env bash
# Fails when a source file includes from a layer above its own, printing each "file: include",
# and when a file outside framework/platform includes an SDL header.
# Layers, bottom first (one line per level; folders on one line may include each other):
#
#   framework/types                      plain value types everything may use
#   framework/platform                   the only code that sees SDL and POSIX
#   framework/graphics
#   framework/fonts framework/audio      side by side (neither needs the other)
#   framework/resources                  named images, sounds and fonts over the three below
#   framework/widgets
#   framework/app                        picks the back ends and hands them down
#   game/data
#   game/match
#   game/screens
#
# tests/, bench/ and tools/ are not checked: they may reach any layer to drive it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

levels=(
    "framework/types"
    "framework/platform"
    "framework/graphics"
    "framework/fonts framework/audio"
    "framework/resources"
    "framework/widgets"
    "framework/app"
    "game/data"
    "game/match"
    "game/screens"
)

declare -A levelOf
for i in "${!levels[@]}"; do
    for folder in ${levels[$i]}; do
        levelOf[$folder]=$i
    done
done

# Sets `level` to the layer of a path such as framework/graphics/Image.h (-1 when it is in none).
level_of() {
    local rest=${1#*/}
    local folder=${1%%/*}/${rest%%/*}
    level=${levelOf[$folder]:--1}
}

status=0
cd "$root"
while IFS= read -r file; do
    level_of "$file"
    own=$level
    (( own >= 0 )) || continue
    while IFS= read -r included; do
        level_of "$included"
        if (( level > own )); then
            echo "$file: $included"
            status=1
        fi
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
    if [[ $file != framework/platform/* ]]; then
        while IFS= read -r included; do
            echo "$file: $included"
            status=1
        done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*\([<"]SDL[^>"]*[>"]\).*/\1/p' "$file")
    fi
done < <(find framework game -type f \( -name '*.h' -o -name '*.cpp' \) | sort)

exit $status
