/*
 * Checks that the frame-rate and demo-time overlay is drawn into the bottom-right corner of the
 * screen and nowhere else. OverlayApp wires an application to a fake clock and a blank 320 x 240
 * memory image as its screen. Each test draws once, then counts bright pixels or runs of bright
 * rows to see where text appeared and how many lines it took.
 */
#include "framework/app/ZestAppBase.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/platform/FakeClock.h"
#include "framework/platform/KeyCodes.h"
#include "framework/widgets/WidgetManager.h"

#include <gtest/gtest.h>

namespace Zest {
namespace {

int BrightPixels(MemoryImage& image, const Rect& area)
{
    int count = 0;
    const std::uint32_t* pixels = image.GetPixels();
    for (int y = area.y; y < area.Bottom(); ++y) {
        for (int x = area.x; x < area.Right(); ++x)
            count += (pixels[y * image.GetWidth() + x] & 0xFF) > 0x80;
    }
    return count;
}

// A 320 x 240 application on a fake clock that draws its widgets onto a blank memory screen.
struct OverlayApp {
    FakeClock clock;
    ZestAppBase app;
    MemoryImage screen;

    OverlayApp()
    {
        app.clock = &clock;
        // Resetting it lets the first DrawDirtyStuff call under the fake clock draw right away.
        app.nextDrawTime = 0;  // stamped from the real clock at construction
        app.width = 320;
        app.height = 240;
        screen.CreateBlank(320, 240);
        screen.ClearPixels();
        app.widgetManager = app.CreateWidgetManager();
        app.widgetManager->Resize(320, 240);
        app.widgetManager->SetScreenImage(&screen);
    }
};

TEST(FpsOverlayTest, F3WithDebugKeysDrawsTheOverlayInTheBottomRightCorner)
{
    OverlayApp overlay;
    ZestAppBase& app = overlay.app;
    MemoryImage& screen = overlay.screen;

    app.debugKeysEnabled = true;
    // F3 is KeyF1 + 2; with debug keys enabled it toggles showFPS, and the second press turns it
    // back off.
    EXPECT_TRUE(app.DebugKeyDown(KeyF1 + 2));
    ASSERT_TRUE(app.showFPS);
    app.DrawDirtyStuff();
    EXPECT_GT(BrightPixels(screen, Rect(200, 200, 110, 30)), 5) << "white text near the corner";
    // The overlay stays inside the bottom-right area, leaving the rest of the screen untouched.
    EXPECT_EQ(BrightPixels(screen, Rect(0, 0, 200, 200)), 0) << "nothing elsewhere";

    EXPECT_TRUE(app.DebugKeyDown(KeyF1 + 2));
    EXPECT_FALSE(app.showFPS);
    // Detaches the screen, which as the later-declared member is destroyed before the application
    // and its widget manager.
    app.widgetManager->SetScreenImage(nullptr);
}

// Runs of screen rows with bright pixels in the columns [x, x + w): one per line of overlay text.
int TextLines(MemoryImage& image, int x, int w)
{
    int lines = 0;
    bool inLine = false;
    for (int y = 0; y < image.GetHeight(); ++y) {
        const bool bright = BrightPixels(image, Rect(x, y, w, 1)) > 0;
        lines += bright && !inLine;
        // A line of text is counted on its first bright row, so gaps between lines separate the
        // counts.
        inLine = bright;
    }
    return lines;
}

TEST(FpsOverlayTest, PlaybackShowsTheDemoTimeAboveTheFrameRate)
{
    struct Case {
        bool showFPS;
        int lines;
    };
    for (const Case c : {Case{false, 1}, Case{true, 2}}) {
        OverlayApp overlay;
        ZestAppBase& app = overlay.app;
        MemoryImage& screen = overlay.screen;
        app.playingDemo = true;
        // The expected "01:02:05" means 372500 updates at 100 a second, 3725 s.
        app.demoLength = 100 * 3725;  // 1 h 2 min 5 s
        app.showFPS = c.showFPS;
        app.DrawDirtyStuff();
        // The demo time is drawn alone, or above the frame rate when F3 is on, always right of
        // column 150.
        EXPECT_EQ(TextLines(screen, 150, 160), c.lines) << "F3 " << c.showFPS;
        EXPECT_EQ(BrightPixels(screen, Rect(0, 0, 150, 240)), 0) << "F3 " << c.showFPS;
        EXPECT_EQ(app.DemoTimeText(), "01:02:05");
        app.widgetManager->SetScreenImage(nullptr);
    }
}

}  // namespace
}  // namespace Zest
