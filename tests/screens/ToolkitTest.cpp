/*
 * Checks three pieces of the screen toolkit against a fake context supplied by ContextTest, which
 * provides the framework, the recorded sounds, picture writing and counted updates. ImageButton is
 * checked for which picture it shows for each toggle, state and rollover combination, for its
 * opaque-pixel hit test and for its rollover and click sounds. ScreenTransition is checked for its
 * fade timing, its pausing while the window lacks focus, its place above other widgets and the
 * order of its listener calls. PausedOverlay is checked for shading the window and centring its
 * picture.
 */
#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "game/match/SoundIds.h"
#include "game/screens/ImageButton.h"
#include "game/screens/PausedOverlay.h"
#include "game/screens/ScreenTransition.h"
#include "game/screens/TransitionListener.h"
#include "tests/screens/FakeScreenContext.h"

#include <vector>

namespace Vantro::Test {
namespace {

// Each colour is opaque and used by one picture only, so reading a single pixel tells which
// picture the button is showing.
constexpr std::uint32_t Red = 0xFFFF0000, Green = 0xFF00FF00, Blue = 0xFF0000FF, Yellow = 0xFFFFFF00;

class ImageButtonTest : public ContextTest {
protected:
    ImageButtonTest()
    {
        // 20 x 10 pictures, each its own colour, with a transparent pixel at (5, 5).
        WritePicture("btn/normal.png", 20, 10, Red, 5, 5);
        WritePicture("btn/over.png", 20, 10, Green, 5, 5);
        WritePicture("btn/alt.png", 20, 10, Blue, 5, 5);
        WritePicture("btn/altover.png", 20, 10, Yellow, 5, 5);
        // The alternate pair is only seen on a toggle whose state is on: Blue plain, Yellow under
        // the mouse.
        button.SetAlternateImages("btn/alt.png", "btn/altover.png");
        button.Reload();
    }
    // Pixel (0, 0) is always opaque because the transparent pixel is at (5, 5); the 0 for a
    // missing picture matches none of the four colours.
    std::uint32_t Shown() const { return button.CurrentImage() ? button.CurrentImage()->PixelAt(0, 0) : 0; }

    // At (100, 50), the 20 x 10 picture covers x 100 to 119 and y 50 to 59, so its transparent
    // pixel sits at (105, 55) on screen.
    ImageButton button{framework, 100, 50, "btn/normal.png", "btn/over.png"};
};

TEST_F(ImageButtonTest, ReloadShowsThePictureOfTheTable)
{
    struct Row {
        bool toggle, state, hover;
        std::uint32_t picture;
    };
    // A plain button shows its rollover only when state and hover are both set; a toggle with
    // state on switches to the alternate pair, so toggle, state and hover all true gives Yellow.
    const Row rows[] = {
        {false, false, false, Red}, {false, true, false, Red}, {false, true, true, Green},
        {true, false, false, Red},  {true, false, true, Green}, {true, true, false, Blue},
        {true, true, true, Yellow},
    };
    for (const Row& row : rows) {
        button.toggle = row.toggle;
        button.SetState(row.state);
        button.hover = row.hover;
        button.Reload();
        EXPECT_EQ(Shown(), row.picture) << row.toggle << row.state << row.hover;
    }
}

TEST_F(ImageButtonTest, RolloverFollowsOpaquePixelsAndSoundsOnceOnEntering)
{
    // (101, 51) is an opaque pixel near the corner, so entering there plays the rollover sound
    // once and shows the over picture.
    EXPECT_TRUE(button.MouseMove(101, 51));
    EXPECT_EQ(Shown(), Green);
    EXPECT_EQ(sounds->played, std::vector<int>{SoundRollover});

    EXPECT_TRUE(button.MouseMove(101, 51)) << "same position: nothing";
    EXPECT_TRUE(button.MouseMove(110, 55)) << "still over the picture";
    EXPECT_EQ(sounds->played.size(), 1u);

    // (105, 55) is the transparent pixel, so the move counts as leaving: false is returned and the
    // normal picture comes back.
    EXPECT_FALSE(button.MouseMove(105, 55)) << "the transparent pixel is not the button";
    EXPECT_EQ(Shown(), Red);
    EXPECT_FALSE(button.MouseMove(99, 51));
    EXPECT_EQ(sounds->played.size(), 1u) << "leaving plays nothing";
    EXPECT_EQ(sounds->instance.wrongPlays, 0);
}

TEST_F(ImageButtonTest, ClicksOnlyOnOpaquePixelsInsideThePicture)
{
    // The points are the transparent pixel and one pixel past each edge: 99 is left of x 100, 120
    // is past the last column 119, 60 is below the last row 59, and 49 is above y 50.
    for (auto [x, y] : {std::pair{105, 55}, {99, 55}, {120, 55}, {110, 60}, {110, 49}})
        EXPECT_FALSE(button.HitTest(x, y, false)) << x << "," << y;
    EXPECT_TRUE(sounds->played.empty());
    EXPECT_FALSE(button.GetState());

    // (119, 59) is the bottom-right pixel, the last one inside; passing true only tests, so no
    // click sound plays and the state stays off.
    EXPECT_TRUE(button.HitTest(119, 59, true)) << "silent: a test, not a click";
    EXPECT_TRUE(sounds->played.empty());
    EXPECT_FALSE(button.GetState());

    // The move comes first so the rollover sound is recorded before the click sound.
    button.MouseMove(110, 55);
    EXPECT_TRUE(button.HitTest(110, 55, false));
    EXPECT_EQ(sounds->played, (std::vector<int>{SoundRollover, SoundClick}));
    EXPECT_TRUE(button.GetState());
    EXPECT_FALSE(button.hover) << "a plain button drops its rollover when clicked";
    EXPECT_EQ(Shown(), Red);
}

TEST_F(ImageButtonTest, AToggleKeepsItsRolloverAndShowsTheAlternatePair)
{
    // The first click turns the state on and keeps hover, giving the alternate over picture; the
    // second turns it off, leaving the normal over picture.
    button.toggle = true;
    button.MouseMove(110, 55);
    ASSERT_TRUE(button.HitTest(110, 55, false));
    EXPECT_TRUE(button.hover);
    EXPECT_EQ(Shown(), Yellow);
    ASSERT_TRUE(button.HitTest(110, 55, false));
    EXPECT_FALSE(button.GetState());
    EXPECT_EQ(Shown(), Green);
}

TEST_F(ImageButtonTest, AButtonWhosePictureIsMissingNeverHits)
{
    // Neither picture path is written, so Reload leaves no current image and both hit tests fail
    // without a sound.
    ImageButton missing(framework, 0, 0, "btn/none.png", "btn/none_over.png");
    missing.Reload();
    EXPECT_EQ(missing.CurrentImage(), nullptr);
    EXPECT_FALSE(missing.HitTest(0, 0, false));
    EXPECT_FALSE(missing.MouseMove(0, 0));
    EXPECT_TRUE(sounds->played.empty());
}

struct RecordingListener : TransitionListener {
    // Start reports id 0 here whatever id it is given, as the expected logs show; only the finish
    // carries the caller's id.
    void TransitionStarted(int id) override { log.push_back("started " + std::to_string(id)); }
    void TransitionFinished(int id) override
    {
        log.push_back("finished " + std::to_string(id));
        // Read inside the callback so the test can tell whether the fade still counted as running
        // when the listener was told it ended.
        runningWhenFinished = ScreenTransition::IsRunning(*app);
    }
    Zest::ZestAppBase* app = nullptr;
    std::vector<std::string> log;
    bool runningWhenFinished = true;
};

class ScreenTransitionTest : public ContextTest {
protected:
    // The listener needs the app so its finish callback can ask IsRunning.
    ScreenTransitionTest() { listener.app = &framework; }
    RecordingListener listener;
};

TEST_F(ScreenTransitionTest, FadesOutIn108UpdatesThenRemovesItself)
{
    ScreenTransition* fade = ScreenTransition::Start(framework, listener, 7);
    EXPECT_EQ(listener.log, std::vector<std::string>{"started 0"});
    EXPECT_TRUE(ScreenTransition::IsRunning(framework));
    EXPECT_FALSE(fade->mouseVisible);
    EXPECT_EQ(fade->GetRect(), Zest::Rect(0, 0, 800, 600));

    // Of updates 1 to 107, ten (10, 20 ... 100) do not advance, so 97 steps of 2.5 leave alpha at
    // 12.5.
    Updates(107);
    EXPECT_TRUE(Manager().HasWidget(fade));
    EXPECT_DOUBLE_EQ(fade->alpha, 255.0 - 97 * 2.5) << "no step on updates 10, 20, ... 100";
    // Update 108 is the 98th step; after it the fade has left the manager and told the listener.
    Updates(1);
    EXPECT_FALSE(Manager().HasWidget(fade));
    EXPECT_EQ(listener.log, (std::vector<std::string>{"started 0", "finished 7"}));
    EXPECT_FALSE(listener.runningWhenFinished) << "the next change may start from TransitionFinished";
    EXPECT_FALSE(ScreenTransition::IsRunning(framework));
    // The fade is queued for deletion by the framework rather than freed at once, so the pointer
    // can still be compared here.
    EXPECT_EQ(framework.PendingDeletions(), std::vector<Zest::Widget*>{fade});
}

TEST_F(ScreenTransitionTest, StaysOnTopOfWidgetsAddedDuringTheFade)
{
    ScreenTransition* fade = ScreenTransition::Start(framework, listener, 1);
    Zest::Widget screen;
    // The screen is added after the fade, so it starts above it; one update must put the fade back
    // at the end of the widget list.
    Manager().AddWidget(&screen);
    Updates(1);
    EXPECT_EQ(Manager().GetWidgets().back(), fade);
    Manager().RemoveWidget(&screen);
    Updates(108);
    EXPECT_FALSE(Manager().HasWidget(fade));
}

TEST_F(ScreenTransitionTest, AFadeStartedWithoutFocusWaitsForIt)
{
    // With the app inactive at Start, no update advances, so after 500 updates alpha is still
    // full.
    framework.active = false;
    ScreenTransition* fade = ScreenTransition::Start(framework, listener, 2);
    Updates(500);
    EXPECT_DOUBLE_EQ(fade->alpha, 255.0);
    framework.active = true;
    framework.minimized = true;
    Updates(10);
    EXPECT_DOUBLE_EQ(fade->alpha, 255.0) << "minimised counts as inactive";
    framework.minimized = false;
    // Once active and not minimised the full 108-update count is needed, the same as a fade that
    // never waited.
    Updates(107);
    EXPECT_TRUE(Manager().HasWidget(fade));
    Updates(1);
    EXPECT_FALSE(Manager().HasWidget(fade));
    EXPECT_EQ(listener.log.back(), "finished 2");
}

TEST(ScreenTransitionRule, WithoutAWidgetManagerTheChangeEndsAtOnce)
{
    // A bare ZestAppBase offers no widget manager, so Start calls both listener methods before it
    // returns and queues the fade for deletion.
    Zest::ZestAppBase app;
    RecordingListener listener;
    listener.app = &app;
    ScreenTransition* fade = ScreenTransition::Start(app, listener, 3);
    EXPECT_EQ(listener.log, (std::vector<std::string>{"started 0", "finished 3"}));
    EXPECT_EQ(app.PendingDeletions(), std::vector<Zest::Widget*>{fade});
}

TEST(ScreenTransitionRule, AdvancesOnNineOfTenUpdatesWhileActive)
{
    struct Case {
        bool appActive;
        int updateCount;
        bool active;
        bool advances;
    };
    // Advances is true only when the app and the fade are both active and the update number is not
    // a multiple of ten: 10 and 100 hold, 101 moves on.
    const Case cases[] = {{true, 1, true, true},    {true, 9, true, true},   {true, 10, true, false},
                          {true, 100, true, false}, {true, 101, true, true}, {false, 1, true, false},
                          {true, 1, false, false}};
    for (const Case& c : cases)
        EXPECT_EQ(ScreenTransition::Advances(c.appActive, c.updateCount, c.active), c.advances) << c.updateCount;
}

TEST_F(ContextTest, PausedOverlayShadesTheWindowAndCentresThePicture)
{
    // A 100 x 40 picture centred in 800 x 600 spans x 350 to 449 and y 280 to 319.
    WritePicture("media/game/Paused.png", 100, 40, Red);
    context.pausedPicture = context.GetImage("media/game/Paused");
    PausedOverlay overlay(context);
    overlay.Resize(0, 0, 800, 600);
    Zest::MemoryImage screen;
    screen.CreateBlank(800, 600);
    Zest::Graphics g(&screen);
    g.SetColor(Zest::Color::White);
    g.FillRect(0, 0, 800, 600);

    overlay.Draw(&g);

    // (10, 10) lies outside the picture, so only the shade falls on the white there: about half,
    // 127, with red equal to blue.
    const Zest::Color shaded = Zest::Color::FromPacked(screen.PixelAt(10, 10));
    EXPECT_NEAR(shaded.red, 127, 1);
    EXPECT_EQ(shaded.red, shaded.blue);
    EXPECT_EQ(screen.PixelAt(350, 280), Red) << "top-left corner of the picture";
    EXPECT_EQ(screen.PixelAt(449, 319), Red) << "bottom-right corner";
    // One pixel beyond the left edge and one beyond the right edge must stay unpainted.
    EXPECT_NE(screen.PixelAt(349, 280), Red);
    EXPECT_NE(screen.PixelAt(450, 319), Red);
}

}  // namespace
}  // namespace Vantro::Test
