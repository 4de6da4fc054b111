// The main loop on a screen that has stayed still: it wakes once per batch of updates, and a key
// or a click that comes in the middle of a batch's wait must still be answered at once. The
// input arrives as SDL events at a chosen moment of the test clock, through the event pump.
#include "framework/app/FramePacing.h"
#include "framework/app/ZestAppBase.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/DDInterface.h"
#include "framework/graphics/Graphics.h"
#include "framework/platform/EventPump.h"
#include "framework/platform/FakeClock.h"
#include "framework/platform/PlatformWindow.h"
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetManager.h"
#include "tests/graphics/DisplayTestSupport.h"
#include "tests/platform/SdlEventsTest.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

namespace Zest {
namespace {

// A full-screen patch that redraws the same grey on every update until a key or a click turns
// it red; it notes when it was told.
class AnsweringPatch : public Widget {
public:
    explicit AnsweringPatch(const Clock& clock_) : clock(clock_) { Resize(0, 0, 800, 600); }
    void Update() override { MarkDirty(); }
    void Draw(Graphics* g) override
    {
        g->SetColor(answeredAt ? Color(200, 0, 0) : Color(90, 90, 90));
        g->FillRect(0, 0, width, height);
    }
    void KeyDown(int) override { Answer(); }
    void MouseDown(int, int, int) override { Answer(); }
    using Widget::MouseDown;

    std::optional<std::int64_t> answeredAt;

private:
    void Answer()
    {
        if (!answeredAt)
            answeredAt = clock.NowMs();
    }
    const Clock& clock;
};

// The application's loop, as RunLoop turns it, over a display whose backend counts presents, at
// 60 Hz, with a main window to wait on (never created: the test clock's wait needs none).
class StillApp : public ZestAppBase {
public:
    StillApp()
    {
        clock = &fake;
        eventPump = std::make_unique<EventPump>(fake);
        mainWindow = std::make_unique<PlatformWindow>();
        widgetManager = CreateWidgetManager();
        widgetManager->Resize(800, 600);
        auto fakeBackend = std::make_unique<Test::FakeBackend>();
        backend = fakeBackend.get();
        display = std::make_unique<DDInterface>(std::move(fakeBackend), &GetDisplayLock());
        display->Init(nullptr, true);
        refreshRate = 60;
        widgetManager->SetScreenImage(display->GetScreenImage());
        nextDrawTime = 0;
        loaded = true;
        widgetManager->AddWidget(&patch);
        widgetManager->SetFocus(&patch);
    }
    ~StillApp() override
    {
        widgetManager->RemoveWidget(&patch);
        widgetManager->SetScreenImage(nullptr);
    }

    void Pass()
    {
        DispatchWindowMessages();
        ProcessDeferredMessages();
        Process(true);
    }
    void RunFor(std::int64_t ms)
    {
        const std::int64_t end = fake.now + ms;
        for (int pass = 0; fake.now < end && pass < 200000; ++pass)
            Pass();
    }
    // Runs until a pass has waited, so that the next wait begins a whole batch from now.
    void RunToTheEndOfAWait()
    {
        for (int pass = 0; pass < 10000; ++pass) {
            const std::int64_t before = fake.now;
            Pass();
            if (fake.now != before)
                return;
        }
    }
    using ZestAppBase::UpdatesPerWake;

    FakeClock fake;
    Test::FakeBackend* backend = nullptr;
    AnsweringPatch patch{fake};
};

SDL_Event KeyPress()
{
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_a;
    return e;
}

SDL_Event Click()
{
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.clicks = 1;
    e.button.x = 400;
    e.button.y = 300;
    return e;
}

class StillScreenInputTest : public Test::SdlEventsTest {};

// After two still seconds the loop wakes every 8 updates, after ten every 25 (80 and 250 ms);
// a key or a click that comes 5 ms into such a wait reaches the widget in that same
// millisecond, and the picture it changes is shown within one refresh.
TEST_F(StillScreenInputTest, InputInTheMiddleOfABatchIsAnsweredAtOnce)
{
    struct Case {
        const char* name;
        int stillMs;
        int updatesPerWake;
        SDL_Event (*input)();
    };
    const Case cases[] = {
        {"key after 3 s", 3000, kStillUpdatesPerWake, KeyPress},
        {"click after 3 s", 3000, kStillUpdatesPerWake, Click},
        {"key after 12 s", 12000, kDeepestStillUpdatesPerWake, KeyPress},
        {"click after 12 s", 12000, kDeepestStillUpdatesPerWake, Click},
    };
    for (const Case& c : cases) {
        StillApp app;
        app.RunFor(c.stillMs);
        ASSERT_EQ(app.UpdatesPerWake(), c.updatesPerWake) << c.name;
        ASSERT_FALSE(app.patch.answeredAt) << c.name;
        app.RunToTheEndOfAWait();

        const std::int64_t arrival = app.fake.now + 5;
        bool arrived = false;
        app.fake.afterSleep = [&] {
            if (arrived || app.fake.now < arrival)
                return;
            arrived = true;
            SDL_Event event = c.input();
            ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        };
        const int presentsBefore = app.backend->presents;
        std::optional<std::int64_t> shownAt;
        for (int pass = 0; !shownAt && app.fake.now < arrival + 1000 && pass < 200000; ++pass) {
            app.Pass();
            if (app.patch.answeredAt && app.backend->presents > presentsBefore)
                shownAt = app.fake.now;
        }
        app.fake.afterSleep = nullptr;

        ASSERT_TRUE(app.patch.answeredAt) << c.name;
        EXPECT_EQ(*app.patch.answeredAt, arrival) << c.name << ": reached the widget late";
        ASSERT_TRUE(shownAt) << c.name;
        EXPECT_LE(*shownAt - arrival, 1000 / 60) << c.name << ": shown late";
        EXPECT_EQ(app.backend->lastFrame[0], 0xFFC80000u) << c.name << ": the answer is what is shown";
    }
}

}  // namespace
}  // namespace Zest
