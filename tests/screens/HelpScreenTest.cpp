#include "game/data/PlayerProfile.h"
#include "game/data/ProfileStore.h"
#include "game/match/Race.h"
#include "game/screens/HelpScreen.h"
#include "tests/screens/ScreenTestSupport.h"

#include <memory>

namespace Vantro::Test {
namespace {

constexpr int PlayX = 395, PlayY = 468;

class HelpScreenTest : public ScreenTest {
protected:
    HelpScreenTest()
    {
        WritePicture("media/buttons/Play.png", 222, 64, 0xFF00FF00);
        WritePicture("media/buttons/PlayRollover.png", 222, 64, 0xFF00FF00);
        app.profileStore->AddPlayer(std::make_unique<PlayerProfile>("Ann"));
        app.SetCurrentProfile(&app.profileStore->GetPlayer(0));
        app.race->state.countdownPending = true;
        help->Resize(0, 0, 800, 600);
        Manager().AddWidget(help.get());
        help->Show();
    }
    // One framework update: the application's count, then every widget.
    void Tick()
    {
        ++app.updateCount;
        Manager().UpdateFrame();
    }

    int closings = 0;
    std::unique_ptr<HelpScreen> help = std::make_unique<HelpScreen>(app, [this] { ++closings; });
};

TEST_F(HelpScreenTest, SlidesInFivePixelsPerUpdateBeforeTheDemoCardMoves)
{
    app.updateCount = 199;  // the demo card's round would start on the next update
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
    EXPECT_EQ(app.UpdateCounter(), 361) << "a visible screen counts its updates";
}

TEST_F(HelpScreenTest, PlayLeavesForTheCountdownOthersClicksDoNothing)
{
    for (int i = 0; i < 161; ++i) Tick();
    Click(PlayX - 5, PlayY + 10);
    Manager().MouseDown(PlayX + 10, PlayY + 10, -1);  // right button
    Manager().MouseUp(PlayX + 10, PlayY + 10, -1);
    EXPECT_TRUE(Manager().HasWidget(help.get()));
    EXPECT_TRUE(app.race->state.countdownPending);
    EXPECT_EQ(closings, 0);

    Click(PlayX + 10, PlayY + 10);
    EXPECT_FALSE(Manager().HasWidget(help.get()));
    EXPECT_FALSE(app.race->state.countdownPending);
    EXPECT_FALSE(app.profileStore->GetPlayer(0).played);
    EXPECT_EQ(closings, 1);
}

TEST_F(HelpScreenTest, PlayWorksMidSlideWhereTheButtonIsDrawn)
{
    for (int i = 0; i < 61; ++i) Tick();  // left edge at -500
    ASSERT_EQ(help->x, -500);
    Click(PlayX + 10 - 800, PlayY + 10);  // left of the screen, nothing there
    EXPECT_EQ(closings, 0);
    Click(help->x + PlayX + 10, PlayY + 10);
    EXPECT_EQ(closings, 1);
}

}  // namespace
}  // namespace Vantro::Test
