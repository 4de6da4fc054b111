#!/bin/bash
# Records the replay checks again from scratch: plays each case in Xvfb with xdotool while the
# game records a demo, keeps the demo and the profiles the run saved as the case's expected end
# state, and the run's final picture; then replays every recorded case headless (test_demos),
# which writes the picture's hash beside the demo and fails when a replay differs from its run.
#
# usage: tests/demos/record.sh [CASE...]       all cases when none is named
#        tests/demos/record.sh --replayed [CASE...]
#   --replayed keeps the demos and takes the expected end states from their replays: for a
#   change that leaves the demos valid but alters what is drawn or saved (look at the pictures
#   the replays leave before committing).
#   BUILD (default build) is the build folder; Vantro, media and test_demos must be built.
#   A case's start profiles, when it needs some, are fixtures/CASE.xml.
set -u
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "${BUILD:-$root/build}" && pwd)
cases_dir="$here/cases"
work="$build/demos-record"
all_cases="first-run course1-gold lap-lost-hard pause-retry-exit options-screen-mode winner screen-mode-keys kb-lap"

# --- Drivers: each runs inside the X server, with $program the recording game -------------------

start_game() {
    "$program" & pid=$!
    wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Vantro$' | head -n1)
    [ -n "$wid" ] || { echo 'no window' >&2; kill $pid; exit 3; }
    xdotool windowfocus --sync "$wid"
    sleep 9 # the logo and the loading, to the main menu
}
click() { xdotool mousemove --window "$wid" "$1" "$2" sleep 0.3 click 1 sleep "${3:-1.5}"; }
wait_end() {
    for _ in $(seq 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
    kill -0 $pid 2>/dev/null && { echo 'still running' >&2; kill $pid; wait $pid; exit 9; }
    wait $pid
}
profiles="${XDG_DATA_HOME:-}/vantro/profiles.xml"
fingerprint() { cksum "$profiles" 2>/dev/null; }
# Window points used below.
menu_play="400 544" menu_options="604 560" menu_close="720 562"
map_course1="88 125" board_menu="737 580" lap_ok="399 326" confirm_ok="336 325"
pause_retry_lap="400 224" pause_exit="400 353"
box_ok="463 324" # the OK of a one-line box over the window

drive_first-run() {
    start_game
    xdotool type --delay 80 'Ann Lee'; sleep 0.5; xdotool key Return; sleep 1.5
    click $menu_close; wait_end
}

drive_course1-gold() { "$root/tests/e2e/drive_course.sh" "$program" 5 1 course; }

drive_winner() { COURSE=5 "$root/tests/e2e/drive_course.sh" "$program" 1 0 winner; }

# The player lays no card: the computer empties its hand. The side piles are clicked now and
# then, as they flip only on a click once the computer is stuck.
drive_lap-lost-hard() {
    start_game
    click $menu_play 3; click $map_course1 9
    before=$(fingerprint) start=$(date +%s)
    while [ "$(fingerprint)" = "$before" ]; do
        [ $(($(date +%s) - start)) -lt 200 ] || { echo 'the lap did not end' >&2; kill $pid; exit 4; }
        click 301 297 1; click 545 297 1
    done
    sleep 1.5; click $lap_ok 9 # then the next lap's countdown runs
    xdotool key alt+F4; wait_end
}

drag() {
    xdotool mousemove --window "$wid" "$1" "$2" sleep 0.05 mousedown 1 sleep 0.05 \
        mousemove --window "$wid" $((($1 + $3) / 2)) $((($2 + $4) / 2)) sleep 0.05 \
        mousemove --window "$wid" "$3" "$4" sleep 0.05 mouseup 1
}

drive_pause-retry-exit() {
    start_game
    click $menu_play 3; click $map_course1 9
    for x in 301 362 423 484 545; do drag $x 397 362 297; drag $x 397 484 297; done
    click $board_menu; click $pause_retry_lap; click $confirm_ok 9
    for x in 301 362 423; do drag $x 397 362 297; drag $x 397 484 297; done
    click $board_menu; click $pause_exit; click $confirm_ok 4
    click $menu_close; wait_end
}

# The lap is played with the keys alone: each card key with J after it (a card that fits both
# piles waits for its pile key), then Space for when play is stuck; Return closes the lap's
# result. The main menu's Play and the course map's first course are each a Return: no mouse at all.
drive_kb-lap() {
    start_game
    xdotool key Return; sleep 3
    xdotool key Return; sleep 9 # the course map: Return enters Palm Island
    before=$(fingerprint) start=$(date +%s)
    while [ "$(fingerprint)" = "$before" ]; do
        [ $(($(date +%s) - start)) -lt 200 ] || { echo 'the lap did not end' >&2; kill $pid; exit 4; }
        xdotool key --delay 60 a j s j d j f j g j space
    done
    sleep 1.5; xdotool key Return; sleep 9 # then the next lap's countdown runs
    xdotool key alt+F4; wait_end
}

# Difficulty, sound and music changed, then full screen (the game gets a new window); the run
# ends there with Alt+F4, so the profiles keep full screen.
drive_options-screen-mode() {
    start_game
    click $menu_options 3; click 400 375; click 400 431; click 400 471; click 400 511 4
    wid=$(xdotool search --onlyvisible --name '^Vantro$' | head -n1)
    xdotool windowfocus --sync "$wid" key alt+F4; wait_end
}

# Alt+Enter to full screen and back (each a new window), then the debug keys and F8 (the display
# re-made in place; its box is answered), then the difficulty is changed in the options: the
# replay must follow the screen changes and still reach the input behind them.
focus_game() {
    wid=$(timeout 10 xdotool search --sync --onlyvisible --name '^Vantro$' | head -n1)
    xdotool windowfocus --sync "$wid"
}
drive_screen-mode-keys() {
    start_game
    xdotool key alt+Return; sleep 3; focus_game
    xdotool key alt+Return; sleep 3; focus_game
    xdotool key ctrl+alt+d; sleep 0.5; xdotool key F8; sleep 2
    click $box_ok; focus_game
    click $menu_options 3; click 400 375; click 700 566 3
    click $menu_close; wait_end
}

# --- What each run must have reached (on its saved profiles, $1); a blind driver can lose a lap
# it should win, and such a run is recorded again. -------------------------------------------------

# The number of laps won on course $2 (1-5) in the profiles $1.
laps_won() { awk -v k="$2" '/<Courses/ { n++ } n == k && /Won="1"/ { w++ } END { print w + 0 }' "$1"; }
check_first-run() { grep -q 'Name="Ann Lee"' "$1"; }
check_course1-gold() { [ "$(laps_won "$1" 1)" = 5 ]; }
check_winner() { [ "$(laps_won "$1" 5)" = 5 ]; }
check_lap-lost-hard() { grep -q 'Lap="4"' "$1" && [ "$(laps_won "$1" 1)" = 3 ]; }
check_options-screen-mode() { grep -q 'Snd="1" Mus="1" Full="1" MusVol="85" SndVol="85" Diff="2"' "$1"; }
check_pause-retry-exit() { grep -q 'Lap="3"' "$1"; }
check_kb-lap() { grep -q 'Lap="4"' "$1"; }
check_screen-mode-keys() { grep -q 'Full="0" MusVol="85" SndVol="85" Diff="2"' "$1"; }

if [ "${1:-}" = --drive ]; then
    program=$3
    "drive_$2"
    exit
fi

# --- Recording ---------------------------------------------------------------------------------

for tool in xvfb-run xdotool; do
    command -v $tool >/dev/null || { echo "$tool is needed" >&2; exit 2; }
done
[ -x "$build/Vantro" ] && [ -x "$build/tests/test_demos" ] || { echo "build Vantro, media and test_demos first" >&2; exit 2; }
replayed=0
[ "${1:-}" = --replayed ] && { replayed=1; shift; }
cases=("$@")
[ ${#cases[@]} -gt 0 ] || read -r -a cases <<<"$all_cases"
mkdir -p "$cases_dir"
filter=$(printf 'DemoReplay/DemoReplayTest.ReplaysToItsRecordedEndState/%s:' "${cases[@]//-/_}")
if [ $replayed = 1 ]; then
    VANTRO_DEMOS_ACCEPT=1 "$build/tests/test_demos" --gtest_filter="$filter"
    exit
fi

record_case() {
    local name=$1 dir="$work/$1"
    rm -rf "$dir"
    mkdir -p "$dir/config" "$dir/runtime" "$dir/data/vantro" "$dir/state"
    [ -f "$here/fixtures/$name.xml" ] && cp "$here/fixtures/$name.xml" "$dir/data/vantro/profiles.xml"
    # The drivers start "the program": the game, recording this case's demo.
    printf '#!/bin/sh\nexec "%s" -record "-demofile=%s" "$@"\n' "$build/Vantro" "$dir/demo.dmo" >"$dir/vantro-rec"
    chmod +x "$dir/vantro-rec"
    echo "recording $name"
    local started=$SECONDS
    SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$dir/config" XDG_RUNTIME_DIR="$dir/runtime" \
        XDG_DATA_HOME="$dir/data" XDG_STATE_HOME="$dir/state" ZEST_REPLAY_END_PICTURE="$dir/end.png" \
        xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" --drive "$name" "$dir/vantro-rec" >"$dir/drive.log" 2>&1
    local code=$?
    if [ $code -ne 0 ] || [ ! -f "$dir/demo.dmo" ] || [ ! -f "$dir/end.png" ]; then
        echo "  FAILED (exit $code), see $dir/drive.log" >&2
        return 1
    fi
    if ! "check_$name" "$dir/data/vantro/profiles.xml"; then
        echo "  the run did not reach its end (see $dir/end.png)" >&2
        return 1
    fi
    cp "$dir/demo.dmo" "$cases_dir/$name.dmo"
    cp "$dir/data/vantro/profiles.xml" "$cases_dir/$name.profiles.xml"
    echo "  $((SECONDS - started)) s, demo $(stat -c %s "$dir/demo.dmo") bytes"
}

failed=0
for name in "${cases[@]}"; do
    for attempt in 1 2 3; do
        record_case "$name" && break
        [ $attempt = 3 ] && failed=1
    done
done
[ $failed = 0 ] || exit 1

# The replays take the pictures' hashes from the recording runs and check they replay to them.
VANTRO_DEMOS_RECORDED="$work" "$build/tests/test_demos" --gtest_filter="$filter"
