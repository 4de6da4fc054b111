/*
 * Tests the help screen: its slide-in, its Play button by mouse and keys, and its key focus ring.
 * The screen runs against a fake context with a current profile and a pending countdown. Tick
 * raises the framework's update count before each manager frame, which is when the screen's slide
 * and card motion advance. A separate test checks that RaceKeysPanel rows follow the current
 * RaceKeys bindings.
 */
#include "game/data/PlayerProfile.h"
#include "game/data/ProfileStore.h"
#include "game/match/Race.h"
#include "game/screens/HelpScreen.h"
#include "game/screens/RaceKeysPanel.h"
#include "framework/platform/KeyCodes.h"
#include "game/data/RaceKeys.h"
#include "tests/screens/FakeScreenContext.h"

#include <memory>

namespace Vantro::Test {
namespace {

// The Play button's position, measured from the help screen's own left edge.
constexpr int PlayX = 395, PlayY = 468;

class HelpScreenTest : public ContextTest {
protected:
    HelpScreenTest()
    {
        // Play pictures of 222x64, the size the focus ring is expected to have.
        WritePicture("media/buttons/Play.png", 222, 64, 0xFF00FF00);
        WritePicture("media/buttons/PlayRollover.png", 222, 64, 0xFF00FF00);
        context.profiles.AddPlayer(std::make_unique<PlayerProfile>("Ann"));
        context.SetCurrentProfile(&context.profiles.GetPlayer(0));
        context.race.state.countdownPending = true;
        help->Resize(0, 0, 800, 600);
        Manager().AddWidget(help.get());
        help->Show();
    }
    // One framework update: the application's count, then every widget.
    void Tick()
    {
        ++context.framework.updateCount;
        Manager().UpdateFrame();
    }

    int closings = 0;
    // The closing callback only counts calls, so the tests can see when the screen leaves.
    std::unique_ptr<HelpScreen> help = std::make_unique<HelpScreen>(context, [this] { ++closings; });
};

// The first Tick leaves x at -800, and each later one adds 5. Update 161 therefore reaches -800 +
// 5 * 160 = 0, where the screen stays. race.updateCounter counts all 361 ticks.
TEST_F(HelpScreenTest, SlidesInFivePixelsPerUpdateBeforeTheDemoCardMoves)
{
    context.framework.updateCount = 199;  // the demo card's round would start on the next update
    Tick();
    EXPECT_EQ(help->x, -800);
    EXPECT_FALSE(help->cardMotion.moving) << "still sliding";
    for (int update = 2; update <= 161; ++update) {
        Tick();
        ASSERT_EQ(help->x, -800 + 5 * (update - 1)) << update;
    }
    EXPECT_EQ(help->x, 0);
    for (int i = 0; i < 200; ++i) Tick();
    EXPECT_EQ(help->x, 0) << "it rests";
    EXPECT_TRUE(help->cardMotion.moving) << "started at update count 400";
    EXPECT_EQ(context.race.updateCounter, 361) << "a visible screen counts its updates";
}

TEST_F(HelpScreenTest, PlayLeavesForTheCountdownOthersClicksDoNothing)
{
    for (int i = 0; i < 161; ++i) Tick();
    // Five pixels left of the button misses it.
    Click(PlayX - 5, PlayY + 10);
    // A right-button press and release is ignored.
    Manager().MouseDown(PlayX + 10, PlayY + 10, -1);  // right button
    Manager().MouseUp(PlayX + 10, PlayY + 10, -1);
    EXPECT_TRUE(Manager().HasWidget(help.get()));
    EXPECT_TRUE(context.race.state.countdownPending);
    EXPECT_EQ(closings, 0);

    // A left click on Play closes the screen and clears countdownPending, and the player stays
    // unmarked as played.
    Click(PlayX + 10, PlayY + 10);
    EXPECT_FALSE(Manager().HasWidget(help.get()));
    EXPECT_FALSE(context.race.state.countdownPending);
    EXPECT_FALSE(context.profiles.GetPlayer(0).played);
    EXPECT_EQ(closings, 1);
}

TEST_F(HelpScreenTest, PlayWorksMidSlideWhereTheButtonIsDrawn)
{
    // After 61 ticks, x is -800 + 5 * 60 = -500.
    for (int i = 0; i < 61; ++i) Tick();  // left edge at -500
    ASSERT_EQ(help->x, -500);
    // A click where the button would sit with the screen at -800 finds nothing; the hit test
    // follows the screen's current x.
    Click(PlayX + 10 - 800, PlayY + 10);  // left of the screen, nothing there
    EXPECT_EQ(closings, 0);
    Click(help->x + PlayX + 10, PlayY + 10);
    EXPECT_EQ(closings, 1);
}

TEST_F(HelpScreenTest, ReturnOrSpacePressPlayTabShowsTheRingAndAClickHidesIt)
{
    // Tab shows a ring matching the Play button's bounds; a mouse click hides it.
    PressKey(Manager(), Zest::KeyTab);
    ASSERT_TRUE(help->keyFocus.Shown());
    EXPECT_EQ(help->keyFocus.RingBounds(), Zest::Rect(PlayX, PlayY, 222, 64));
    Click(20, 20);
    EXPECT_FALSE(help->keyFocus.Shown());
    // Escape does not close the help screen.
    PressKey(Manager(), Zest::KeyEscape);
    EXPECT_EQ(closings, 0) << "no way back from the help";

    sounds->played.clear();
    // Return works Play with a click sound, like the mouse.
    PressKey(Manager(), Zest::KeyReturn);
    EXPECT_EQ(sounds->played, std::vector<int>{SoundClick});
    EXPECT_FALSE(Manager().HasWidget(help.get()));
    EXPECT_FALSE(context.race.state.countdownPending);
    EXPECT_EQ(closings, 1);
}

// The panel follows the keys as they are bound now: a key taken from another action shows there.
TEST(RaceKeysPanelTest, RowsShowEachActionsKeysAsBound)
{
    using Row = RaceKeysPanel::Row;
    RaceKeys keys;
    const std::vector<Row> defaults{{"Cards", "A S D F G  /  1 2 3 4 5"},
                                    {"Left pile", "J / Left"},
                                    {"Right pile", "K / Right"},
                                    {"Flip", "Space"},
                                    {"Pause", "P"},
                                    {"Menu", "Escape"},
                                    {"Sound", "M"},
                                    {"Arrows + Return", "cursor"}};
    EXPECT_EQ(RaceKeysPanel::Rows(keys), defaults);

    // Binding J to the second card's first slot swaps it with the left pile, which takes S.
    ASSERT_TRUE(keys.Bind(RaceAction::HandCard2, 0, 'J'));  // swapped with the left pile's
    // A key in Flip's second slot is shown after its first key, as "Space / X".
    ASSERT_TRUE(keys.Bind(RaceAction::Flip, 1, 'X'));
    const std::vector<Row> rows = RaceKeysPanel::Rows(keys);
    EXPECT_EQ(rows[0], (Row{"Cards", "A J D F G  /  1 2 3 4 5"}));
    EXPECT_EQ(rows[1], (Row{"Left pile", "S / Left"}));
    EXPECT_EQ(rows[3], (Row{"Flip", "Space / X"}));
}

}  // namespace
}  // namespace Vantro::Test
