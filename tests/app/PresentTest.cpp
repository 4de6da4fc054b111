#include "framework/app/FramePacing.h"
#include "framework/app/ZestAppBase.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/DDInterface.h"
#include "framework/graphics/Graphics.h"
#include "framework/platform/EventPump.h"
#include "framework/platform/FakeClock.h"
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetManager.h"
#include "tests/graphics/DisplayTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace Zest {
namespace {

using Test::FakeBackend;

// A patch that, while it blinks, changes colour and redraws on every update; a steady one
// redraws the same colour on every update.
class Blinker : public Widget {
public:
    explicit Blinker(const Rect& r) { Resize(r); }
    void Update() override
    {
        if (blinking)
            ++colour;
        if (blinking || steady)
            MarkDirty();
    }
    void Draw(Graphics* g) override
    {
        ++draws;
        g->SetColor(Color(colour & 0xFF, 0x40, 0x80));
        g->FillRect(0, 0, width, height);
    }
    bool blinking = false;
    bool steady = false;
    int colour = 0;
    int draws = 0;
};

// The application's loop over a display whose backend records what it uploads.
class PresentApp : public ZestAppBase {
public:
    PresentApp()
    {
        clock = &fake;
        eventPump = std::make_unique<EventPump>(fake);
        widgetManager = CreateWidgetManager();
        widgetManager->Resize(800, 600);
        auto fakeBackend = std::make_unique<FakeBackend>();
        backend = fakeBackend.get();
        display = std::make_unique<DDInterface>(std::move(fakeBackend), &GetDisplayLock());
        display->Init(nullptr, true);
        refreshRate = display->refreshRate;
        widgetManager->SetScreenImage(display->GetScreenImage());
        nextDrawTime = 0;  // stamped from the real clock at construction
        loaded = true;
    }
    ~PresentApp() override { widgetManager->SetScreenImage(nullptr); }

    void RunFor(std::int64_t ms)
    {
        const std::int64_t end = fake.now + ms;
        for (int pass = 0; fake.now < end && pass < 100000; ++pass)
            Process(true);
    }

    FakeClock fake;
    FakeBackend* backend = nullptr;
};

// The loop over one full-screen widget that redraws the same picture on every update, at 60 Hz.
struct SteadyScreen {
    SteadyScreen()
    {
        app.refreshRate = 60;
        background.steady = true;
        app.widgetManager->AddWidget(&background);
    }
    ~SteadyScreen() { app.widgetManager->RemoveWidget(&background); }

    void MoveMouse()
    {
        app.WindowProc(WindowMessage{MessageTarget::Main, MessageKind::MouseMove, 0, MakePointParam(5, 5)});
        app.ProcessDeferredMessages();
    }

    PresentApp app;
    Blinker background{Rect(0, 0, 800, 600)};
};

// After the first frame, only what a widget changed is uploaded, and the texture always ends up
// equal to the screen image; a still screen is not presented at all, even when a widget keeps
// redrawing the same pixels.
TEST(PresentTest, UploadsOnlyTheChangedAreasAndNothingWhenStill)
{
    PresentApp app;
    Blinker background(Rect(0, 0, 800, 600));
    Blinker patch(Rect(700, 500, 200, 200));  // reaches past the screen's corner
    app.widgetManager->AddWidget(&background);
    app.widgetManager->AddWidget(&patch);
    app.RunFor(100);
    ASSERT_GE(app.backend->presents, 1);
    EXPECT_EQ(app.backend->texture, app.backend->lastFrame);

    const int stillPresents = app.backend->presents;
    app.RunFor(5000);
    background.steady = true;
    app.RunFor(1000);
    EXPECT_EQ(app.backend->presents, stillPresents);

    patch.blinking = true;
    app.RunFor(1000);
    EXPECT_GT(app.backend->presents, stillPresents + 40);
    EXPECT_EQ(app.backend->lastChanged, (std::vector<Rect>{Rect(700, 500, 100, 100)}));
    EXPECT_EQ(app.backend->texture, app.backend->lastFrame);
    const std::uint32_t* screen = app.display->GetScreenImage()->GetPixels();
    EXPECT_EQ(app.backend->lastFrame, std::vector<std::uint32_t>(screen, screen + 800 * 600));

    app.widgetManager->RemoveWidget(&background);
    app.widgetManager->RemoveWidget(&patch);
}

// However often the widgets change, frames come at most once per refresh of the display.
TEST(PresentTest, PresentsAtMostAtTheRefreshRate)
{
    for (const int hz : {60, 75, 100}) {
        PresentApp app;
        app.refreshRate = hz;
        Blinker patch(Rect(10, 10, 20, 20));
        patch.blinking = true;
        app.widgetManager->AddWidget(&patch);
        app.RunFor(100);
        const int before = app.backend->presents;
        app.RunFor(2000);
        const int perSecond = (app.backend->presents - before) / 2;
        EXPECT_LE(perSecond, hz) << hz << " Hz";
        EXPECT_GE(perSecond, 45) << hz << " Hz";  // still smooth: updates come every 10 ms
        app.widgetManager->RemoveWidget(&patch);
    }
}

TEST(PresentTest, FrameIntervalFollowsTheRefreshAndBacksOffWhileStill)
{
    struct Case {
        int hz, stillFrames, expected;
    };
    const Case cases[] = {
        {60, 0, 16},
        {75, 0, 13},
        {100, kStillFramesBeforeBackOff - 1, 10},
        {60, kStillFramesBeforeBackOff, 16 * kStillFrameDivisor},
        {100, kStillFramesBeforeDeepBackOff - 1, 10 * kStillFrameDivisor},
        {100, kStillFramesBeforeDeepBackOff, 10 * kDeepStillFrameDivisor},
        {100, kStillFramesBeforeDeepestBackOff - 1, 10 * kDeepStillFrameDivisor},
        {100, kStillFramesBeforeDeepestBackOff, 10 * kDeepestStillFrameDivisor},
        {60, 5000, 16 * kDeepestStillFrameDivisor},
        {0, 0, 0},
        {0, 50, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FrameIntervalMs(c.hz, c.stillFrames), c.expected) << c.hz << " Hz, " << c.stillFrames << " still";
}

TEST(PresentTest, UpdatesPerWakeGrowWithTheStillness)
{
    const std::pair<int, int> cases[] = {
        {0, 1},
        {kStillFramesBeforeDeepBackOff - 1, 1},
        {kStillFramesBeforeDeepBackOff, kStillUpdatesPerWake},
        {kStillFramesBeforeDeepestBackOff - 1, kStillUpdatesPerWake},
        {kStillFramesBeforeDeepestBackOff, kDeepestStillUpdatesPerWake},
        {5000, kDeepestStillUpdatesPerWake},
    };
    for (const auto& [stillFrames, updates] : cases)
        EXPECT_EQ(UpdatesPerWake(stillFrames), updates) << stillFrames << " still";
}

// A screen that keeps redrawing the same picture is drawn less and less often; input brings the
// full rate back at once.
TEST(PresentTest, StillScreenIsDrawnLessOftenUntilInput)
{
    SteadyScreen screen;
    PresentApp& app = screen.app;
    const Blinker& background = screen.background;
    app.RunFor(1000);
    int before = background.draws;
    app.RunFor(500);
    const int firstStillDraws = background.draws - before;
    EXPECT_LE(firstStillDraws, 60 / 2 / kStillFrameDivisor + 1);
    EXPECT_GE(firstStillDraws, 5);
    app.RunFor(1500);
    before = background.draws;
    app.RunFor(2000);
    const int longStillDraws = background.draws - before;
    EXPECT_LE(longStillDraws, 2 * 60 / kDeepStillFrameDivisor + 1);
    EXPECT_GE(longStillDraws, 10);  // still looked at several times a second

    screen.MoveMouse();
    EXPECT_EQ(app.stillFrames, 0);
    const int afterInput = background.draws;
    app.RunFor(100);
    EXPECT_GE(background.draws - afterInput, 4);  // the full rate: a frame every other update
}

// Once a screen has stayed still a while, the loop wakes once per batch of updates instead of
// once per update, yet every update still runs; input brings back one wake per update at once.
TEST(PresentTest, LongStillScreenWakesOncePerBatchOfUpdatesUntilInput)
{
    SteadyScreen screen;
    PresentApp& app = screen.app;
    app.RunFor(3000);
    ASSERT_GE(app.stillFrames, kStillFramesBeforeDeepBackOff);

    int updates = app.updateCount;
    std::size_t sleeps = app.fake.sleeps.size();
    app.RunFor(2000);
    EXPECT_NEAR(app.updateCount - updates, 200, 1);
    const auto stillWakes = static_cast<int>(app.fake.sleeps.size() - sleeps);
    EXPECT_LE(stillWakes, 200 / kStillUpdatesPerWake + 1);
    EXPECT_GE(stillWakes, 200 / kStillUpdatesPerWake - 1);

    app.RunFor(8000);  // long enough for the deepest back-off: larger batches still
    ASSERT_GE(app.stillFrames, kStillFramesBeforeDeepestBackOff);
    updates = app.updateCount;
    sleeps = app.fake.sleeps.size();
    app.RunFor(2000);
    EXPECT_NEAR(app.updateCount - updates, 200, 1);
    const auto deepestWakes = static_cast<int>(app.fake.sleeps.size() - sleeps);
    EXPECT_LE(deepestWakes, 200 / kDeepestStillUpdatesPerWake + 1);
    EXPECT_GE(deepestWakes, 200 / kDeepestStillUpdatesPerWake - 1);

    screen.MoveMouse();
    app.RunFor(300);  // the updates the last batch waited for run first
    updates = app.updateCount;
    sleeps = app.fake.sleeps.size();
    app.RunFor(100);
    EXPECT_NEAR(app.updateCount - updates, 10, 1);
    EXPECT_GE(app.fake.sleeps.size() - sleeps, 9u);
    for (std::size_t i = sleeps; i < app.fake.sleeps.size(); ++i)
        EXPECT_LE(app.fake.sleeps[i], 10);
}

// A paint message shows the last picture again without uploading anything; a display made anew
// takes the whole picture.
TEST(PresentTest, PaintShowsTheLastPictureAndANewDisplayTakesItAll)
{
    PresentApp app;
    app.initialized = true;
    app.running = true;
    app.RunFor(100);
    const int presents = app.backend->presents;
    app.WindowProc(WindowMessage{MessageTarget::Main, MessageKind::Paint, 0, 0});
    EXPECT_EQ(app.backend->presents, presents + 1);
    EXPECT_TRUE(app.backend->lastChanged.empty());

    app.display->Init(nullptr, true);
    ASSERT_TRUE(app.display->Redraw());
    EXPECT_EQ(app.backend->lastChanged, (std::vector<Rect>{Rect(0, 0, 800, 600)}));
}

}  // namespace
}  // namespace Zest
