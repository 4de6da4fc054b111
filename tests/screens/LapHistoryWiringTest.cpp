// What the racing history gets at a lap's end: one lap with everything the race knew, none for a
// lap that was started again, and a history that cannot be written told once while the race goes on.
#include "game/data/LapHistory.h"
#include "game/data/PlayerProfile.h"
#include "game/data/ProfileStore.h"
#include "game/match/LapEnd.h"
#include "game/match/LapLog.h"
#include "game/match/Race.h"
#include "game/screens/GameRaceDialogs.h"
#include "tests/screens/StartupTestSupport.h"

namespace Vantro::Test {
namespace {

class LapHistoryWiringTest : public StartupTest {
protected:
    LapHistoryWiringTest()
    {
        app.lapHistory = std::make_unique<LapHistory>((folder / "history.db").string());
        app.raceDialogs->SetHistory(app.lapHistory.get());
        app.messageBox = [this](const Zest::PlatformWindow*, const std::string& title, const std::string& text, int) {
            shown.push_back(title + ": " + text);
            return Zest::IdOk;
        };
    }

    void AddAnn(int course, int lapCounter)
    {
        app.profileStore->AddPlayer(std::make_unique<PlayerProfile>("Ann"));
        app.SetCurrentProfile(&app.profileStore->GetPlayer(0));
        app.CurrentProfile()->currentCourse = course;
        app.CurrentProfile()->courses[static_cast<std::size_t>(course)].lapCounter = lapCounter;
    }

    // Lays `count` of the player's cards as a player would, on any pile that takes one.
    int LayCards(int count)
    {
        Race& race = app.CurrentRace();
        int laid = 0;
        for (int tries = 0; tries < 200 && laid < count; ++tries) {
            for (int slot = 0; slot < RaceState::HandSize && laid < count; ++slot) {
                CardSlot& from = race.state.playerHand[static_cast<std::size_t>(slot)];
                if (from.Empty()) continue;
                for (CardSlot* pile : {&race.leftPile, &race.rightPile}) {
                    if (!RaceState::Takes(*pile, from.First().rank)) continue;
                    race.state.PlayerPlay(slot, *pile);
                    ++laid;
                    break;
                }
            }
            if (laid < count && !race.state.PlayerCanMove()) race.state.Flip();
        }
        return laid;
    }

    std::vector<std::string> shown;
};

TEST_F(LapHistoryWiringTest, ALapEndAddsOneLapWithWhatTheRaceKnew)
{
    AddAnn(3, 1);
    app.profileStore->difficulty = 2;
    app.NewLap();
    Race& race = app.CurrentRace();
    const int laid = LayCards(4);
    ASSERT_EQ(laid, 4);
    race.state.clock = LapClock{42, 35, 1};
    const std::int64_t dealt = race.state.dealtAt;
    const int computerLeft =
        race.state.CountCards(race.state.computerHand) + static_cast<int>(race.state.computerStock.size());

    app.raceDialogs->LapEnded(LapEnd{true, 42, 1, 35});

    const std::vector<HistoryLap> laps = app.lapHistory->Laps("Ann");
    ASSERT_EQ(laps.size(), 1u);
    const HistoryLap expected{dealt + 95, "Ann", 3, 2, 2, true, 42, 9542, 4, computerLeft, true};
    EXPECT_EQ(laps[0], expected);
    EXPECT_TRUE(shown.empty());
}

TEST_F(LapHistoryWiringTest, ALapStartedAgainBeforeItsEndAddsNothingAndCountsItsCardsAfresh)
{
    AddAnn(0, 0);
    app.NewLap();
    ASSERT_EQ(LayCards(3), 3);
    app.NewLap();  // the race menu's retry
    EXPECT_EQ(app.CurrentRace().state.cardsLaid, 0);
    EXPECT_TRUE(app.lapHistory->Laps("Ann").empty());
    ASSERT_EQ(LayCards(2), 2);
    app.raceDialogs->LapEnded(LapEnd{false, 7, 0, 20});
    const std::vector<HistoryLap> laps = app.lapHistory->Laps("Ann");
    ASSERT_EQ(laps.size(), 1u);
    EXPECT_EQ(laps[0].cardsLaid, 2);
}

// A lap played to its end is kept as the best lap of its course and difficulty, in bytes that read
// back as that lap; a lap without a card of the player's is not.
TEST_F(LapHistoryWiringTest, ALapPlayedToItsEndIsOfferedAsTheBestLap)
{
    AddAnn(1, 0);
    app.NewLap();
    Race& race = app.CurrentRace();
    race.state.paused = race.state.held = race.state.countdownPending = false;
    std::optional<LapEnd> end;
    for (int i = 0; i < 20000 && !end; ++i) {
        LayCards(1);
        end = race.Update(false);
    }
    ASSERT_TRUE(end.has_value());
    ASSERT_GT(race.state.cardsLaid, 0);
    app.raceDialogs->LapEnded(*end);

    const auto bytes = app.lapHistory->BestLapReplay("Ann", 1, app.profileStore->difficulty);
    ASSERT_TRUE(bytes.has_value());
    const std::optional<LapLog> log = LapLog::FromBytes(*bytes);
    ASSERT_TRUE(log.has_value() && log->End().has_value());
    EXPECT_EQ(log->End()->score, end->score);
    EXPECT_EQ(log->End()->won, end->won);

    app.CurrentProfile()->currentCourse = 2;
    app.NewLap();
    race.state.paused = race.state.held = race.state.countdownPending = false;
    // The computer's hand emptied before the player laid a card: a lost lap, nothing to watch.
    for (CardSlot& slot : race.state.computerHand) slot.cards.clear();
    end = race.Update(false);
    ASSERT_TRUE(end.has_value());
    app.raceDialogs->LapEnded(*end);
    EXPECT_FALSE(app.lapHistory->BestLapReplay("Ann", 2, app.profileStore->difficulty).has_value());
}

TEST_F(LapHistoryWiringTest, AHistoryThatCannotBeWrittenIsToldOnceAndTheLapStillCountsInTheProfile)
{
    app.lapHistory = std::make_unique<LapHistory>((folder / "missing" / "history.db").string());
    app.raceDialogs->SetHistory(app.lapHistory.get());
    AddAnn(0, 0);
    app.NewLap();
    app.raceDialogs->LapEnded(LapEnd{true, 30, 0, 40});
    app.raceDialogs->LapEnded(LapEnd{true, 31, 0, 41});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].rfind(std::string(HistoryMessageTitle) + ": Your racing history cannot be written", 0), 0u)
        << shown[0];
    EXPECT_EQ(app.CurrentProfile()->courses[0].laps[0].score, 31);
    ProfileStore saved(app.profileStore->FileName());
    ASSERT_TRUE(saved.Load());
}

}  // namespace
}  // namespace Vantro::Test
