#include "framework/app/ZestAppBase.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/DDInterface.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/platform/FakeClock.h"
#include "framework/widgets/WidgetManager.h"
#include "tests/graphics/DisplayTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace Zest {
namespace {

using Test::FakeBackend;

class CursorApp : public ZestAppBase {
public:
    CursorApp()
    {
        clock = &fake;
        widgetManager = CreateWidgetManager();
        widgetManager->Resize(800, 600);
        auto backend = std::make_unique<FakeBackend>();
        backend_ = backend.get();
        display = std::make_unique<DDInterface>(std::move(backend), &GetDisplayLock());
        display->Init(nullptr, true);
        widgetManager->SetScreenImage(display->GetScreenImage());
        mouseIn = true;
        nextDrawTime = 0;  // stamped from the real clock at construction
    }
    ~CursorApp() override { widgetManager->SetScreenImage(nullptr); }

    static std::unique_ptr<MemoryImage> Picture(std::uint32_t argb)
    {
        auto image = std::make_unique<MemoryImage>();
        image->SetPixels(&argb, 1, 1);
        return image;
    }

    FakeClock fake;
    FakeBackend* backend_ = nullptr;
};

// Which picture the display draws, and whether the system pointer stays, for the states that
// decide it. Slot 1 has a picture, slot 0 none.
TEST(CustomCursorTest, PictureIsShownOnlyWhenEnabledInsideAndVisible)
{
    struct Case {
        const char* name;
        bool enabled, playing, inside, hidden;
        int num;
        bool expectPicture;
    };
    const Case cases[] = {
        {"enabled", true, false, true, false, 1, true},
        {"disabled", false, false, true, false, 1, false},
        {"demo playback", false, true, true, false, 1, true},
        {"outside", true, false, false, false, 1, false},
        {"hidden", true, false, true, true, 1, false},
        {"empty slot", true, false, true, false, 0, false},
        {"unknown number is the arrow", true, false, true, false, 9, false},
    };
    for (const Case& c : cases) {
        CursorApp app;
        app.SetCursorImage(1, CursorApp::Picture(0xFFFFFFFF));
        app.customCursorsEnabled = c.enabled;
        app.playingDemo = c.playing;
        app.mouseIn = c.inside;
        app.hidden = c.hidden;
        app.customCursorDirty = false;
        app.SetCursor(c.num);
        EXPECT_EQ(app.display->CursorShown(), c.expectPicture) << c.name;
        EXPECT_EQ(app.customCursorDirty, c.expectPicture) << c.name;
        EXPECT_EQ(app.sysCursorShown, !c.expectPicture || c.playing) << c.name;
    }
}

// Turning custom cursors on forces a frame even though no widget changed, and the frame shows the
// picture at the pointer; turning them off again takes it away.
TEST(CustomCursorTest, ChangeOfPictureForcesAPresentation)
{
    CursorApp app;
    app.SetCursorImage(1, CursorApp::Picture(0xFF00FF00));
    app.SetCursor(1);
    app.loaded = true;
    app.DrawDirtyStuff();  // the first frame
    const int presents = app.backend_->presents;
    app.fake.Advance(20);
    EXPECT_FALSE(app.DrawDirtyStuff());
    app.display->SetCursorPosition(3, 4);
    app.EnableCustomCursors(true);
    app.fake.Advance(20);
    EXPECT_TRUE(app.DrawDirtyStuff());
    EXPECT_EQ(app.backend_->presents, presents + 1);
    EXPECT_EQ(app.backend_->lastFrame[4 * 800 + 3], 0xFF00FF00u);
    EXPECT_FALSE(app.customCursorDirty);

    app.EnableCustomCursors(false);
    app.fake.Advance(20);
    EXPECT_TRUE(app.DrawDirtyStuff());
    EXPECT_EQ(app.backend_->lastFrame[4 * 800 + 3], 0xFF000000u);
}

// Replacing the picture in use never leaves the display pointing at the old one.
TEST(CustomCursorTest, ReplacingTheSlotInUseHandsTheDisplayTheNewPicture)
{
    CursorApp app;
    app.EnableCustomCursors(true);
    app.SetCursorImage(0, CursorApp::Picture(0xFFFF0000));
    app.SetCursorImage(0, CursorApp::Picture(0xFF0000FF));
    ASSERT_TRUE(app.display->Redraw());
    EXPECT_EQ(app.backend_->lastFrame[0], 0xFF0000FFu);
    app.SetCursorImage(0, nullptr);
    EXPECT_FALSE(app.display->CursorShown());
}

}  // namespace
}  // namespace Zest
