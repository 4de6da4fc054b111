#include "framework/widgets/WidgetManager.h"
#include "tests/match/RaceFixture.h"

#include <limits>

namespace Vantro::Test {
namespace {

using GameBoardTest = RaceTest;

constexpr int LeftX = Race::LeftPileX, RightX = Race::RightPileX, PileY = Race::PileY;

TEST_F(GameBoardTest, ReleasedCardGoesLeftFirstThenRightElseBackToItsSlot)
{
    // The card is released with its corner at (x, y). The piles stand 122 pixels apart, so no
    // position is over both: a card over one pile that does not fit it goes back.
    struct Case {
        int card, left, right, x, y;
        int expectLeft, expectRight;  // pile sizes afterwards
    } cases[] = {
        {5, 4, 6, LeftX, PileY, 2, 1},           // fits both, over the left: left
        {5, 4, 6, RightX, PileY, 1, 2},          // fits both, over the right: right
        {5, 9, 6, LeftX + 60, PileY, 1, 1},      // over the left only, does not fit it
        {5, 9, 6, LeftX + 60, PileY + 73, 1, 1}, // fits only the right, but is over the left
        {5, 4, 6, 393, PileY, 1, 1},             // 393 is 61 from each pile: over neither
        {5, 9, 6, RightX - 60, PileY - 73, 1, 2}, // the right pile's far corner
        {5, 4, 6, LeftX - 61, PileY, 1, 1},      // exactly 61 pixels left: not over (strict)
        {5, 5, 5, LeftX, PileY, 1, 1},           // equal ranks never fit
        {13, 1, 9, LeftX, PileY, 2, 1},          // a king on an ace
        {1, 13, 9, LeftX, PileY, 2, 1},          // an ace on a king
    };
    for (const Case& c : cases) {
        Table({c.card, 9, 9, 9, 9}, {9, 9, 9, 9, 9}, c.left, c.right, {30});
        DragCard(0, c.x, c.y);
        EXPECT_EQ(race.leftPile.cards.size(), static_cast<std::size_t>(c.expectLeft)) << c.card << " at " << c.x;
        EXPECT_EQ(race.rightPile.cards.size(), static_cast<std::size_t>(c.expectRight)) << c.card << " at " << c.x;
        EXPECT_FALSE(race.state.grip.dragging);
        const Card& inSlot = race.state.playerHand[0].First();
        if (c.expectLeft + c.expectRight == 2) {  // refused: back in its slot, no longer dragged
            EXPECT_EQ(inSlot.x, 271.0f);
            EXPECT_EQ(inSlot.y, 360.0f);
            EXPECT_FALSE(inSlot.IsDragging());
        } else {  // laid: the stock's next card slides in from (190, 360)
            EXPECT_TRUE(inSlot.moving);
            EXPECT_EQ(inSlot.x, 190.0f);
            EXPECT_TRUE(race.state.playerStock.empty());
        }
    }
}

TEST_F(GameBoardTest, ChainedPlaysScoreOneElevenTwentyOneWithPopupsAndAComputerPlayEndsTheChain)
{
    Table({5, 6, 7, 9, 9}, {3, 12, 12, 12, 12}, 4, 11, {30, 31, 32}, {40});
    DragCard(0, LeftX, PileY);
    DragCard(1, LeftX, PileY);
    DragCard(2, LeftX, PileY);
    EXPECT_EQ(race.state.score, 33);
    EXPECT_EQ(race.state.chain, 3);
    ASSERT_EQ(race.state.popups.size(), 2u);
    EXPECT_EQ(race.state.popups[0].value, 2);
    EXPECT_EQ(race.state.popups[1].value, 3);
    EXPECT_EQ(race.state.popups[0].x, static_cast<float>(LeftX));
    EXPECT_EQ(seams.sounds, (std::vector<int>{3, 3, 3}));
    EXPECT_FLOAT_EQ(race.playerCar.speed, 6.0f);

    // The computer's 3 fits once the right pile shows a 2.
    race.rightPile.cards.back()->rank = 2;
    race.strength.thinkTime = 1;
    for (int i = 0; i < 200 && race.state.chain != 0; ++i) board.Update();
    EXPECT_EQ(race.state.chain, 0);
    EXPECT_EQ(TopRank(race.rightPile), 3);
    EXPECT_EQ(seams.sounds.back(), 7);
    DragCard(3, RightX, PileY);  // a 9 does not fit 3
    EXPECT_EQ(race.state.score, 33);
}

TEST_F(GameBoardTest, PopupsRiseFadeAndLeaveAfter128Updates)
{
    race.state.popups.emplace_back(332.0f, 260.0f, 2);
    race.state.popups.emplace_back(332.0f, 10.0f, 3);  // near the top: leaves once y < 0
    race.state.paused = true;                          // popups still fade while paused
    Updates(21);
    ASSERT_EQ(race.state.popups.size(), 1u);
    Updates(127 - 21);
    ASSERT_EQ(race.state.popups.size(), 1u);
    EXPECT_FLOAT_EQ(race.state.popups[0].y, 260.0f - 63.5f);
    Updates(1);
    EXPECT_TRUE(race.state.popups.empty());
}

TEST_F(GameBoardTest, FlipLaysStockCardsOrTurnsAnEmptyStockPileUnder)
{
    struct Case {
        std::vector<int> playerStock, computerStock;
        int leftTop, rightTop;
        std::size_t leftSize, rightSize;
    } cases[] = {
        {{7}, {20}, 8, 8, 3, 3},  // value 7 = rank 8, value 20 = rank 8 of suit 1
        {{}, {20}, 2, 8, 2, 3},   // empty player stock: the left pile's bottom (2) comes to the top
        {{}, {}, 2, 5, 2, 2},     // both empty: both piles turned under by one card
    };
    for (const Case& c : cases) {
        Table({9, 9, 9, 9, 9}, {9, 9, 9, 9, 9}, 2, 5, c.playerStock, c.computerStock);
        race.leftPile.cards.push_back(MakeCard(3, race.leftPile));
        race.rightPile.cards.push_back(MakeCard(6, race.rightPile));
        race.leftSide.SetActive(true);
        race.rightSide.SetActive(true);
        board.MouseDown(Race::RightSideX + 61, PileY + 74, 1);  // the far corner still hits
        EXPECT_EQ(TopRank(race.leftPile), c.leftTop);
        EXPECT_EQ(TopRank(race.rightPile), c.rightTop);
        EXPECT_EQ(race.leftPile.cards.size(), c.leftSize);
        EXPECT_EQ(race.rightPile.cards.size(), c.rightSize);
        EXPECT_EQ(race.rightPile.Top().faceDown, !c.computerStock.empty());
        EXPECT_EQ(race.leftPile.Top().width, 71);
        EXPECT_FALSE(race.leftSide.active || race.rightSide.active);
        EXPECT_EQ(race.state.score, 0);
        EXPECT_TRUE(seams.sounds.empty());
    }
    // Inactive piles do not flip.
    Table({9, 9, 9, 9, 9}, {9, 9, 9, 9, 9}, 2, 5, {7}, {20});
    board.MouseDown(Race::LeftSideX + 5, PileY + 5, 1);
    EXPECT_EQ(race.leftPile.cards.size(), 1u);
}

TEST_F(GameBoardTest, ClockStopsWhilePausedAndAnyPressResumesAPauseButtonPause)
{
    Table({9, 9, 9, 9, 9}, {9, 9, 9, 9, 9}, 2, 5, {7}, {20});
    Updates(150);
    EXPECT_EQ(race.state.clock.seconds, 1);
    EXPECT_EQ(race.state.clock.hundredths, 50);
    board.MouseDown(580, 570, 1);  // pause button
    EXPECT_TRUE(race.state.paused);
    EXPECT_EQ(seams.overlayRaised, 1);
    Updates(300);
    EXPECT_EQ(race.state.clock.seconds, 1);
    EXPECT_EQ(race.state.clock.hundredths, 50);
    board.MouseDown(580, 570, 1);  // the pause button again only resumes
    EXPECT_FALSE(race.state.paused);
    EXPECT_EQ(seams.overlayRaised, 1);
    Updates(50);
    EXPECT_EQ(race.state.clock.seconds, 2);
    EXPECT_EQ(race.state.clock.hundredths, 0);

    board.MouseDown(690, 570, 1);  // menu: paused and held, a press does not resume
    EXPECT_TRUE(race.state.paused && race.state.held && race.state.inRaceMenu);
    board.MouseDown(10, 10, 1);
    EXPECT_TRUE(race.state.paused);
    race.ResumeRace();
    EXPECT_FALSE(race.state.paused || race.state.held);

    race.state.paused = true;  // as a lost focus leaves it
    board.MouseDown(10, 10, 3);  // the middle button does nothing
    EXPECT_TRUE(race.state.paused);
    board.MouseDown(10, 10, 2);
    EXPECT_FALSE(race.state.paused);
}

TEST_F(GameBoardTest, SpeakerButtonSilencesAndRestoresThroughTheStore)
{
    Table({9, 9, 9, 9, 9}, {9, 9, 9, 9, 9}, 2, 5);
    board.MouseDown(150, 560, 1);
    EXPECT_TRUE(profiles.soundOff && profiles.musicOff);
    board.MouseDown(150, 560, 1);
    EXPECT_FALSE(profiles.soundOff || profiles.musicOff);
    EXPECT_EQ(seams.silencedCalls, (std::vector<bool>{true, false}));
    EXPECT_FALSE(race.state.paused);
}

TEST_F(GameBoardTest, NothingMovesWhilePausedAndAReleaseAfterTheLapEndsLeavesTheCard)
{
    Table({5, 9, 9, 9, 9}, {9, 9, 9, 9, 9}, 4, 9, {30});
    race.state.paused = true;
    DragCard(0, LeftX, PileY);  // the press resumes, but the grab came before it
    EXPECT_EQ(race.leftPile.cards.size(), 1u);
    EXPECT_FALSE(race.state.paused);

    board.MouseDown(271 + 30, 360 + 30, 1);
    race.state.paused = true;  // a lost focus in the middle of a drag
    board.MouseDrag(LeftX + 30, PileY + 30);
    EXPECT_EQ(race.state.playerHand[0].First().x, 271.0f) << "a paused race moves no card";
    race.state.paused = false;
    board.MouseDrag(LeftX + 30, PileY + 30);
    race.state.ClearHands();  // the computer emptied its hand meanwhile
    race.state.playerHand[0].cards.push_back(MakeCard(5, race.state.playerHand[0]));
    race.state.playerHand[0].First().StartDrag();
    race.state.playerHand[0].First().x = 300.0f;
    board.Update();
    ASSERT_TRUE(race.state.lapRecorded);
    board.MouseUp(LeftX + 30, PileY + 30, 1);
    EXPECT_EQ(race.state.playerHand[0].First().x, 300.0f);
    EXPECT_EQ(race.leftPile.cards.size(), 1u);
}

// The lap's end is a step of the update: the mouse never records, saves or opens a dialog.
TEST_F(GameBoardTest, TheLastCardEndsTheLapOnTheNextUpdateNeverInAMouseHandler)
{
    Table({5, 0, 0, 0, 0}, {9, 9, 9, 9, 9}, 4, 12);  // the player's last card, the stock empty
    race.state.clock = {20, 7, 1};
    DragCard(0, LeftX, PileY);
    ASSERT_TRUE(race.state.LapOver());
    // Until the next update, no handler ends the lap, and the buttons answer the finished lap
    // no more than a paused race: a press on the pause or the menu button does nothing.
    board.MouseMove(580, 570);
    board.MouseDrag(580, 570);
    board.MouseDown(580, 570, 1);
    board.MouseUp(580, 570, 1);
    board.MouseDown(690, 570, 1);
    EXPECT_TRUE(seams.lapEnds.empty());
    EXPECT_FALSE(race.state.paused || race.state.held || race.state.lapRecorded);
    EXPECT_EQ(seams.overlayRaised + seams.menusOpened, 0);

    board.Update();
    ASSERT_EQ(seams.lapEnds.size(), 1u);
    const LapEnd& end = seams.lapEnds[0];
    EXPECT_TRUE(end.won);
    EXPECT_EQ(end.score, 1);
    EXPECT_EQ(std::pair(end.minutes, end.seconds), std::pair(1, 7)) << "the clock stopped with the last card";
    EXPECT_TRUE(race.state.paused && race.state.held && race.state.lapRecorded);
    Updates(3);
    EXPECT_EQ(seams.lapEnds.size(), 1u) << "once per lap";
}

// A card held over a pile it fits: released while paused it goes home unlaid, released before
// the pause it is laid; either way the grip ends and a later drag moves only its own card.
TEST_F(GameBoardTest, ACardHeldAcrossAPauseEndsItsGripWhicheverComesFirst)
{
    for (const bool pauseFirst : {true, false}) {
        SCOPED_TRACE(pauseFirst ? "paused, then released" : "released, then paused");
        Table({5, 9, 9, 9, 9}, {9, 9, 9, 9, 9}, 4, 12, {30});
        board.MouseDown(271 + 30, 360 + 30, 1);
        board.MouseDrag(LeftX + 30, PileY + 30);
        if (pauseFirst) race.state.paused = true;
        board.MouseUp(LeftX + 30, PileY + 30, 1);
        race.state.paused = true;
        EXPECT_FALSE(race.state.grip.dragging);
        EXPECT_EQ(race.leftPile.cards.size(), pauseFirst ? 1u : 2u);
        const Card& home = race.state.playerHand[0].First();
        EXPECT_FALSE(home.IsDragging());
        const float homeX = home.x;
        const float homeY = home.y;
        if (pauseFirst) {
            EXPECT_EQ(std::pair(homeX, homeY), std::pair(271.0f, 360.0f));
        }

        board.MouseDown(10, 10, 1);  // resumes
        ASSERT_FALSE(race.state.paused);
        const CardSlot& next = race.state.playerHand[1];
        board.MouseDown(next.x + 30, next.y + 30, 1);
        board.MouseDrag(400 + 30, 150 + 30);
        EXPECT_EQ(std::pair(next.First().x, next.First().y), std::pair(400.0f, 150.0f));
        EXPECT_EQ(std::pair(home.x, home.y), std::pair(homeX, homeY)) << "nothing else follows";
    }
}

TEST_F(GameBoardTest, ComputerPicksTheLeftmostPlayableCardAndTheLeftPileFirst)
{
    struct Case {
        std::vector<int> hand;
        int left, right;
        int slot, pile;  // -1 slot: stuck
    } cases[] = {
        {{11, 5, 7, 11, 11}, 4, 8, 1, 0},   // slot 1 fits the left
        {{11, 7, 5, 11, 11}, 4, 8, 1, 1},   // slot 1 fits only the right
        {{11, 11, 5, 11, 11}, 4, 6, 2, 0},   // fits both: left
        {{11, 11, 11, 11, 1}, 13, 6, 4, 0},  // an ace on a king
        {{11, 11, 11, 11, 11}, 4, 6, -1, 0},  // nothing fits: the side piles become active
    };
    for (const Case& c : cases) {
        const int fits = c.left % 13 + 1;  // the player can move, so no stall speeds the computer up
        Table({fits, fits, fits, fits, fits}, c.hand, c.left, c.right);
        race.computer = ComputerOpponent();
        race.strength.thinkTime = 3;
        Updates(1);
        EXPECT_FALSE(race.computer.busy) << "the first decision comes after thinkTime - 1 updates";
        Updates(1);
        EXPECT_EQ(race.computer.busy, c.slot >= 0);
        EXPECT_EQ(race.leftSide.active, c.slot < 0);
        if (c.slot < 0) continue;
        EXPECT_EQ(race.computer.chosenSlot, c.slot);
        EXPECT_EQ(race.computer.targetPile, c.pile);
        EXPECT_EQ(race.computer.targetX, c.pile == 0 ? LeftX : RightX);
        EXPECT_EQ(race.computer.startX, 271 + 61 * c.slot);
        EXPECT_EQ(race.computer.startY, 160);
    }
}

TEST_F(GameBoardTest, ComputerLeavesACardStillSlidingInFromItsStock)
{
    // Pushed to a pile at 5 pixels an update while sliding home at 5, such a card never arrived.
    Table({5, 5, 5, 5, 5}, {0, 11, 3, 11, 11}, 4, 8, {}, {2});
    race.state.DealFromStock(race.state.computerHand[0], race.state.computerStock, 271, 160, Side::Computer);
    race.strength.thinkTime = 1;
    race.strength.moveSpeed = 5.0f;
    board.Update();
    EXPECT_TRUE(race.computer.busy);
    EXPECT_EQ(race.computer.chosenSlot, 2);
}

TEST_F(GameBoardTest, ComputerCardLandsOnlyIfItStillFitsOnArrival)
{
    struct Case {
        bool covered;  // the pile changed under the travelling card
        std::vector<int> stock;
    } cases[] = {{false, {33}}, {true, {33}}, {false, {}}};
    for (const Case& c : cases) {
        Table({2, 2, 2, 2, 2}, {5, 9, 9, 9, 9}, 4, 12, {}, c.stock);
        race.computer = ComputerOpponent();
        race.strength.thinkTime = 1;
        race.strength.moveSpeed = 10.0f;
        Updates(1);
        ASSERT_TRUE(race.computer.busy);
        board.Update();
        EXPECT_FALSE(race.state.computerHand[0].First().faceDown) << "travels face up";
        if (c.covered) race.leftPile.cards.push_back(MakeCard(11, race.leftPile));
        for (int i = 0; i < 100 && race.computer.busy; ++i) board.Update();
        ASSERT_FALSE(race.computer.busy);
        if (c.stock.empty()) {
            EXPECT_EQ(TopRank(race.leftPile), 5);
            EXPECT_FALSE(race.leftPile.Top().faceDown) << "laid face up, with no stock card to follow";
            EXPECT_TRUE(race.state.computerHand[0].Empty());
            continue;
        }
        const Card& card = race.state.computerHand[0].First();
        if (c.covered) {
            EXPECT_EQ(card.rank, 5);
            EXPECT_EQ(card.x, 271.0f);
            EXPECT_EQ(card.y, 160.0f);
            EXPECT_TRUE(card.faceDown);
            EXPECT_EQ(TopRank(race.leftPile), 11);
        } else {
            EXPECT_EQ(TopRank(race.leftPile), 5);
            EXPECT_FALSE(race.leftPile.Top().faceDown);
            EXPECT_EQ(card.rank, Card::RankOf(33));  // the stock's card, face down, sliding home
            EXPECT_TRUE(card.faceDown);
            EXPECT_TRUE(card.moving);
            EXPECT_EQ(card.destinationX, 271);
            EXPECT_FLOAT_EQ(race.computerCar.speed, 2.0f);
        }
    }
}

TEST_F(GameBoardTest, ComputerCardArrivesWhateverTheMoveSpeed)
{
    // No speed would hold the card in the air for ever; a fast one would jump over the pile.
    for (const float speed : {0.0f, -3.0f, 25.0f, 500.0f, std::numeric_limits<float>::quiet_NaN()}) {
        Table({2, 2, 2, 2, 2}, {5, 9, 9, 9, 9}, 4, 12);
        race.computer = ComputerOpponent();
        race.strength.thinkTime = 1;
        race.strength.moveSpeed = speed;
        for (int i = 0; i < 1000 && race.leftPile.cards.size() == 1; ++i) board.Update();
        EXPECT_EQ(TopRank(race.leftPile), 5) << speed;
        EXPECT_FALSE(race.computer.busy) << speed;
    }
}

TEST_F(GameBoardTest, StallHalvesThinkingUntilThePlayerCanMoveAgain)
{
    Table({9, 9, 9, 9, 9}, {12, 12, 12, 12, 12}, 2, 5);
    race.strength.thinkTime = 801;
    race.strength.moveSpeed = 1.5f;
    board.Update();
    EXPECT_TRUE(race.strength.stalled);
    EXPECT_EQ(race.strength.thinkTime, 400);
    EXPECT_FLOAT_EQ(race.strength.moveSpeed, 3.0f);
    board.Update();
    EXPECT_EQ(race.strength.thinkTime, 400) << "halved once, not every update";
    race.leftPile.cards.push_back(MakeCard(8, race.leftPile));  // a 9 now fits
    board.Update();
    EXPECT_FALSE(race.strength.stalled);
    EXPECT_EQ(race.strength.thinkTime, 801);
    EXPECT_FLOAT_EQ(race.strength.moveSpeed, 1.5f);
}

TEST_F(GameBoardTest, RolloverFollowsTheCardOrActivePileUnderTheMouse)
{
    Table({9, 9, 9, 9, 9}, {9, 9, 9, 9, 9}, 2, 5);
    board.MouseMove(332 + 61, 360 + 74);  // the far corner of slot 1 touches slot 2's edge: last wins
    EXPECT_TRUE(board.rolloverShown);
    EXPECT_EQ(board.rolloverX, 393);
    board.MouseMove(Race::LeftSideX + 3, PileY + 3);
    EXPECT_FALSE(board.rolloverShown);
    race.leftSide.SetActive(true);
    board.MouseMove(Race::LeftSideX + 3, PileY + 3);
    EXPECT_TRUE(board.rolloverShown);
    EXPECT_EQ(board.rolloverX, Race::LeftSideX);
}

TEST_F(GameBoardTest, WidgetManagerRoutesThePlayersMouseAndUpdatesToTheBoard)
{
    Zest::WidgetManager manager;
    board.Resize(0, 0, 800, 600);
    manager.AddWidget(&board);
    Table({5, 9, 9, 9, 9}, {9, 9, 9, 9, 9}, 4, 12, {30});
    manager.MouseMove(300, 390);
    manager.MouseDown(300, 390, 1);
    manager.MouseDrag(320, 350);
    manager.MouseDrag(LeftX + 29, PileY + 30);
    manager.MouseUp(LeftX + 29, PileY + 30, 1);
    EXPECT_EQ(TopRank(race.leftPile), 5);
    EXPECT_EQ(race.state.score, 1);
    manager.UpdateFrame();
    EXPECT_EQ(race.state.clock.hundredths, 1);
    manager.RemoveWidget(&board);
}

}  // namespace
}  // namespace Vantro::Test
