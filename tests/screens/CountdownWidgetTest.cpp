/*
 * Checks the race-start countdown widget. FrameFor is checked on its own: it maps a stage and the
 * updates elapsed to the picture cell drawn, its rectangle and its fade. Then, with the race
 * dialog fixture, the tests check the sound for each stage, the countdown standing still while the
 * application is inactive, how it starts the race when it ends, and what it draws.
 */
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "game/match/Rules.h"
#include "game/match/SoundIds.h"
#include "game/screens/CountdownWidget.h"
#include "tests/screens/RaceDialogFixture.h"

#include <utility>
#include <vector>

namespace Vantro::Test {
namespace {

TEST(CountdownFrame, EachStageGrowsToTwiceItsSizeAboutTheCentreWhileFading)
{
    struct Case {
        int stage, elapsed;
        Zest::Rect source;
        int workX, alpha;
        Zest::Rect dest;
    };
    // The numbers fit alpha = 255 * (200 - elapsed) / 200 truncated (191 at 50) and a size of cell
    // * elapsed / 100 centred on (400, 300), so stage 2 at 50 is 160 x 160 at (320, 220). Stages 0
    // to 2 are 320-wide cells side by side, and stage 3 is a 520-wide cell at x 960 with workX 0.
    const Case cases[] = {
        {0, 0, {0, 0, 320, 320}, 100, 255, {400, 300, 0, 0}},
        {0, 100, {0, 0, 320, 320}, 100, 127, {240, 140, 320, 320}},
        {1, 199, {320, 0, 320, 320}, 100, 1, {81, -18, 637, 637}},
        {2, 50, {640, 0, 320, 320}, 100, 191, {320, 220, 160, 160}},
        {3, 100, {960, 0, 520, 320}, 0, 127, {140, 140, 520, 320}},
        {3, 199, {960, 0, 520, 320}, 0, 1, {-117, -18, 1035, 637}},
    };
    for (const Case& c : cases) {
        const CountdownWidget::Frame frame = CountdownWidget::FrameFor(c.stage, c.elapsed);
        EXPECT_EQ(frame.source, c.source) << c.stage << "/" << c.elapsed;
        EXPECT_EQ(frame.workX, c.workX) << c.stage << "/" << c.elapsed;
        EXPECT_EQ(frame.alpha, c.alpha) << c.stage << "/" << c.elapsed;
        EXPECT_EQ(frame.dest, c.dest) << c.stage << "/" << c.elapsed;
    }
}

TEST_F(RaceDialogTest, CountdownSoundsEachStageThenStartsTheRace)
{
    CountdownWidget* countdown = CountdownWidget::Open(app);
    EXPECT_EQ(Manager().GetWidgets().back(), countdown);
    Manager().MouseMove(RaceState::HandOriginX + CardWidth + 30, RaceState::HandOriginY + 30);  // over the first card
    EXPECT_FALSE(app.board->rolloverShown);

    std::vector<std::pair<int, int>> heard;  // (update, sound)
    // One update at a time, noting the update on which each new sound was played.
    for (int update = 1; update <= 799; ++update) {
        Updates(1);
        for (std::size_t i = heard.size(); i < sounds->played.size(); ++i)
            heard.emplace_back(update, sounds->played[i]);
    }
    const std::vector<std::pair<int, int>> expected{
        {1, SoundCountdown}, {200, SoundCountdown}, {400, SoundCountdown}, {600, SoundGo}};
    EXPECT_EQ(heard, expected);
    EXPECT_TRUE(Manager().HasWidget(countdown));
    EXPECT_TRUE(State().paused && State().held);

    // The 800th update ends the countdown: the widget leaves the manager and awaits deletion, and
    // the race is neither paused nor held.
    Updates(1);
    EXPECT_FALSE(Manager().HasWidget(countdown));
    EXPECT_TRUE(PendingDelete(countdown));
    EXPECT_FALSE(State().paused || State().held);
    EXPECT_TRUE(app.board->rolloverShown) << "the card under the pointer lights up as the race starts";
    EXPECT_EQ(sounds->played.size(), 4u);
}

TEST_F(RaceDialogTest, CountdownStandsStillWhileTheApplicationIsInactive)
{
    CountdownWidget* countdown = CountdownWidget::Open(app);
    app.active = false;
    // While inactive, updates neither advance stage and elapsed nor play a sound.
    Updates(900);
    EXPECT_TRUE(sounds->played.empty());
    EXPECT_EQ(countdown->stage, 0);
    EXPECT_EQ(countdown->elapsed, 0);
    app.active = true;
    // Once active again, 800 updates run the whole countdown.
    Updates(800);
    EXPECT_FALSE(Manager().HasWidget(countdown));
}

TEST_F(RaceDialogTest, CountdownDrawsTheStageInsideItsGrowingRectangle)
{
    CountdownWidget* countdown = CountdownWidget::Open(app);
    Updates(100);  // 3, half grown: 320 x 320 at (240, 140)
    Zest::MemoryImage screen;
    screen.CreateBlank(800, 600);
    Zest::Graphics g(&screen);
    countdown->Draw(&g);
    // Inside the grown rectangle pixels are drawn, while just outside it (x 238, y 462) the blank
    // stays zero.
    EXPECT_NE(screen.PixelAt(400, 300), 0u);
    EXPECT_NE(screen.PixelAt(241, 141), 0u);
    EXPECT_EQ(screen.PixelAt(238, 300), 0u);
    EXPECT_EQ(screen.PixelAt(400, 462), 0u);
    // Runs out the rest of the countdown's 800 updates.
    Updates(700);
}

}  // namespace
}  // namespace Vantro::Test
