# Mouse moves on the game's 800 x 600 picture in the window $wid, for the scripts that play the
# game blind (tests/e2e/drive_course.sh, scripts/soak.sh); sourced, POSIX sh. Needs $wid, and
# $profiles (the player file) for fingerprint.

click() { xdotool mousemove --window "$wid" "$1" "$2" sleep 0.2 click 1; }
# A click during a cross-fade is ignored, and on a busy machine the fades and the start-up take
# longer: a step's click is repeated a few times, on places that are inert on the screens after.
again() { n=$1; shift; for i in $(seq "$n"); do click "$@"; sleep 1.5; done; }
# Presses on a card's middle and releases so that the card's corner lands on the pile's.
drag() {
    xdotool mousemove --window "$wid" "$1" "$2" sleep 0.03 mousedown 1 sleep 0.03 \
        mousemove --window "$wid" $((($1 + $3) / 2)) $((($2 + $4) / 2)) sleep 0.03 \
        mousemove --window "$wid" "$3" "$4" sleep 0.03 mouseup 1
}
# Changes when a lap ends: the player file is written then.
fingerprint() { cksum "$profiles" 2>/dev/null; }

# Hand slots' middles (the hand starts at x 271, 61 pixels a card, y 360, cards 61 x 74), the
# centre piles' middles (332 and 454, y 260) and the side piles' (271 and 515).
slots="301 362 423 484 545"
piles="362 484"

# One blind pass over the board: every hand slot onto each centre pile, then both side piles,
# which flip only while the computer is stuck.
sweep() {
    for x in $slots; do
        for p in $piles; do drag "$x" 397 "$p" 297; done
    done
    click 301 297; click 545 297
}
