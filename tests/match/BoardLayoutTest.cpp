/*
 * Pins down BoardLayout's pure helpers: how many card backs a stock shows, the zero-padded head-up
 * texts, the lap text kept within 1/5 to 5/5, and which hand slot holds a travelling or dragged
 * card. The last test deals a real table through the race fixture and changes card flags to move
 * those answers.
 */
#include "game/match/BoardLayout.h"
#include "game/match/LapClock.h"
#include "tests/match/RaceFixture.h"

namespace Vantro::Test {
namespace {

TEST(BoardLayoutTest, StockShowsOneBackPerFourValuesOrPart)
{
    // One back per four values or part of four, so 17 shows five backs; zero and negative counts
    // show none.
    const int cases[][2] = {{0, 0}, {1, 1}, {4, 1}, {5, 2}, {8, 2}, {9, 3}, {17, 5}, {-1, 0}};
    for (const auto& c : cases) EXPECT_EQ(BoardLayout::StockBacksShown(c[0]), c[1]) << c[0];
}

TEST(BoardLayoutTest, TextsAreZeroPaddedAndTheLapStaysWithinOneToFive)
{
    EXPECT_EQ(BoardLayout::CardsLeftText(7), "07");
    EXPECT_EQ(BoardLayout::CardsLeftText(22), "22");
    EXPECT_EQ(BoardLayout::ScoreText(123), "00000123");
    EXPECT_EQ(BoardLayout::ClockText(LapClock{50, 5, 2}), "02:05");
    // Minutes are not capped at two digits, so 100 prints as "100:59"; the first LapClock field
    // never appears in the text.
    EXPECT_EQ(BoardLayout::ClockText(LapClock{0, 59, 100}), "100:59");
    const std::pair<int, const char*> laps[] = {{0, "1/5"}, {2, "3/5"}, {4, "5/5"},
                                                {5, "5/5"}, {9, "5/5"}, {-3, "1/5"}};
    // The counter is zero-based: 0 reads 1/5, 4 and above read 5/5, and negatives read 1/5.
    for (const auto& [counter, text] : laps) EXPECT_EQ(BoardLayout::LapText(counter), text) << counter;
}

using BoardSlotsTest = RaceTest;

TEST_F(BoardSlotsTest, TravellingAndDraggedSlotsAreTheLastFoundOrNone)
{
    Table({5, 6, 7, 8, 9}, {3, 12, 12, 12, 12}, 4, 11);
    RaceState& state = race.state;
    EXPECT_EQ(BoardLayout::TravellingCardSlot(state.computerHand), -1) << "all hidden";
    EXPECT_EQ(BoardLayout::DraggedCardSlot(state.playerHand), -1) << "none held";
    state.computerHand[1].First().faceDown = false;
    state.computerHand[3].First().faceDown = false;
    state.playerHand[2].First().StartDrag();
    // With slots 1 and 3 both face up, the later slot, 3, is the one reported.
    EXPECT_EQ(BoardLayout::TravellingCardSlot(state.computerHand), 3);
    EXPECT_EQ(BoardLayout::DraggedCardSlot(state.playerHand), 2);
    state.ClearHands();
    // After ClearHands both lookups fall back to -1.
    EXPECT_EQ(BoardLayout::TravellingCardSlot(state.computerHand), -1) << "empty hands";
    EXPECT_EQ(BoardLayout::DraggedCardSlot(state.playerHand), -1);
}

}  // namespace
}  // namespace Vantro::Test
