#pragma once

#include "game/match/LapEnd.h"
#include "game/match/LapLog.h"

#include <cstddef>
#include <optional>
#include <string>

namespace Vantro {

class Race;

// Shows a logged lap again on a race: deals the logged deck, then lays each logged play and flip
// on its update through the race's own operations (PlayerPlay, ComputerPlay, Flip), so the cards,
// cars, score, popups and the lap's end follow as they did. It never asks the computer opponent
// or the shuffle, so a later change of either leaves old logs intact.
//
//   Start          the race dealt from the log and running, the clock's hundredths as logged
//   each Update    plays and flips logged after the last update, the race's update with the
//                  logged computer plays, then the end checked against the log
//   a failure      a play of a card not where the log says, a computer play out of turn, or an
//                  end other than the logged one: the race stops, Failure() says why
class LapReplay {
public:
    explicit LapReplay(LapLog log);

    // Deals the logged lap on `race` (not owned, used until the replay ends) and lets it run.
    // Fails for a log without an end.
    void Start(Race& race);
    // One update of the replayed race (`shown`: the board is visible); returns the lap's end on
    // the update that takes it. Nothing once failed.
    std::optional<LapEnd> Update(Race& race, bool shown);

    // The race's calls while it updates with this replay.
    void PlayBetweenUpdates(Race& race);
    bool ComputerTurn(Race& race);

    bool Failed() const { return !failure.empty(); }
    // Why the log does not fit the cards; empty while it does.
    const std::string& Failure() const { return failure; }
    // The lap's end has been taken, as logged.
    bool Finished() const { return finished; }
    const LapLog& Log() const { return log; }

private:
    bool Play(Race& race, const LapEvent& event);
    void Fail(Race& race, std::string why);
    void CheckEnd(Race& race, const LapEnd& lapEnd);

    LapLog log;
    std::size_t next = 0;       // the next event to lay
    std::uint32_t update = 0;   // running updates replayed
    bool finished = false;
    std::string failure;
};

}  // namespace Vantro
