#!/usr/bin/env bash
# Soak run: one Vantro process plays the first course lap after lap in Xvfb, driven with the
# mouse, for the given minutes, while its resident memory is sampled once a minute.
#
# usage: scripts/soak.sh [MINUTES] [PROGRAM]
#   MINUTES  how long to play (default 60); PROGRAM the built game (default build/Vantro).
# Writes soak-rss.csv (minute, resident kB, laps finished) and soak.log into $SOAK_DIR (default a
# fresh folder under /tmp, printed at the start) and prints the growth of resident memory from
# the sample at minute 1 (start-up is over) to the last. Exit code 0 when the game ran the whole
# time and grew by less than $SOAK_GROWTH_LIMIT_KB (default 5120 kB), 1 otherwise.
# At the end the game is closed with Alt+F4 as a player would, so that a leak checker sees a
# normal exit: SOAK_RUNNER puts a command before the game, e.g.
#   SOAK_RUNNER="valgrind --leak-check=full --log-file=/tmp/vg.txt" SOAK_SETTLE=90 scripts/soak.sh 10
# (SOAK_SETTLE: seconds from the window's appearance to the main menu, default 8).
# Run it under `nice -n 19` on a shared machine.
set -uo pipefail
minutes=${1:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
program=$(realpath "${2:-$root/build/Vantro}")
limit_kb=${SOAK_GROWTH_LIMIT_KB:-5120}

if [ -z "${SOAK_INSIDE_XVFB:-}" ]; then
    out=${SOAK_DIR:-$(mktemp -d /tmp/vantro-soak.XXXXXX)}
    mkdir -p "$out"
    echo "soak: $minutes minutes of play, results in $out"
    SOAK_INSIDE_XVFB=1 SOAK_DIR=$out exec xvfb-run -a -s '-screen 0 1024x768x24' "$0" "$minutes" "$program"
fi

out=$SOAK_DIR
log=$out/soak.log
csv=$out/soak-rss.csv
: > "$log"
echo "minute,rss_kb,laps" > "$csv"

# The game runs from a copy beside the built media, with every folder it writes in the scratch
# folder and one player already made, so the main menu comes up without the first run's name entry.
mkdir -p "$out/game" "$out/config" "$out/data/vantro" "$out/state" "$out/runtime"
chmod 700 "$out/runtime"
cp "$program" "$out/game/Vantro"
ln -sfn "$(dirname "$program")/media" "$out/game/media"
echo '<Profiles Current="0"><Profile Name="Soak" Played="1"/></Profiles>' > "$out/data/vantro/profiles.xml"
# Sound mixes into the dummy device: the mixing runs as with a sound card.
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export XDG_CONFIG_HOME=$out/config XDG_DATA_HOME=$out/data XDG_STATE_HOME=$out/state XDG_RUNTIME_DIR=$out/runtime
profiles=$out/data/vantro/profiles.xml

${SOAK_RUNNER:-} "$out/game/Vantro" 2>>"$log" & pid=$!
wid=$(timeout 300 xdotool search --sync --onlyvisible --name '^Vantro$' | head -n1)
[ -n "$wid" ] || { echo 'soak: no window' | tee -a "$log" >&2; kill $pid; exit 1; }
xdotool windowfocus --sync "$wid"

alive() { kill -0 $pid 2>/dev/null; }
rss_kb() { awk '/^VmRSS:/ {print $2}' /proc/$pid/status 2>/dev/null; }
. "$root/tests/e2e/board_moves.sh"

start=$(date +%s)
end=$((start + minutes * 60))
laps=0
# Samples memory once a minute, in the background, until the game ends.
(
    minute=0
    while alive; do
        echo "$minute,$(rss_kb),$(cat "$out/laps" 2>/dev/null || echo 0)" >> "$csv"
        minute=$((minute + 1))
        sleep 60
    done
) &
sampler=$!
echo 0 > "$out/laps"

sleep "${SOAK_SETTLE:-8}"
again 4 400 544                       # main menu: play
# Each sweep also clicks the first course on the map and the help's play: both places are inert
# on the race board, so a click that came too early (during a cross-fade, on a slow machine) is
# simply made again on the next sweep.
stalls=0
while alive && [ "$(date +%s)" -lt $end ]; do
    before=$(fingerprint)
    lap_start=$(date +%s)
    while alive && [ "$(fingerprint)" = "$before" ] && [ $(($(date +%s) - lap_start)) -lt 300 ]; do
        click 88 125; click 506 500
        sweep
    done
    alive || break
    if [ "$(fingerprint)" = "$before" ]; then
        stalls=$((stalls + 1))
        echo "soak: no lap ended within 300 s ($(date -u +%T))" >> "$log"
        import -window "$wid" "$out/stall-$stalls.png" 2>/dev/null
        continue
    fi
    laps=$((laps + 1)); echo $laps > "$out/laps"
    sleep 1
    again 2 399 326                   # the lap result's OK
    click 400 530; sleep 3            # after the fifth lap, the end of the course's OK: the map
done

running_at_end=0
alive && running_at_end=1
kill $sampler 2>/dev/null
if alive; then
    xdotool key --window "$wid" alt+F4
    for _ in $(seq 600); do alive || break; sleep 0.5; done
    if alive; then
        echo "soak: the game did not close on Alt+F4" | tee -a "$log" >&2
        kill $pid
    fi
    wait $pid; echo "soak: the game closed, status $?" >> "$log"
else
    wait $pid; echo "soak: the game ended early, status $?" | tee -a "$log" >&2
fi

# Growth from the first sample on the race board (minute 1: start-up has finished) to the last.
first=$(awk -F, 'NR == 3 {print $2}' "$csv")
last=$(awk -F, 'END {print $2}' "$csv")
peak=$(awk -F, 'NR > 2 && $2 > m {m = $2} END {print m}' "$csv")
growth=$(( ${last:-0} - ${first:-0} ))
echo "soak: $laps laps in $minutes minutes, $stalls stalled laps; resident memory ${first} kB at minute 1, ${last} kB at the end (peak ${peak} kB), growth ${growth} kB" | tee -a "$log"
[ $running_at_end = 1 ] && [ "$growth" -lt "$limit_kb" ]
