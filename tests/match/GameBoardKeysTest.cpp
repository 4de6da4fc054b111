/*
 * Checks that the keyboard plays a race exactly as the mouse does. The fixture gives the race a
 * RaceKeys map and puts the board into a WidgetManager with focus, so Press sends a key down and
 * then up through the manager. Keys for hand slots and for each pile, space for the side piles,
 * arrows with Return for a highlight, and P, M and Escape for the board's buttons are each checked
 * against what the mouse does. Outcome gathers what the player would see or hear, so a whole key
 * run can be compared with a whole drag run.
 */
#include "framework/platform/KeyCodes.h"
#include "framework/widgets/WidgetManager.h"
#include "game/data/RaceKeys.h"
#include "game/match/SoundIds.h"
#include "tests/match/RaceFixture.h"

namespace Vantro::Test {
namespace {

constexpr int LeftX = Race::LeftPileX, RightX = Race::RightPileX, PileY = Race::PileY;

// The race with its keys, the board focused in a widget manager that sends it the keys.
class GameBoardKeysTest : public RaceTest {
protected:
    GameBoardKeysTest()
    {
        race.services.keys = &keys;
        board.Resize(0, 0, 800, 600);
        manager.AddWidget(&board);
        manager.SetFocus(&board);
    }
    // Removes the board while manager, a member of this class, still exists.
    ~GameBoardKeysTest() override { manager.RemoveWidget(&board); }

    void Press(int key)
    {
        // Both go through manager, so the focused board gets them as it would a real key press.
        manager.KeyDown(key);
        manager.KeyUp(key);
    }

    // What a play leaves on the race that the player sees or hears.
    struct Outcome {
        int score, chain, leftTop, rightTop;
        std::size_t popups, stock;
        std::vector<int> sounds;
        float carSpeed, carAngle;
        // The defaulted comparison checks every field, car speed and angle exactly, so key and
        // drag runs must match to the bit.
        bool operator==(const Outcome&) const = default;
    };
    Outcome Seen() const
    {
        return {race.state.score,       race.state.chain,       TopRank(race.leftPile), TopRank(race.rightPile),
                race.state.popups.size(), race.state.playerStock.size(), seams.sounds, race.playerCar.speed,
                race.playerCar.angle};
    }

    RaceKeys keys;
    Zest::WidgetManager manager;
};

TEST_F(GameBoardKeysTest, KeyPlaysScoreSoundAndMoveTheCarExactlyAsDrags)
{
    // Each run resets score, chain, popups, sounds and the player's car before dealing, so both
    // runs start alike.
    const auto race3 = [&](bool byKeys) {
        seams.sounds.clear();
        race.playerCar.speed = 0.0f;
        race.playerCar.angle = 270.0f;
        race.state.score = race.state.chain = 0;
        race.state.popups.clear();
        // 5 and 6 fit only the left pile's 4, then 5; the 12 only the right pile's king.
        Table({5, 6, 12, 9, 9}, {9, 9, 9, 9, 9}, 4, 13, {30, 31, 32, 33});
        if (byKeys) {
            Press('A');
            Press('S');
            Press('3');
        } else {
            DragCard(0, LeftX, PileY);
            DragCard(1, LeftX, PileY);
            DragCard(2, RightX, PileY);
        }
        // Both runs get the same twenty updates before Seen reads the outcome.
        Updates(20);
        return Seen();
    };
    const Outcome dragged = race3(false);
    // The three drags score 33, and the key run must match every field of the outcome.
    EXPECT_EQ(dragged.score, 33);
    EXPECT_EQ(race3(true), dragged);
}

TEST_F(GameBoardKeysTest, KeyPlaysAndFlipsGoIntoTheLapLogAsTheMouseOnesDo)
{
    const auto logged = [&](bool byKeys) {
        // The log starts empty for each run, so Events holds only that run's plays and flip.
        race.state.log.Start({}, LapCarry{});
        Table({5, 6, 12, 9, 9}, {9, 9, 9, 9, 9}, 4, 13, {30, 31}, {40, 41});
        race.leftSide.SetActive(true);
        race.rightSide.SetActive(true);
        if (byKeys) {
            Press('A');
            Press('3');
            Press(Zest::KeySpace);
        } else {
            DragCard(0, LeftX, PileY);
            DragCard(2, RightX, PileY);
            board.MouseDown(race.leftSide.x + 5, race.leftSide.y + 5, 1);
            board.MouseUp(race.leftSide.x + 5, race.leftSide.y + 5, 1);
        }
        return race.state.log.Events();
    };
    using K = LapEvent::Kind;
    // The 5 (value 4) on the left pile, the queen (value 11) on the right, then the flip.
    const std::vector<LapEvent> expected = {{K::PlayerPlay, 0, 0, 4, 0}, {K::PlayerPlay, 0, 2, 11, 1}, {K::Flip, 0}};
    EXPECT_EQ(logged(false), expected);
    EXPECT_EQ(logged(true), expected);
}

TEST_F(GameBoardKeysTest, ACardThatFitsBothWaitsForThePileKeyHeldWithItOrPressedNext)
{
    Table({5, 5, 5, 9, 9}, {9, 9, 9, 9, 9}, 4, 6, {30, 31, 32});
    // The 5 fits both the 4 and the 6, so A waits; K then lays it on the right pile, now topped by
    // 5, for 1 point.
    Press('A');
    EXPECT_EQ(race.state.score, 0) << "waits for a pile";
    Press('K');
    EXPECT_EQ(TopRank(race.rightPile), 5);
    EXPECT_EQ(race.state.score, 1);

    // J held down while S goes down lays the second 5 on the left pile without a further pile
    // press.
    manager.KeyDown('J');  // held while the card key goes down
    Press('S');
    manager.KeyUp('J');
    EXPECT_EQ(race.leftPile.cards.size(), 2u);
    EXPECT_EQ(TopRank(race.leftPile), 5);

    // Another race key cancels the choice: the 9 is refused and J then lays nothing.
    Press('D');
    Press('F');
    Press('J');
    EXPECT_EQ(race.leftPile.cards.size(), 2u);
    EXPECT_EQ(race.state.playerHand[2].First().rank, 5);
}

TEST_F(GameBoardKeysTest, ACardThatFitsNeitherPileOnlyShakesAndSaysNo)
{
    // The 9 in slot 0 fits neither the 4 nor the 6.
    Table({9, 5, 5, 5, 5}, {9, 9, 9, 9, 9}, 4, 6, {30});
    Press('A');
    // The one sound heard is SoundRollover, and nothing is laid.
    EXPECT_EQ(seams.sounds, std::vector<int>{SoundRollover});
    EXPECT_EQ(race.state.score, 0);
    EXPECT_EQ(race.leftPile.cards.size() + race.rightPile.cards.size(), 2u);
    const Card& card = race.state.playerHand[0].First();
    EXPECT_EQ(card.x, 271.0f) << "the card itself stays in its slot; only its picture shakes";
    // A refused card leaves no waiting choice behind.
    EXPECT_FALSE(race.state.keyGrip.pendingSlot);
}

TEST_F(GameBoardKeysTest, TheLastCardLaidByKeyEndsTheLapAndKeysThenDoNothing)
{
    Table({5, 0, 0, 0, 0}, {9, 9, 9, 9, 9}, 4, 12);
    Press('A');
    // One update after laying the last card ends the lap as a win.
    Updates(1);
    ASSERT_EQ(seams.lapResults, std::vector<bool>{true});
    // After the lap ends, every button, flip and Return key does nothing: no clicks, no menu, and
    // no second lap result.
    for (int key : {int('P'), int(Zest::KeyEscape), int('M'), int(Zest::KeySpace), int(Zest::KeyReturn)}) Press(key);
    EXPECT_TRUE(seams.clicks.empty());
    EXPECT_EQ(seams.menusOpened, 0);
    Updates(1);
    EXPECT_EQ(seams.lapResults.size(), 1u);
}

TEST_F(GameBoardKeysTest, TheFlipKeyFlipsOnlyWhenAClickWouldAndNotOnARepeat)
{
    Table({9, 9, 9, 9, 9}, {9, 9, 9, 9, 9}, 4, 12, {30, 31}, {40, 41});
    // Space with both side piles inactive flips nothing.
    manager.KeyDown(Zest::KeySpace);
    EXPECT_EQ(race.leftPile.cards.size(), 1u) << "no side pile flips yet";
    race.leftSide.SetActive(true);
    race.rightSide.SetActive(true);
    manager.KeyDown(Zest::KeySpace);  // still down: the keyboard's repeat
    EXPECT_EQ(race.leftPile.cards.size(), 1u);
    manager.KeyUp(Zest::KeySpace);
    // Only a fresh press after the key went up flips: both piles gain a card and both side piles
    // turn inactive.
    Press(Zest::KeySpace);
    EXPECT_EQ(race.leftPile.cards.size(), 2u);
    EXPECT_EQ(race.rightPile.cards.size(), 2u);
    EXPECT_FALSE(race.leftSide.active || race.rightSide.active);
}

TEST_F(GameBoardKeysTest, ButtonKeysPressTheBoardsButtonsAsTheMouseDoes)
{
    Table({9, 9, 9, 9, 9}, {9, 9, 9, 9, 9}, 4, 12);
    // P pauses without holding the race and raises the pause overlay once.
    Press('P');
    EXPECT_TRUE(race.state.paused);
    EXPECT_FALSE(race.state.held);
    EXPECT_EQ(seams.overlayRaised, 1);
    // The second P resumes, and clicks still lists only the first Pause.
    Press('P');
    EXPECT_FALSE(race.state.paused) << "resumed as any press while paused does";
    EXPECT_EQ(seams.clicks, std::vector<BoardButton>{BoardButton::Pause}) << "resuming clicks no button";

    // M sends one silenced call with true and turns both sound and music off in the profiles,
    // without pausing.
    Press('M');
    EXPECT_EQ(seams.silencedCalls, std::vector<bool>{true});
    EXPECT_TRUE(profiles.soundOff && profiles.musicOff);
    EXPECT_FALSE(race.state.paused);

    // Escape opens the menu once and leaves the race paused and held in it; the second Escape
    // opens nothing.
    Press(Zest::KeyEscape);
    EXPECT_EQ(seams.menusOpened, 1);
    EXPECT_TRUE(race.state.paused && race.state.held && race.state.inRaceMenu);
    Press(Zest::KeyEscape);
    EXPECT_EQ(seams.menusOpened, 1) << "the menu holds the race; the board takes no keys";
}

TEST_F(GameBoardKeysTest, TheHighlightPicksACardAndLaysItThroughTheSameRuleCheck)
{
    Table({5, 9, 9, 9, 9}, {9, 9, 9, 9, 9}, 4, 12, {30, 31});
    const KeyboardGrip& grip = race.state.keyGrip;
    Press(Zest::KeyRight);
    EXPECT_TRUE(grip.cursorShown);
    EXPECT_EQ(grip.cursorAt, CursorPlace::Hand1) << "the first arrow only shows it";
    Press(Zest::KeyReturn);
    EXPECT_EQ(grip.pickedSlot, 0);
    // From Hand1, up and then right twice bring the highlight to the right pile.
    for (int key : {Zest::KeyUp, Zest::KeyRight, Zest::KeyRight}) Press(key);
    ASSERT_EQ(grip.cursorAt, CursorPlace::RightPile);
    Press(Zest::KeyReturn);  // a 5 on the queen: no
    EXPECT_EQ(grip.pickedSlot, 0) << "the card stays picked";
    EXPECT_EQ(seams.sounds, std::vector<int>{SoundRollover});
    // Left moves the highlight to the left pile; Return lays the 5 on the 4, scores 1 and clears
    // the pick.
    Press(Zest::KeyLeft);
    Press(Zest::KeyReturn);
    EXPECT_EQ(TopRank(race.leftPile), 5);
    EXPECT_EQ(race.state.score, 1);
    EXPECT_FALSE(grip.pickedSlot);

    // Escape puts a picked card back and leaves the menu shut; a mouse press hides it all.
    for (int key : {Zest::KeyDown, Zest::KeyReturn}) Press(key);
    ASSERT_EQ(grip.pickedSlot, 1);
    Press(Zest::KeyEscape);
    EXPECT_FALSE(grip.pickedSlot);
    EXPECT_EQ(seams.menusOpened, 0);
    EXPECT_FALSE(race.state.paused);
    // After another Return, a click on the table at 700, 300 leaves no pick and hides the
    // highlight.
    Press(Zest::KeyReturn);
    manager.MouseMove(700, 300);
    manager.MouseDown(700, 300, 1);
    manager.MouseUp(700, 300, 1);
    EXPECT_FALSE(grip.pickedSlot);
    EXPECT_FALSE(grip.cursorShown);
}

TEST_F(GameBoardKeysTest, ANewDealForgetsAWaitingChoiceAndAPickedCard)
{
    Table({5, 9, 9, 9, 9}, {9, 9, 9, 9, 9}, 4, 6);
    // A leaves the 5 waiting, since it fits both the 4 and the 6; arrows and Return pick a card,
    // and pendingSlot is set directly so both are set before the deal.
    Press('A');
    Press(Zest::KeyDown);
    Press(Zest::KeyReturn);
    race.state.keyGrip.pendingSlot = 0;
    // NewLap followed by ResumeRace must clear both the waiting choice and the picked card.
    race.NewLap();
    race.ResumeRace();
    EXPECT_FALSE(race.state.keyGrip.pendingSlot);
    EXPECT_FALSE(race.state.keyGrip.pickedSlot);
}

}  // namespace
}  // namespace Vantro::Test
