#include "tests/match/RaceFixture.h"

#include "game/data/SaveFailureMessage.h"

#include <algorithm>
#include <filesystem>
#include <numeric>

namespace Vantro::Test {
namespace {

using RaceStateTest = RaceTest;

TEST_F(RaceStateTest, DealOfAFreshDeckFillsHandsPilesAndStocks)
{
    race.NewLap();
    const RaceState& s = race.state;
    EXPECT_EQ(s.CountCards(s.playerHand), 5);
    EXPECT_EQ(s.CountCards(s.computerHand), 5);
    EXPECT_EQ(race.leftPile.cards.size(), 1u);
    EXPECT_EQ(race.rightPile.cards.size(), 1u);
    EXPECT_EQ(s.playerStock.size(), 17u);
    EXPECT_EQ(s.computerStock.size(), 17u);
    EXPECT_EQ(s.deck.size(), 6u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(s.playerHand[i].x, 271 + 61 * static_cast<int>(i));
        EXPECT_EQ(s.playerHand[i].First().y, 360.0f);
        EXPECT_FALSE(s.playerHand[i].First().faceDown);
        EXPECT_TRUE(s.computerHand[i].First().faceDown);
        EXPECT_EQ(s.computerHand[i].First().y, 160.0f);
    }
    // Every value appears once on the table, in the stocks or in the deck.
    std::vector<int> all = s.deck;
    all.insert(all.end(), s.playerStock.begin(), s.playerStock.end());
    all.insert(all.end(), s.computerStock.begin(), s.computerStock.end());
    for (const auto* hand : {&s.playerHand, &s.computerHand})
        for (const CardSlot& slot : *hand) all.push_back(slot.First().suit * 13 + slot.First().rank - 1);
    for (const CardSlot* pile : {&race.leftPile, &race.rightPile}) all.push_back(pile->Top().suit * 13 + pile->Top().rank - 1);
    std::sort(all.begin(), all.end());
    std::vector<int> expected(52);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(all, expected);
}

TEST_F(RaceStateTest, DealTakesHandsPilesAndStocksInDeckOrder)
{
    // Demos replay a deal from its shuffled deck, so the order the deck is dealt in is fixed.
    RaceState& s = race.state;
    s.Deal();
    const auto value = [](const Card& card) { return card.suit * 13 + card.rank - 1; };
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(value(s.playerHand[i].First()), static_cast<int>(i));
        EXPECT_EQ(value(s.computerHand[i].First()), static_cast<int>(i) + 5);
    }
    EXPECT_EQ(value(race.rightPile.Top()), 10);
    EXPECT_EQ(value(race.leftPile.Top()), 11);
    EXPECT_EQ(s.computerStock.front(), 12);
    EXPECT_EQ(s.computerStock.back(), 28);
    EXPECT_EQ(s.playerStock.front(), 29);
    EXPECT_EQ(s.playerStock.back(), 45);
    EXPECT_EQ(s.deck, (std::vector<int>{46, 47, 48, 49, 50, 51}));
}

TEST_F(RaceStateTest, ShufflesInTheSameSecondGiveTheSameOrderAndTheSecondComesThroughTheDemoRoute)
{
    struct ReplaySync : DemoSync {
        std::int64_t SyncLong(std::int64_t) override { return 777; }
        void SyncBytes(std::string&) override {}
    };
    auto order = [this](std::int64_t at) {
        seconds = at;
        race.state.deck.resize(52);
        std::iota(race.state.deck.begin(), race.state.deck.end(), 0);
        race.state.Shuffle();
        return race.state.deck;
    };
    const std::vector<int> first = order(5000);
    // The game's own generator: the same deal on every machine.
    EXPECT_EQ(std::vector<int>(first.begin(), first.begin() + 8), (std::vector<int>{38, 31, 27, 44, 51, 24, 25, 50}));
    EXPECT_EQ(order(5000), first);
    EXPECT_NE(order(5001), first);
    ReplaySync replay;
    race.services.sync = &replay;
    const std::vector<int> replayed = order(123456);
    race.services.sync = nullptr;
    EXPECT_EQ(replayed, order(777));
}

TEST_F(RaceStateTest, DealFromAnEmptyStockChangesNothing)
{
    Table({0, 3, 4, 5, 6}, {7, 8, 9, 10, 11}, 2, 12);
    race.state.DealFromStock(race.state.playerHand[0], race.state.playerStock, 271, 360, Side::Player);
    EXPECT_TRUE(race.state.playerHand[0].Empty());
}

TEST_F(RaceStateTest, CardsSlideFiveAPixelsAndSnapWithinTen)
{
    Table({0, 3, 4, 5, 6}, {7, 8, 9, 10, 11}, 2, 12, {20});
    race.state.DealFromStock(race.state.playerHand[0], race.state.playerStock, 271, 360, Side::Player);
    Card& card = race.state.playerHand[0].First();
    EXPECT_TRUE(card.moving);
    EXPECT_EQ(card.x, 190.0f);
    race.state.AnimateCards(race.state.playerHand);
    EXPECT_FLOAT_EQ(card.x, 195.0f);
    EXPECT_FLOAT_EQ(card.y, 360.0f);
    card.x = 261.0f;  // exactly 10 pixels away: snaps in this update
    race.state.AnimateCards(race.state.playerHand);
    EXPECT_EQ(card.x, 271.0f);
    EXPECT_FALSE(card.moving);
}

TEST_F(RaceStateTest, PlayCardCreatesAFreshTopCardAndPlaysTheSideSound)
{
    Table({5, 3, 4, 5, 6}, {7, 8, 9, 10, 11}, 4, 12);
    race.state.PlayCard(race.state.playerHand[0], race.leftPile, 0, 5, Side::Player);
    race.state.PlayCard(race.state.computerHand[0], race.rightPile, 0, 7, Side::Computer);
    EXPECT_TRUE(race.state.playerHand[0].Empty());
    EXPECT_EQ(race.leftPile.cards.size(), 2u);
    EXPECT_EQ(race.leftPile.Top().x, 332.0f);
    EXPECT_EQ(race.state.lastPlayed, &race.rightPile.Top());
    EXPECT_FALSE(race.rightPile.Top().faceDown);
    EXPECT_EQ(seams.sounds, (std::vector<int>{3, 7}));
}

TEST_F(RaceStateTest, LapOverRecordsOnceAndBothHandsEmptyIsALoss)
{
    struct Case {
        std::vector<int> player, computer;
        bool over;
        bool won;
    } cases[] = {
        {{1}, {2}, false, false},
        {{}, {2}, true, true},
        {{1}, {}, true, false},
        {{}, {}, true, false},
    };
    for (const Case& c : cases) {
        Table(c.player, c.computer, 4, 9);
        seams.lapResults.clear();
        race.state.score = 42;
        race.state.clock = {55, 35, 1};
        EXPECT_EQ(race.state.CheckLapOver(), c.over);
        EXPECT_EQ(race.state.CheckLapOver(), c.over);
        if (!c.over) continue;
        EXPECT_EQ(seams.lapResults, std::vector<bool>{c.won});
        EXPECT_TRUE(race.state.paused && race.state.held && race.state.lapRecorded);
        const LapRecord& lap = race.currentProfile->courses[0].laps[0];
        EXPECT_EQ(lap.score, 42);
        EXPECT_EQ(lap.minutes, 1);
        EXPECT_EQ(lap.seconds, 35);
        EXPECT_EQ(lap.won, c.won);
    }
    // The store was saved when the lap ended.
    ProfileStore reloaded("profiles.xml");
    ASSERT_TRUE(reloaded.Load());
    EXPECT_EQ(reloaded.GetPlayer(0).courses[0].laps[0].score, 42);
    EXPECT_TRUE(seams.saveFailures.empty());
}

TEST_F(RaceStateTest, AFailedSaveAtTheLapEndIsShownAndTheLapStillEnds)
{
    std::filesystem::create_directories("profiles.xml.tmp");  // the new file cannot be written
    Table({}, {2}, 4, 9);
    EXPECT_TRUE(race.state.CheckLapOver());
    std::filesystem::remove("profiles.xml.tmp");
    EXPECT_EQ(seams.lapResults, std::vector<bool>{true});
    EXPECT_TRUE(race.state.paused && race.state.held && race.state.lapRecorded);
    ASSERT_EQ(seams.saveFailures.size(), 1u);
    EXPECT_EQ(seams.saveFailures[0], SaveFailureMessage("profiles.xml", std::make_error_code(std::errc::is_a_directory),
                                                      SaveMoment::LapEnd));
}

}  // namespace
}  // namespace Vantro::Test
