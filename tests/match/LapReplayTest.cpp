#include "game/data/RaceKeys.h"
#include "game/match/LapReplay.h"
#include "tests/match/RaceFixture.h"
#include "tests/match/ScriptedPlayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Vantro::Test {
namespace {

constexpr int MaxLapUpdates = 100 * 60 * 30;

// Every card on the table, as values, and the cars: what a replay must end with.
struct TableCards {
    std::vector<std::vector<int>> places;  // the hands' slots, the piles, then the stocks
    float playerCarAngle = 0.0f;
    float computerCarAngle = 0.0f;
    bool operator==(const TableCards&) const = default;
};

std::vector<int> Values(const CardSlot& slot)
{
    std::vector<int> values;
    for (const auto& card : slot.cards) values.push_back(Card::ValueOf(card->suit, card->rank));
    return values;
}

TableCards CardsOf(const Race& race)
{
    TableCards table;
    for (const RaceState::Hand* hand : {&race.state.playerHand, &race.state.computerHand})
        for (const CardSlot& slot : *hand) table.places.push_back(Values(slot));
    table.places.push_back(Values(race.leftPile));
    table.places.push_back(Values(race.rightPile));
    table.places.push_back(race.state.playerStock);
    table.places.push_back(race.state.computerStock);
    table.playerCarAngle = race.playerCar.angle;
    table.computerCarAngle = race.computerCar.angle;
    return table;
}

const LevelData& ShippedLevels()
{
    static LevelData levels(VANTRO_SOURCE_DIR "/media/levels.xml");
    static const bool loaded = levels.Load();
    EXPECT_TRUE(loaded);
    return levels;
}

// The race of the speed benchmark: a computer of the shipped course timings against the
// scripted player, headless, on a new shuffle each lap.
struct RecordedRace {
    RecordedRace(int course, int difficulty) : race(Services(), nullptr, &ShippedLevels()), board(race)
    {
        store.difficulty = difficulty;
        race.profiles = &store;
        race.StartCourse(course);
        race.profiles = nullptr;
    }

    RaceServices Services()
    {
        RaceServices services;
        services.calendarSeconds = [this] { return second++; };
        return services;
    }

    // Runs a lap to its end; returns that end (none if it never came).
    std::optional<LapEnd> RunLap(int reaction)
    {
        race.NewLap();
        race.ResumeRace();
        ScriptedPlayer player(race, board, reaction);
        for (int update = 0; update < MaxLapUpdates; ++update) {
            EXPECT_EQ(race.FinishedLapLog(), nullptr);
            if (const std::optional<LapEnd> end = race.Update(true)) return end;
            player.Update();
        }
        return std::nullopt;
    }

    std::int64_t second = 5000;
    ProfileStore store{"lap-replay-profiles.xml"};
    Race race;
    GameBoard board;
};

// A fresh race, as a replay gets one: nothing of the recorded race carries over. Its computer
// thinks at another speed and its shuffle would take another second, so a replay that asked
// either would part from the log.
struct ReplayTable {
    ReplayTable() : race(Services(), nullptr, nullptr) { race.strength.thinkTime = 1; }
    static RaceServices Services()
    {
        RaceServices services;
        services.calendarSeconds = [] { return std::int64_t{1}; };
        return services;
    }
    Race race;
};

TEST(LapReplay, EveryRecordedLapReplayedFromItsBytesEndsAsItDid)
{
    int laps = 0, won = 0, flips = 0;
    for (int difficulty = 0; difficulty < 3; ++difficulty) {
        for (const int course : {0, 2, 4}) {
            RecordedRace recorded(course, difficulty);
            for (const int reaction : {25, 60, 150}) {
                SCOPED_TRACE("difficulty " + std::to_string(difficulty) + ", course " + std::to_string(course) +
                             ", reaction " + std::to_string(reaction));
                const std::optional<LapEnd> end = recorded.RunLap(reaction);
                ASSERT_TRUE(end);
                const LapLog* log = recorded.race.FinishedLapLog();
                ASSERT_NE(log, nullptr);
                const std::optional<LapLog> read = LapLog::FromBytes(log->ToBytes());
                ASSERT_TRUE(read);

                ReplayTable table;
                LapReplay replay(*read);
                replay.Start(table.race);
                std::optional<LapEnd> replayed;
                for (int update = 0; update < MaxLapUpdates && !replayed && !replay.Failed(); ++update)
                    replayed = replay.Update(table.race, true);
                ASSERT_FALSE(replay.Failed()) << replay.Failure();
                ASSERT_TRUE(replayed);
                EXPECT_TRUE(replay.Finished());
                EXPECT_EQ(replayed->won, end->won);
                EXPECT_EQ(replayed->score, end->score);
                EXPECT_EQ(replayed->minutes, end->minutes);
                EXPECT_EQ(replayed->seconds, end->seconds);
                EXPECT_EQ(table.race.state.clock.TotalHundredths(), recorded.race.state.clock.TotalHundredths());
                EXPECT_EQ(CardsOf(table.race), CardsOf(recorded.race));
                // The replay lays the same moves again, so the replayed race logs the same lap.
                EXPECT_EQ(table.race.state.log.Events(), log->Events());
                EXPECT_EQ(table.race.state.log.End(), log->End());
                ++laps;
                won += end->won;
                for (const LapEvent& event : log->Events()) flips += event.kind == LapEvent::Kind::Flip;
            }
        }
    }
    // The laps cover wins, losses and flips, or the comparison above proves little.
    EXPECT_EQ(laps, 27);
    EXPECT_GT(won, 0);
    EXPECT_LT(won, laps);
    EXPECT_GT(flips, 0);
}

TEST(LapReplay, NewDealStartsTheLogOverAndAnUnfinishedLapHasNone)
{
    RecordedRace recorded(0, 1);
    ASSERT_TRUE(recorded.RunLap(40));
    ASSERT_NE(recorded.race.FinishedLapLog(), nullptr);
    recorded.race.NewLap();
    EXPECT_EQ(recorded.race.FinishedLapLog(), nullptr);
    EXPECT_TRUE(recorded.race.state.log.Events().empty());
    EXPECT_FALSE(recorded.race.state.log.End());
    const std::vector<int> dealt(recorded.race.state.log.Deck().begin(), recorded.race.state.log.Deck().begin() + 5);
    EXPECT_EQ(Values(recorded.race.state.playerHand[0])[0], dealt[0]);
    EXPECT_EQ(Values(recorded.race.state.playerHand[4])[0], dealt[4]);
}

// A deck in value order: the player holds ranks 1-5 of suit 0, the computer ranks 6-10, the right
// pile a jack, the left a queen; the computer's stock starts with the king (12), the player's with
// a 4 (29). A flip gives left 4, right king: the player's 3 (value 2) fits left, its ace right.
class LapReplayFailures : public RaceTest {
protected:
    static LapLog Log(const std::vector<LapEvent>& events, std::optional<LapLogEnd> end)
    {
        std::vector<int> deck;
        for (int value = 0; value < RaceState::DeckSize; ++value) deck.push_back(value);
        LapLog log;
        log.Start(deck, LapCarry{});
        for (const LapEvent& event : events) {
            while (log.Updates() < event.update) log.CountUpdate();
            if (event.kind == LapEvent::Kind::Flip) log.AddFlip();
            else
                log.AddPlay(event.kind == LapEvent::Kind::PlayerPlay ? Side::Player : Side::Computer, event.slot,
                            event.card, event.pile);
        }
        if (end) {
            while (log.Updates() < end->update) log.CountUpdate();
            log.Finish(end->score, end->timeHundredths, end->won);
        }
        return *LapLog::FromBytes(log.ToBytes());
    }

    LapReplay Run(const LapLog& log, int updates)
    {
        LapReplay replay(log);
        replay.Start(race);
        for (int i = 0; i < updates; ++i) replay.Update(race, false);
        return replay;
    }
};

TEST_F(LapReplayFailures, ALogThatDoesNotFitTheCardsStopsTheReplayWithAReason)
{
    using K = LapEvent::Kind;
    const LapEvent flip{K::Flip, 1};
    const LapLogEnd later{50, 0, 50, false};
    struct Case {
        const char* name;
        std::vector<LapEvent> events;
        std::optional<LapLogEnd> end;
        const char* failure;  // empty: the replay runs on
    };
    const Case cases[] = {
        {"fitting plays", {flip, {K::PlayerPlay, 3, 2, 2, 0}, {K::PlayerPlay, 3, 0, 0, 1}}, later, ""},
        {"card not in its slot", {flip, {K::PlayerPlay, 3, 1, 2, 0}}, later, "not in its hand slot"},
        {"card that does not fit", {flip, {K::PlayerPlay, 3, 0, 0, 0}}, later, "does not fit"},
        {"card of the other hand", {flip, {K::ComputerPlay, 3, 0, 2, 0}}, later, "not in its hand slot"},
        // Logged after the player's play of its update: no race update lays a computer card there.
        {"computer play after the player's",
         {flip, {K::PlayerPlay, 3, 2, 2, 0}, {K::ComputerPlay, 3, 4, 9, 0}},
         later,
         "out of its update"},
        {"no end", {flip}, std::nullopt, "no finished lap"},
        {"no end on the logged update", {flip}, LapLogEnd{10, 0, 10, false}, "did not end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LapReplay replay = Run(Log(c.events, c.end), 20);
        EXPECT_EQ(replay.Failed(), *c.failure != '\0');
        EXPECT_NE(replay.Failure().find(c.failure), std::string::npos) << replay.Failure();
        EXPECT_EQ(race.state.paused, replay.Failed());
    }
}

// The bytes with one little-endian field of the end rewritten and the checksum made whole again.
std::vector<std::uint8_t> WithEndField(std::vector<std::uint8_t> bytes, std::size_t fromBack, int delta)
{
    std::uint8_t& low = bytes[bytes.size() - fromBack];
    low = static_cast<std::uint8_t>(low + delta);
    bytes.resize(bytes.size() - 4);
    const std::uint32_t sum = LapLog::Checksum(bytes);
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(sum >> shift));
    return bytes;
}

TEST(LapReplay, ALapThatEndsOtherwiseThanLoggedFails)
{
    RecordedRace recorded(1, 1);
    ASSERT_TRUE(recorded.RunLap(40));
    const std::vector<std::uint8_t> bytes = recorded.race.FinishedLapLog()->ToBytes();
    // From the back: checksum 4, won 1, time 4, score 4.
    const struct {
        const char* name;
        std::size_t fromBack;
        int delta;
        bool fails;
    } cases[] = {{"as logged", 5, 0, false}, {"won", 5, 1, true}, {"time", 9, 1, true}, {"score", 13, 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A won lap's flag can only go down to stay 0 or 1.
        const bool wonDown = c.fromBack == 5 && bytes[bytes.size() - 5] == 1;
        const int delta = wonDown ? -c.delta : c.delta;
        const std::optional<LapLog> log = LapLog::FromBytes(WithEndField(bytes, c.fromBack, delta));
        ASSERT_TRUE(log);
        ReplayTable table;
        LapReplay replay(*log);
        replay.Start(table.race);
        for (int update = 0; update < MaxLapUpdates && !replay.Finished() && !replay.Failed(); ++update)
            replay.Update(table.race, false);
        EXPECT_EQ(replay.Failed(), c.fails);
        EXPECT_EQ(replay.Finished(), !c.fails);
        if (c.fails) {
            EXPECT_NE(replay.Failure().find("ended otherwise"), std::string::npos) << replay.Failure();
        }
    }
}

// The race board of a race with a player and its screens.
class LapReplayOnTheBoard : public RaceTest {
protected:
    // The player's every way to move: a drag of each hand card to each pile, a press on a side
    // pile that flips, the card keys and the flip key.
    void TryEveryMove()
    {
        race.services.keys = &keys;
        race.leftSide.SetActive(true);
        race.rightSide.SetActive(true);
        for (int slot = 0; slot < RaceState::HandSize; ++slot)
            for (const int x : {Race::LeftPileX, Race::RightPileX}) DragCard(slot, x, Race::PileY);
        board.MouseDown(race.leftSide.x + 5, race.leftSide.y + 5, 1);
        board.MouseUp(race.leftSide.x + 5, race.leftSide.y + 5, 1);
        for (const int key : {int('A'), int('S'), int('D'), int('F'), int('G'), int(' ')}) board.KeyDown(key);
    }

    RaceKeys keys;
};

TEST_F(LapReplayOnTheBoard, TheBoardPlaysTheLapAloneIgnoresThePlayerAndTellsTheScreensNothing)
{
    RecordedRace recorded(0, 1);
    ASSERT_TRUE(recorded.RunLap(40));
    board.Replay(std::make_unique<LapReplay>(*recorded.race.FinishedLapLog()));
    const TableCards dealt = CardsOf(race);
    TryEveryMove();
    EXPECT_EQ(CardsOf(race), dealt);
    EXPECT_TRUE(race.state.log.Events().empty());

    for (int update = 0; update < MaxLapUpdates && !board.CurrentReplay()->Finished(); ++update) board.Update();
    EXPECT_TRUE(board.CurrentReplay()->Finished()) << board.CurrentReplay()->Failure();
    EXPECT_EQ(CardsOf(race), CardsOf(recorded.race));
    EXPECT_TRUE(seams.lapEnds.empty());

    board.Replay(nullptr);
    race.NewLap();
    race.ResumeRace();
    TryEveryMove();
    EXPECT_FALSE(race.state.log.Events().empty()) << "the player has the board back";
}

}  // namespace
}  // namespace Vantro::Test
