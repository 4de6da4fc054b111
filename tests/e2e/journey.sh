# The words of an end-to-end journey's script, sourced (POSIX sh) by XvfbJourney::RunScript and by
# drive_course.sh; XvfbJourney.h describes them. Needs $program (the game) and $ZEST_READY_FILE
# (where the game names each screen as its change of screen finishes); $QuitSeconds and
# $ReadySeconds may be set before. `start` sets $pid and $wid.
: "${QuitSeconds:=8}" "${ReadySeconds:=30}"
ready_seen=0

# ready [NAME...]: waits for the next finished change of screen; with names, for the next one to
# any of them (changes to other screens on the way are passed over). Fails the journey (exit 4)
# when none comes within $ReadySeconds or the program ends first.
ready() {
    ready_start=$(date +%s)
    while :; do
        ready_lines=0
        [ -f "$ZEST_READY_FILE" ] && ready_lines=$(wc -l < "$ZEST_READY_FILE")
        while [ "$ready_seen" -lt "$ready_lines" ]; do
            ready_seen=$((ready_seen + 1))
            ready_line=$(sed -n "${ready_seen}p" "$ZEST_READY_FILE")
            [ $# = 0 ] && return 0
            for ready_name in "$@"; do [ "$ready_line" = "$ready_name" ] && return 0; done
        done
        if ! kill -0 "$pid" 2>/dev/null; then
            echo "the program ended while a journey waited for a screen ${*:-change} (ready: $(tr '\n' ' ' < "$ZEST_READY_FILE" 2>/dev/null))" >&2
            exit 4
        fi
        if [ $(($(date +%s) - ready_start)) -ge "$ReadySeconds" ]; then
            echo "no screen ${*:-change} was ready within $ReadySeconds s (ready: $(tr '\n' ' ' < "$ZEST_READY_FILE" 2>/dev/null))" >&2
            kill "$pid"; exit 4
        fi
        sleep 0.05
    done
}

# window_manager: starts openbox and waits until it manages the screen (exit 5 when it does not).
window_manager() {
    openbox --sm-disable >/dev/null 2>&1 &
    for i in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && return 0
        sleep 0.1
    done
    echo 'no window manager came up' >&2; exit 5
}

# await WHAT TEST: for a change that no screen change tells of, runs the shell text TEST until it
# succeeds; fails the journey (exit 4) naming WHAT when it has not within $ReadySeconds.
await() {
    await_start=$(date +%s)
    until eval "$2"; do
        if [ $(($(date +%s) - await_start)) -ge "$ReadySeconds" ]; then
            echo "$1 did not come within $ReadySeconds s" >&2; kill "$pid"; exit 4
        fi
        sleep 0.05
    done
}

# find_window: finds the game's window into $wid (switching the screen mode replaces it).
find_window() { wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Vantro$' | head -n1); [ -n "$wid" ]; }

# start [ARGS...]: starts the game with ARGS, finds and focuses its window (exit 3 without one).
start() {
    "$program" "$@" & pid=$!
    find_window || { echo 'no window' >&2; kill $pid; exit 3; }
    xdotool windowfocus --sync "$wid"
}

# start_at_menu [ARGS...]: start, then waits for the main menu after the logo (or the name entry
# over it, on a first run).
start_at_menu() { start "$@"; ready MainMenuScreen EditWidget; }

# point X Y: the window pixel ($px, $py) of the game's point (X, Y): the 800 x 600 picture is scaled
# to fit the window, centred.
point() {
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    pw=$WIDTH; ph=$((WIDTH * 600 / 800))
    [ $ph -gt "$HEIGHT" ] && { ph=$HEIGHT; pw=$((HEIGHT * 800 / 600)); }
    px=$(( (WIDTH - pw) / 2 + $1 * pw / 800 )); py=$(( (HEIGHT - ph) / 2 + $2 * ph / 600 ))
}

# press X Y: clicks the game's point (X, Y) after the pointer has rested there a moment.
press() { find_window && point "$1" "$2" && xdotool mousemove --window "$wid" $px $py && sleep 0.3 && xdotool click 1; }

# click X Y [NAME...]: press, then ready [NAME...]: for a click that changes the screen.
click() { press "$1" "$2"; shift 2; ready "$@"; }

# press_at X Y: clicks the screen's point (X, Y) (not the window's), after the pointer has rested.
press_at() { xdotool mousemove "$1" "$2" && sleep 0.3 && xdotool click 1; }

# tap X Y: press, for a click that stays on the same screen. What it changes cannot be seen from
# here; the game takes events in order, so the next click or the quit comes after it anyway.
tap() { press "$1" "$2"; }

# ended: once the program was told to quit, it must end within $QuitSeconds, else the journey
# reports it still running and exits 9; returns the program's exit code.
ended() {
    for i in $(seq $((QuitSeconds * 10))); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
    if kill -0 $pid 2>/dev/null; then
        echo "still running $QuitSeconds s after being told to quit" >&2
        kill -KILL $pid; wait $pid; exit 9
    fi
    wait $pid
}
