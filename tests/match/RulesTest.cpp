/*
 * Tests the pure rule helpers and the card helpers: rank adjacency, the strict pile hit box, chain
 * scoring, lap clock carries, picture names and splitting a value into suit and rank.
 */
#include "game/match/Card.h"
#include "game/match/LapClock.h"
#include "game/match/Rules.h"

#include <gtest/gtest.h>

namespace Vantro {
namespace {

TEST(RulesTest, AdjacencyWrapsBetweenAceAndKingAndRefusesEqualRanks)
{
    struct Case {
        int a, b;
        bool adjacent;
    } cases[] = {
        {5, 6, true}, {6, 5, true}, {1, 13, true}, {13, 1, true}, {1, 2, true}, {12, 13, true},
        {5, 5, false}, {1, 1, false}, {5, 7, false}, {1, 12, false}, {2, 13, false}, {13, 13, false},
    };
    // Ranks fit when they differ by one in either order, or when they are 1 and 13. Equal ranks
    // never fit.
    for (const Case& c : cases) EXPECT_EQ(IsAdjacent(c.a, c.b), c.adjacent) << c.a << " on " << c.b;
}

TEST(RulesTest, OverPileBoundsAreStrict)
{
    const int px = 332, py = 260;
    struct Case {
        int cx, cy;
        bool over;
    } cases[] = {
        {332, 260, true},      {332 - 60, 260, true}, {332 - 61, 260, false}, {332 + 60, 260, true},
        {332 + 61, 260, false}, {332, 260 - 73, true}, {332, 260 - 74, false}, {332, 260 + 73, true},
        {332, 260 + 74, false},
    };
    // The card's corner must lie fewer than 61 pixels across and fewer than 74 pixels up or down
    // from the pile's corner, so 332 - 61 misses.
    for (const Case& c : cases) EXPECT_EQ(IsOverPile(c.cx, c.cy, px, py), c.over) << c.cx << "," << c.cy;
}

TEST(RulesTest, ChainedPlaysScoreTenMorePerPlay)
{
    // Each play in a chain scores chain * 10 + 1, so the third play, at chain 2, gives 21.
    EXPECT_EQ(PlayScore(0), 1);
    EXPECT_EQ(PlayScore(1), 11);
    EXPECT_EQ(PlayScore(2), 21);
    EXPECT_EQ(PlayScore(0) + PlayScore(1) + PlayScore(2), 33);
}

TEST(RulesTest, LapClockCarriesHundredthsSecondsAndMinutes)
{
    struct Case {
        LapClock before, after;
    } cases[] = {
        {{0, 0, 0}, {1, 0, 0}},
        {{99, 0, 0}, {0, 1, 0}},
        {{99, 59, 0}, {0, 0, 1}},
        {{99, 59, 120}, {0, 0, 121}},
        {{50, 30, 2}, {51, 30, 2}},
    };
    for (Case c : cases) {
        // Tick adds one hundredth. At 100 the hundredths carry into a second, and at 60 the
        // seconds carry into a minute. Minutes have no cap, so {99, 59, 120} becomes 121 minutes.
        c.before.Tick();
        EXPECT_EQ(c.before.hundredths, c.after.hundredths);
        EXPECT_EQ(c.before.seconds, c.after.seconds);
        EXPECT_EQ(c.before.minutes, c.after.minutes);
    }
}

TEST(CardTest, PictureNamesPadTheRankOnlyForSuitsOneToThree)
{
    struct Case {
        int suit, rank;
        const char* name;
    } cases[] = {
        {0, 5, "media/cards/Card05"},   {0, 9, "media/cards/Card09"},   {0, 12, "media/cards/Card012"},
        {1, 9, "media/cards/Card109"},  {1, 10, "media/cards/Card110"}, {2, 5, "media/cards/Card205"},
        {3, 13, "media/cards/Card313"}, {3, 1, "media/cards/Card301"},
    };
    // Suit 0 writes its rank unpadded after the 0, so rank 12 gives Card012. Suits 1 to 3 pad the
    // rank to two digits, so suit 1 rank 9 gives Card109.
    for (const Case& c : cases) EXPECT_EQ(Card::PictureName(c.suit, c.rank), c.name);
}

TEST(CardTest, ValueGivesSuitAndRank)
{
    // A value splits as suit = value / 13 and rank = value % 13 + 1, so 13 gives suit 1, rank 1,
    // and 51 gives suit 3, rank 13.
    EXPECT_EQ(Card::SuitOf(0), 0);
    EXPECT_EQ(Card::RankOf(0), 1);
    EXPECT_EQ(Card::SuitOf(12), 0);
    EXPECT_EQ(Card::RankOf(12), 13);
    EXPECT_EQ(Card::SuitOf(13), 1);
    EXPECT_EQ(Card::RankOf(13), 1);
    EXPECT_EQ(Card::SuitOf(51), 3);
    EXPECT_EQ(Card::RankOf(51), 13);
}

}  // namespace
}  // namespace Vantro
