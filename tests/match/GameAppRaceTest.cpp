/*
 * Drives a race through GameApp's own calls, with a recording sound manager in place of the usual
 * one, and checks that a new lap, the countdown, resuming, card plays, the update counter and
 * finishing a lap all act on app.race and on the current profile.
 */
#include "framework/audio/SoundInstance.h"
#include "framework/audio/SoundManager.h"
#include "game/data/ProfileStore.h"
#include "game/match/GameBoard.h"
#include "game/match/Race.h"
#include "game/screens/GameApp.h"

#include <gtest/gtest.h>

#include <vector>

namespace Vantro {
namespace {

// Records for each Play whether it was a one-shot, auto-released play.
struct RecordingInstance : Zest::SoundInstance {
    bool Play(bool looping, bool autoRelease) override
    {
        plays.push_back(!looping && autoRelease);
        return true;
    }
    std::vector<bool> plays;
};

struct RecordingSoundManager : Zest::SoundManager {
    // Every id gets the same instance, so plays collects every sound in order.
    Zest::SoundInstance* GetSoundInstance(unsigned id) override
    {
        ids.push_back(id);
        return &instance;
    }
    std::vector<unsigned> ids;
    RecordingInstance instance;
};

TEST(GameAppRaceTest, RaceFlowRunsOnTheApplicationsRaceObjects)
{
    GameApp app;
    auto sounds = std::make_unique<RecordingSoundManager>();
    RecordingSoundManager* recorder = sounds.get();
    // The sound manager is swapped in before any card is played, so both plays reach the recorder.
    app.soundManager = std::move(sounds);
    GameBoard board(*app.race);

    app.profileStore->AddPlayer(std::make_unique<PlayerProfile>("Ann"));
    app.SetCurrentProfile(&app.profileStore->GetPlayer(0));
    EXPECT_EQ(app.CurrentProfile(), &app.profileStore->GetPlayer(0));

    app.NewLap();
    // A new lap deals 17 values to the player's stock and leaves the countdown pending until
    // ShowCountdown.
    EXPECT_EQ(app.race->state.playerStock.size(), 17u);
    EXPECT_TRUE(app.race->state.countdownPending);
    app.ShowCountdown();
    EXPECT_FALSE(app.race->state.countdownPending);
    app.ResumeRace();
    EXPECT_FALSE(app.race->state.paused || app.race->state.held);

    RaceState& state = app.race->state;
    state.PlayCard(state.playerHand[0], app.race->leftPile, 0, 3, Side::Player);
    state.PlayCard(state.computerHand[0], app.race->rightPile, 0, 3, Side::Computer);
    // The player's play asks for sound id 3 and the computer's for id 7.
    EXPECT_EQ(recorder->ids, (std::vector<unsigned>{3, 7}));
    EXPECT_EQ(recorder->instance.plays, (std::vector<bool>{true, true})) << "once, released when it ends";

    app.UpdateCounter() = 6000;
    app.TickUpdateCounter();
    // One tick from 6000 leaves the counter at 0.
    EXPECT_EQ(app.UpdateCounter(), 0);

    app.FinishLap();
    // FinishLap counts the lap on course 0 of the current profile.
    EXPECT_EQ(app.CurrentProfile()->LapCounter(0), 1);
}

}  // namespace
}  // namespace Vantro
