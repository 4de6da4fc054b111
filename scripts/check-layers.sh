#!/usr/bin/env bash
# Fails when a source file includes from a layer above its own, printing each "file: include",
# when a file outside framework/platform includes an SDL header, and when a file in game/screens
# reaches past the screen flow (below).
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
#
# Inside game/screens the screens know only their context (ScreenContext.h) and the flow's table
# (ScreenFlow.h), never each other or the application:
#   - GameApp.h is included only by the start-up code and the flow;
#   - a screen's or dialog's header (a class that is a Zest::Widget, the cross-fade aside) is
#     included only by its own source, the start-up code, the flow, and the one screen that opens
#     it as its own dialog (the pairs below).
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

# The start-up code and the flow: they know every screen.
screen_wiring=(
    game/screens/GameApp.cpp
    game/screens/GameAppLoading.cpp
    game/screens/Main.cpp
    game/screens/ScreenFlow.cpp
    game/screens/GameRaceDialogs.cpp
)
# "opener dialog": a screen that opens a dialog of its own and may include its header.
own_dialogs=(
    "PauseMenu ConfirmDialog"
    "PlayerSelectScreen NameEntryDialog"
    "CourseSelectScreen HelpScreen"
)

is_wiring() {
    local candidate
    for candidate in "${screen_wiring[@]}"; do
        [[ $1 == "$candidate" ]] && return 0
    done
    return 1
}

# Whether `file` may include the screen header `header` (both paths from the root).
may_include_screen() {
    local file=$1 header=$2 pair
    local fileName=${file##*/} headerName=${header##*/}
    fileName=${fileName%.*}
    headerName=${headerName%.h}
    [[ $fileName == "$headerName" ]] && return 0
    is_wiring "$file" && return 0
    for pair in "${own_dialogs[@]}"; do
        [[ $pair == "$fileName $headerName" ]] && return 0
    done
    return 1
}

status=0
cd "$root"

declare -A isScreen
while IFS= read -r header; do
    [[ $header == game/screens/ScreenTransition.h ]] && continue
    isScreen[$header]=1
done < <(grep -l 'public Zest::Widget' game/screens/*.h | sort)

while IFS= read -r file; do
    while IFS= read -r included; do
        if [[ $included == game/screens/GameApp.h ]]; then
            [[ $file == game/screens/GameApp.h ]] && continue
            is_wiring "$file" && continue
            echo "$file: $included (only the start-up code and the flow see the application)"
            status=1
        elif [[ -n ${isScreen[$included]:-} ]] && ! may_include_screen "$file" "$included"; then
            echo "$file: $included (screens reach each other through the flow)"
            status=1
        fi
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find game/screens -type f \( -name '*.h' -o -name '*.cpp' \) | sort)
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
