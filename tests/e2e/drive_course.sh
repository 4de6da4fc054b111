#!/bin/sh
# Plays the game with the mouse in the X server of $DISPLAY: main menu -> play -> the first course
# on the map -> (help -> play) -> the remaining laps of the course, each played blind, as the
# cards cannot be seen from here -> OK on each lap result.
#
# usage: drive_course.sh PROGRAM LAPS HELP END
#   LAPS  laps to play; HELP 1 when the help screen is expected before the countdown;
#   END   "course" when the last lap ends the course: OK on the end-of-course dialog, then the
#         map's close and the main menu's close; "winner" when it ends the fifth course with
#         gold: OK, a few seconds of the winner screen's fireworks, then closing the window
#         there; "quit" to close the window after the last OK.
# COURSE (1-5, default 1) picks the course on the map. Each step waits for the screen it leads to
# (journey.sh's `ready`); only the race itself is played at the blind player's own pace.
# With SHOTS set to a folder, a picture of the window is saved there at each stage; the
# end-of-course dialog is always saved beside the program as end-course.png.
program=$1 laps=$2 help=$3 end=$4
dir=$(dirname "$program")
# The game keeps its profiles in the user's data folder (the test points XDG_DATA_HOME there).
profiles="${XDG_DATA_HOME:-$HOME/.local/share}/vantro/profiles.xml"

# The journey's words (start, ready, press ...); when the caller gives no ready file (record.sh),
# the game's goes beside the program.
[ -n "$ZEST_READY_FILE" ] || { ZEST_READY_FILE="$dir/ready"; rm -f "$ZEST_READY_FILE"; }
export ZEST_READY_FILE
. "$(dirname "$0")/journey.sh"
start
# board_moves.sh's `click` (a click without a wait) is the one below.
. "$(dirname "$0")/board_moves.sh"
shot() { [ -n "$SHOTS" ] && import -window "$wid" "$SHOTS/$1.png"; }

if [ -n "$SHOTS" ]; then
    sleep 0.3; shot logo
    sleep 2.7; shot loading
fi
ready MainMenuScreen; shot menu
press 400 544; ready CourseSelectScreen; shot map   # main menu: play
# The map pictures' middles, courses 1 to 5.
set -- "88 125" "133 231" "203 335" "272 433" "335 531"
eval "course_point=\${${COURSE:-1}}"
press $course_point; ready                          # the course's map picture
if [ "$help" = 1 ]; then
    ready HelpScreen; shot help
    press 506 500                                   # the help's play, once it has slid in
fi
shot countdown
ready                                               # the countdown's end

lap=0
while [ $lap -lt "$laps" ]; do
    # The profile file is written when a lap ends: play until it changes.
    before=$(fingerprint)
    start=$(date +%s) sweeps=0
    while [ "$(fingerprint)" = "$before" ]; do
        [ $(($(date +%s) - start)) -lt 300 ] || { echo "lap $lap did not end" >&2; kill $pid; exit 4; }
        sweep
        sweeps=$((sweeps + 1))
        [ $sweeps = 3 ] && shot race
    done
    # The lap result opens as the lap is saved, without a change of screen: a short wait for its
    # picture, which nothing announces.
    sleep 0.5; shot "lap-result-$lap"
    press 399 326                                   # the lap result's OK
    lap=$((lap + 1))
    [ $lap -lt "$laps" ] && ready                   # the next lap's countdown has ended
done

if [ "$end" = course ]; then
    # The end of the course opens over the board without a change of screen, like the lap result.
    sleep 1
    import -window "$wid" "$dir/end-course.png"
    press 400 530; ready CourseSelectScreen; shot map-after   # end of course: OK, back to the map
    press 80 562; ready MainMenuScreen                        # the map's close: the main menu
    press 720 562                                             # the main menu's close ends the program
elif [ "$end" = winner ]; then
    sleep 1
    press 400 530; ready; sleep 3; shot winner                # end of course: OK, the winner screen's fireworks
    xdotool key alt+F4
else
    xdotool key alt+F4
fi
ended
