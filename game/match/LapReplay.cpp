/*
 * Replays a logged lap on a Race by feeding it the logged moves instead of the live opponent and
 * shuffle. Start seeds the clock and chain from the log's carry, deals the logged deck and resets
 * the replay's position. Race::Update then calls back twice per update: PlayBetweenUpdates before
 * the lap's end is taken, and ComputerTurn inside the running step. Both take events in log order
 * through the shared index `next`, while `update` counts running updates so each event is matched
 * to its own. Any mismatch goes through Fail, which stops the race, and every later Update returns
 * nothing.
 */
#include "game/match/LapReplay.h"

#include "game/match/Race.h"
#include "game/match/Rules.h"

#include <utility>
#include <vector>

namespace Vantro {

LapReplay::LapReplay(LapLog log_) : log(std::move(log_)) {}

void LapReplay::Start(Race& race)
{
    // What the lap took over goes in before the deal, which logs it again.
    const LapCarry& carry = log.Carry();
    // ClearTable zeroes only the minutes and seconds, so the hundredths and chain set here survive
    // the deal below.
    race.state.clock.hundredths = carry.clockHundredths;
    race.state.chain = carry.chain;
    race.NewLapDealt(std::vector<int>(log.Deck().begin(), log.Deck().end()));
    // The deal sets countdownPending; clearing it keeps ShowCountdown from putting a countdown
    // over the replay.
    race.state.countdownPending = false;
    // Clears the paused and held flags that the deal left set, so the first Update runs.
    race.ResumeRace();
    next = 0;
    update = 0;
    finished = false;
    failure.clear();
    // This comes after failure.clear(), so the reason stays, and Fail pauses the race again.
    if (!log.End()) Fail(race, "the lap log holds no finished lap");
}

std::optional<LapEnd> LapReplay::Update(Race& race, bool shown)
{
    if (Failed() || finished) return std::nullopt;
    // The race calls PlayBetweenUpdates and ComputerTurn on this replay, and either of them may
    // fail partway through.
    const std::optional<LapEnd> lapEnd = race.Update(shown, this);
    if (Failed()) return std::nullopt;
    if (lapEnd) {
        CheckEnd(race, *lapEnd);
        return Failed() ? std::nullopt : lapEnd;
    }
    // With no end yet, the lap has outrun the log: for a logged end at update 120, running update
    // 121 fails here.
    if (update > log.End()->update) Fail(race, "the lap did not end on the logged update");
    return std::nullopt;
}

// Plays and flips come between two updates: those logged after update `update` go before the next.
void LapReplay::PlayBetweenUpdates(Race& race)
{
    const std::vector<LapEvent>& events = log.Events();
    // Events logged at update 7 came after running update 7, so they are laid at the start of the
    // next Race::Update, before EndLap.
    while (!Failed() && next < events.size() && events[next].update <= update) {
        const LapEvent& event = events[next];
        // A computer play reached here was not taken by the ComputerTurn of its own update.
        if (event.kind == LapEvent::Kind::ComputerPlay) return Fail(race, "a computer play out of its update");
        if (event.kind == LapEvent::Kind::Flip) race.state.Flip();
        else if (!Play(race, event)) return;
        ++next;
    }
}

// The computer's plays of the running update that has just begun; true when one was laid.
bool LapReplay::ComputerTurn(Race& race)
{
    // Called once per running update, so this count matches the update numbers in the log.
    ++update;
    const std::vector<LapEvent>& events = log.Events();
    bool laid = false;
    // Takes only consecutive computer plays of exactly this update; a player event stops the loop
    // and waits for PlayBetweenUpdates.
    while (!Failed() && next < events.size() && events[next].update == update &&
           events[next].kind == LapEvent::Kind::ComputerPlay) {
        if (!Play(race, events[next])) return false;
        laid = true;
        ++next;
    }
    // True makes Race::Update zero the chain, as a lay by the live opponent does.
    return laid;
}

bool LapReplay::Play(Race& race, const LapEvent& event)
{
    const bool player = event.kind == LapEvent::Kind::PlayerPlay;
    RaceState::Hand& hand = player ? race.state.playerHand : race.state.computerHand;
    CardSlot& slot = hand[event.slot];
    // Pile 0 is the left pile, and any other value is the right.
    CardSlot& pile = event.pile == 0 ? race.leftPile : race.rightPile;
    const int rank = Card::RankOf(event.card);
    // The slot's first card must be the logged value; otherwise the log is out of step with the
    // deal.
    if (slot.Empty() || Card::ValueOf(slot.First().suit, slot.First().rank) != event.card) {
        Fail(race, "a logged card is not in its hand slot");
        return false;
    }
    if (!RaceState::Takes(pile, rank)) {
        Fail(race, "a logged card does not fit its pile");
        return false;
    }
    // The race's own operations move the card, so score, cars and popups follow as in play.
    if (player) race.state.PlayerPlay(event.slot, pile);
    else race.state.ComputerPlay(event.slot, pile);
    return true;
}

void LapReplay::CheckEnd(Race& race, const LapEnd& lapEnd)
{
    const LapLogEnd& logged = *log.End();
    // Every event must be used, the update count must match, and won, score and total hundredths
    // must agree.
    if (next != log.Events().size() || update != logged.update || lapEnd.won != logged.won ||
        lapEnd.score != logged.score || race.state.clock.TotalHundredths() != logged.timeHundredths)
        return Fail(race, "the lap ended otherwise than logged");
    finished = true;
}

void LapReplay::Fail(Race& race, std::string why)
{
    failure = std::move(why);
    // Paused and held stop the running step of Race::Update; the stored reason makes Failed()
    // true.
    race.state.paused = race.state.held = true;
}

}  // namespace Vantro
