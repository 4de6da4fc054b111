/*
 * Holds the table and runs the lap cycle. NewLap and NewLapDealt both clear the table and then
 * deal; they differ only in whether the deck is values 0 to DeckSize-1 shuffled or an order that
 * is given. Update drives each update: replayed moves first, then the lap's end, then the computer
 * and clock while running, then animations and cars. FinishLap, RecordLap and StartCourse work on
 * the current player's CourseRecord to count laps, store results and keep the high score.
 */
#include "game/match/Race.h"

#include "game/data/LevelData.h"
#include "game/data/ProfileStore.h"
#include "game/data/PlayerProfile.h"
#include "game/match/LapReplay.h"
#include "game/match/RaceDialogs.h"
#include "game/match/Rules.h"

namespace Vantro {

Race::Race(RaceServices services_, ProfileStore* profiles_, const LevelData* levels_)
    : services(std::move(services_)),
      profiles(profiles_),
      levels(levels_),
      state(*this),
      leftPile(LeftPileX, PileY),
      rightPile(RightPileX, PileY),
      leftSide(services.pictures, LeftSideX, PileY, CardWidth, CardHeight),
      rightSide(services.pictures, RightSideX, PileY, CardWidth, CardHeight),
      playerCar(354.0f, 254.0f, Side::Player),
      computerCar(375.0f, 275.0f, Side::Computer)
{
}

CourseRecord* Race::CurrentCourse() const
{
    return currentProfile ? currentProfile->CurrentCourse() : nullptr;
}

void Race::NewLap()
{
    ClearTable();
    // Each card value is pushed once, and the order then comes only from the shuffle.
    for (int value = 0; value < RaceState::DeckSize; ++value) state.deck.push_back(value);
    state.Shuffle();
    DealAndLineUp();
}

void Race::NewLapDealt(const std::vector<int>& deck)
{
    ClearTable();
    state.deck = deck;
    DealAndLineUp();
}

void Race::ClearTable()
{
    // The table stays paused and held until ResumeRace, normally after the countdown.
    state.paused = state.held = true;
    state.lapRecorded = false;
    state.countdownPending = true;
    state.deck.clear();
    state.playerStock.clear();
    state.computerStock.clear();
    state.inRaceMenu = false;
    state.score = 0;
    state.cardsLaid = 0;
    // The hundredths are left as they are; LapReplay::Start relies on this to set them before the
    // deal.
    state.clock.minutes = state.clock.seconds = 0;
    // A card the computer chose, or the player held, belongs to the deal being cleared.
    computer.busy = false;
    state.grip.dragging = false;
    state.keyGrip.LetGo();
    leftSide.SetActive(false);
    rightSide.SetActive(false);
    state.ClearHands();
    leftPile.cards.clear();
    rightPile.cards.clear();
}

void Race::DealAndLineUp()
{
    state.Deal();
    // Both cars go to angle 270, the top of the track, with no speed.
    for (RaceCar* car : {&playerCar, &computerCar}) {
        car->angle = 270.0f;
        car->speed = 0.0f;
    }
    // One Update places each car and picks its frame before anything is drawn.
    playerCar.Update(&state, state.playerHand.data(), &state.playerStock);
    computerCar.Update(&state, state.computerHand.data(), &state.computerStock);
}

void Race::FinishLap()
{
    CourseRecord* course = CurrentCourse();
    // The count rises before the test: after the fifth lap it reaches 5 and the course ends. With
    // no course, a new lap always follows.
    if (course) ++course->lapCounter;
    strength.SpeedUpAfterLap();
    if (!course || course->lapCounter < LapsPerCourse) {
        NewLap();
        ShowCountdown();
        return;
    }
    state.paused = state.held = true;
    if (course->TotalScore() > course->highScore) course->highScore = course->TotalScore();
    // currentProfile is non-null here, because the course came from it.
    currentProfile->UpdateProgress();
    if (services.dialogs) services.dialogs->ShowEndOfCourse();
}

void Race::ShowCountdown()
{
    // countdownPending is set by ClearTable, so the countdown shows at most once per lap.
    if (!state.countdownPending) return;
    if (services.dialogs) services.dialogs->ShowCountdown();
    state.countdownPending = false;
}

void Race::ResumeRace()
{
    state.paused = false;
    state.held = false;
}

void Race::TickUpdateCounter()
{
    // Only resets the counter; it rises in Update's running step.
    if (updateCounter >= UpdateCounterWrap) updateCounter = 0;
}

std::optional<LapEnd> Race::Update(bool shown, LapReplay* replay)
{
    if (shown) TickUpdateCounter();
    // Logged plays go in before EndLap, so a last play that empties a hand ends the lap on this
    // same update.
    if (replay) replay->PlayBetweenUpdates(*this);
    std::optional<LapEnd> lapEnd = state.EndLap();
    if (state.Running()) {
        ++updateCounter;
        state.log.CountUpdate();
        // Any card laid by the replay or the opponent breaks the chain.
        if (replay ? replay->ComputerTurn(*this) : computer.Step(*this)) state.chain = 0;
        state.clock.Tick();
    }
    // Cards and popups animate even while paused, but the cars move only while running.
    state.AnimateCards(state.playerHand);
    state.AnimateCards(state.computerHand);
    state.UpdatePopups();
    if (!state.paused) {
        playerCar.Update(&state, state.playerHand.data(), &state.playerStock);
        computerCar.Update(&state, state.computerHand.data(), &state.computerStock);
    }
    return lapEnd;
}

const LapLog* Race::FinishedLapLog() const
{
    // Null until the lap's end is recorded and the log holds an end.
    return state.lapRecorded && state.log.End() ? &state.log : nullptr;
}

void Race::RecordLap(const LapEnd& lap)
{
    CourseRecord* course = CurrentCourse();
    if (!course) return;
    // lapCounter still points at the finished lap, because FinishLap raises it afterwards.
    const int index = course->lapCounter;
    course->SetLapScore(index, lap.score);
    course->SetLapTime(index, lap.minutes, lap.seconds);
    course->SetLapWon(index, lap.won);
}

void Race::StartCourse(int course)
{
    state.paused = state.held = true;
    CourseRecord* record = CurrentCourse();
    // A course finished earlier starts again from lap 0.
    if (record && record->lapCounter >= LapsPerCourse) record->lapCounter = 0;
    // Without a profile store, difficulty 1 is used.
    if (levels) strength.SetForCourse(*levels, course, profiles ? profiles->difficulty : 1);
}

}  // namespace Vantro
