# Words for journeys that use the keyboard alone, sourced (POSIX sh) after journey.sh. Needs $wid
# (the game's window, which `start` focuses: keys go to the focused window) and, for play_lap,
# $profiles (the player file). $SHOTS, when set, is a folder for the pictures `shot` takes.
#
#   keys KEY...        presses the keys (xdotool names: Tab, Return, Escape, a, shift+Tab ...)
#   ring               prints where the focus ring is on the game's picture ("X Y W H", window
#                      pixels), nothing while no ring shows
#   ring_on X Y [KEY]  presses KEY (Tab) until the ring surrounds the game's point (X, Y); fails
#                      the journey (exit 6) when it has not after RingSteps presses
#   shot NAME          saves the window's last picture taken by `ring` (or a fresh one) as
#                      $SHOTS/NAME.png
#   play_lap CARDS PILES FLIP  plays a lap blind by keys until it ends (see below)
# and the way through the game's screens by keys:
#   first_player NAME  the first run's name entry, over the main menu
#   into_race HELP     main menu -> course map -> the first course -> the help (HELP 1: the
#                      player has no bronze there yet) -> the countdown's end
#   map_and_back       main menu -> course map -> Escape: the main menu
#   close_lap_result   Return on the lap result, then the next lap's countdown to its end
#   exit_race          the race menu's exit to the main menu, confirmed
#   open_keys_page     main menu -> options -> the Keys page
#   rebind X Y KEY     the Keys page's cell at (X, Y) (key_cell) set to KEY
: "${RingSteps:=24}" "${LapSeconds:=100}" "${KeyDelay:=20}"
picture="${TMPDIR:-/tmp}/journey-picture.$$.png"

# The game takes key events in order, however close together: the delay (ms) only paces them.
keys() { xdotool key --delay "$KeyDelay" "$@"; }

# The ring is the only thing drawn in its gold (DrawFocusRing's band): everything else is blackened
# and what is left is trimmed to its bounding box.
ring() {
    import -window "$wid" "$picture" || return 1
    /usr/bin/convert "$picture" -fill black +opaque 'rgb(255,204,40)' -format '%X %Y %w %h' -trim info: 2>/dev/null |
        sed 's/+//g' | awk '$3 > 1 && $4 > 1 { print $1, $2, $3, $4 }'
}

# The game's point (X, Y) lies inside the ring now. A box larger than any button would mean gold
# somewhere else on the picture, where the ring cannot be told apart: never taken for the ring.
ring_around() {
    set -- "$1" "$2" $(ring)
    [ $# = 6 ] && [ "$5" -le 400 ] && [ "$6" -le 300 ] &&
        [ "$1" -gt "$3" ] && [ "$1" -lt $(($3 + $5)) ] && [ "$2" -gt "$4" ] && [ "$2" -lt $(($4 + $6)) ]
}

ring_on() {
    ring_key=${3:-Tab}
    for ring_step in $(seq "$RingSteps"); do
        keys "$ring_key"
        # The key is taken at the game's next update and drawn at the next frame after that.
        sleep 0.15
        ring_around "$1" "$2" && return 0
    done
    echo "the focus ring did not reach ($1, $2) in $RingSteps presses of $ring_key (ring at: $(ring))" >&2
    kill "$pid"; exit 6
}

shot() {
    [ -n "$SHOTS" ] || return 0
    [ -f "$picture" ] || import -window "$wid" "$picture"
    cp "$picture" "$SHOTS/$1.png"
}
fresh_shot() { rm -f "$picture"; shot "$1"; }

# Changes when a lap ends: the player file is written then.
fingerprint() { cksum "$profiles" 2>/dev/null; }

# play_lap CARDS PILES FLIP: the cards cannot be seen from here, so every hand key is pressed in
# turn, each followed by a pile key (for a card that fits both piles; after a card that fitted one
# pile, or none, it does nothing); after each pass the flip key, which flips only while both sides
# are stuck. CARDS are sets of five hand keys separated by '/', PILES the pile keys separated by
# spaces: each pass takes the next set and the next pile key ("a s d f g/1 2 3 4 5" "j k").
# Ends when the profile file changes (the lap was recorded and its result is up); fails the
# journey (exit 4) when that takes longer than $LapSeconds.
play_lap() {
    lap_before=$(fingerprint) lap_start=$(date +%s) lap_pass=0
    while [ "$(fingerprint)" = "$lap_before" ]; do
        if [ $(($(date +%s) - lap_start)) -ge "$LapSeconds" ]; then
            echo "the lap did not end within $LapSeconds s" >&2; kill "$pid"; exit 4
        fi
        lap_cards=$(nth "$1" / "$lap_pass") lap_pile=$(nth "$2" ' ' "$lap_pass")
        for lap_card in $lap_cards; do keys "$lap_card" "$lap_pile"; done
        lap_pass=$((lap_pass + 1))
        [ "$lap_pass" = 3 ] && fresh_shot race
        # The keys are taken in order: a flip key right after a lap's last card would fall on the
        # lap's result. A moment for the game, then the flip only while the lap runs.
        sleep 0.1
        [ "$(fingerprint)" = "$lap_before" ] && keys "$3"
    done
}

# nth LIST SEPARATOR N: the item N (from 0, going round) of LIST.
nth() { echo "$1" | tr "$2" '\n' | awk -v n="$3" '{ item[NR - 1] = $0 } END { print item[n % NR] }'; }

first_player() {
    shot name-entry
    xdotool type --delay 60 "$1"; keys Return
}

# Game points: the main menu's play (400, 544) and options (604, 560); the first course's map
# picture (88, 125); the help's play (506, 500); the race menu's exit (400, 353).
into_race() {
    ring_on 400 544; shot menu-ring
    keys Return; ready CourseSelectScreen
    ring_on 88 125 Right; shot map-ring
    keys Return
    if [ "$1" = 1 ]; then
        # The help is ready twice: as the race's screen arrives with the help over it, and slid in.
        ready HelpScreen; ready HelpScreen; ring_on 506 500; shot help-ring
        keys Return
    fi
    ready GameBoard; fresh_shot race-start
}

# Before the ring shows, Return presses the main menu's main button: play.
map_and_back() { keys Return; ready CourseSelectScreen; keys Escape; ready MainMenuScreen; }

close_lap_result() {
    # The result opens as the lap is saved, without a change of screen: a moment for its picture.
    sleep 0.5; fresh_shot lap-result
    keys Return; ready GameBoard
}

exit_race() {
    keys Escape; ring_on 400 353; shot race-menu-ring
    keys Return; sleep 0.3; fresh_shot exit-confirmation
    keys Return; ready MainMenuScreen
}

# The options' Keys button (168, 550).
open_keys_page() {
    ring_on 604 560; keys Return; ready OptionsScreen
    ring_on 168 550; shot options-ring
    keys Return; ready KeysScreen
}

# key_cell ACTION [PLACE]: the middle of the Keys page's cell for the key in PLACE (0, 1) of ACTION
# (RaceAction's number): a row per action from y 196, 28 apart, the two cells 140 wide from x 336, 16 apart.
key_cell() { echo $((336 + ${2:-0} * 156 + 70)) $((196 + $1 * 28 + 12)); }

# Down steps the ring a row at a time over the cells; Return listens, the key binds.
rebind() { ring_on "$1" "$2" Down; keys Return "$3"; }
