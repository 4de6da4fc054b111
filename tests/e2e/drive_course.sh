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
# COURSE (1-5, default 1) picks the course on the map.
# With SHOTS set to a folder, a picture of the window is saved there at each stage; the
# end-of-course dialog is always saved beside the program as end-course.png.
program=$1 laps=$2 help=$3 end=$4
dir=$(dirname "$program")
# The game keeps its profiles in the user's data folder (the test points XDG_DATA_HOME there).
profiles="${XDG_DATA_HOME:-$HOME/.local/share}/vantro/profiles.xml"

"$program" & pid=$!
wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Vantro$' | head -n1)
[ -n "$wid" ] || { echo 'no window' >&2; kill $pid; exit 3; }
xdotool windowfocus --sync "$wid"

. "$(dirname "$0")/board_moves.sh"
shot() { [ -n "$SHOTS" ] && import -window "$wid" "$SHOTS/$1.png"; }

sleep 0.3; shot logo
sleep 2.7; shot loading
sleep 5; shot menu
again 4 400 544; shot map                 # main menu: play
# The map pictures' middles, courses 1 to 5.
set -- "88 125" "133 231" "203 335" "272 433" "335 531"
eval "course_point=\${${COURSE:-1}}"
again 3 $course_point                     # the course's map picture
[ "$help" = 1 ] && shot help
shot countdown

lap=0
while [ $lap -lt "$laps" ]; do
    # The profile file is written when a lap ends: play until it changes.
    before=$(fingerprint)
    start=$(date +%s) sweeps=0
    while [ "$(fingerprint)" = "$before" ]; do
        [ $(($(date +%s) - start)) -lt 300 ] || { echo "lap $lap did not end" >&2; kill $pid; exit 4; }
        [ "$help" = 1 ] && click 506 500    # the help's play, until the help has gone
        sweep
        sweeps=$((sweeps + 1))
        [ $sweeps = 3 ] && shot race
    done
    help=0
    sleep 1; shot "lap-result-$lap"
    again 2 399 326                         # the lap result's OK (then the next dialog's text)
    lap=$((lap + 1))
done

if [ "$end" = course ]; then
    sleep 1
    import -window "$wid" "$dir/end-course.png"
    click 400 530; sleep 4; shot map-after      # end of course: OK, back to the map
    click 80 562; sleep 4                       # the map's close: the main menu
    again 3 720 562                             # the main menu's close ends the program
elif [ "$end" = winner ]; then
    sleep 1
    click 400 530; sleep 5; shot winner         # end of course: OK, the winner screen
    xdotool key alt+F4
else
    sleep 1; xdotool key alt+F4
fi
for i in $(seq 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
kill -0 $pid 2>/dev/null && { echo 'still running' >&2; kill $pid; wait $pid; exit 9; }
wait $pid
