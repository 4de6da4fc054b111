#include "framework/platform/Platform.h"
#include "framework/platform/PlatformWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace Zest {
namespace {

Uint32 FullScreenFlags(const PlatformWindow& window)
{
    return SDL_GetWindowFlags(static_cast<SDL_Window*>(window.NativeWindow())) & SDL_WINDOW_FULLSCREEN_DESKTOP;
}

// While a message box is up, a full-screen window is an ordinary window, then covers the desktop
// again; a windowed one is left as it is.
TEST(PlatformWindowTest, FullScreenStepsBackForAMessageBoxAndReturns)
{
    std::string error;
    ASSERT_TRUE(PlatformStartup(error)) << error;
    PlatformWindow full;
    ASSERT_TRUE(full.Create("full", 320, 240, true, 0, 0)) << full.LastError();
    ASSERT_EQ(FullScreenFlags(full), Uint32{SDL_WINDOW_FULLSCREEN_DESKTOP});
    full.HandToDesktop(true);
    EXPECT_EQ(FullScreenFlags(full), 0u);
    EXPECT_TRUE(full.IsFullScreen());  // still the mode the application chose
    full.HandToDesktop(false);
    EXPECT_EQ(FullScreenFlags(full), Uint32{SDL_WINDOW_FULLSCREEN_DESKTOP});

    PlatformWindow windowed;
    ASSERT_TRUE(windowed.Create("windowed", 320, 240, false, 10, 10)) << windowed.LastError();
    windowed.HandToDesktop(false);
    EXPECT_EQ(FullScreenFlags(windowed), 0u);
}

// The pointer in a full-screen desktop is found in the scaled, centred picture.
TEST(PlatformWindowTest, WindowPointsMapIntoTheScaledPicture)
{
    struct Case {
        int x, y, windowWidth, windowHeight, expectX, expectY;
    };
    const Case cases[] = {
        {17, 33, 800, 600, 17, 33},        // a window of the picture's size
        {0, 0, 1600, 1200, 0, 0},          // doubled
        {1599, 1199, 1600, 1200, 799, 599},
        {160, 0, 1920, 1200, 0, 0},        // wide desktop: scaled by 2, bars of 160 at the sides
        {1759, 1199, 1920, 1200, 799, 599},
        {100, 600, 1920, 1200, -30, 300},  // in the left bar: outside the picture
        {400, 0, 800, 1000, 400, -200},    // tall desktop: bars of 200 above and below
    };
    for (const Case& c : cases) {
        int x = c.x;
        int y = c.y;
        WindowToPicture(x, y, c.windowWidth, c.windowHeight, 800, 600);
        EXPECT_EQ(x, c.expectX) << c.x << "," << c.y << " in " << c.windowWidth << "x" << c.windowHeight;
        EXPECT_EQ(y, c.expectY) << c.x << "," << c.y << " in " << c.windowWidth << "x" << c.windowHeight;
    }
}

// Warping the pointer to a picture point puts it where that point is drawn on any desktop: the
// window pixel found maps back to the same picture pixel.
TEST(PlatformWindowTest, PicturePointsMapOntoTheScaledWindow)
{
    struct Case {
        int x, y, windowWidth, windowHeight, expectX, expectY;
    };
    const Case cases[] = {
        {340, 500, 800, 600, 340, 500},     // a window of the picture's size
        {340, 500, 1600, 1200, 680, 1000},  // doubled
        {340, 500, 1024, 768, 436, 640},    // 1.28: 340 starts at 435.2
        {0, 0, 1920, 1200, 160, 0},         // wide desktop: bars of 160 at the sides
        {799, 599, 1920, 1200, 1758, 1198},
        {400, 0, 800, 1000, 400, 200},      // tall desktop: bars of 200 above and below
    };
    for (const Case& c : cases) {
        int x = c.x;
        int y = c.y;
        PictureToWindow(x, y, c.windowWidth, c.windowHeight, 800, 600);
        EXPECT_EQ(x, c.expectX) << c.x << "," << c.y << " on " << c.windowWidth << "x" << c.windowHeight;
        EXPECT_EQ(y, c.expectY) << c.x << "," << c.y << " on " << c.windowWidth << "x" << c.windowHeight;
    }

    const std::pair<int, int> desktops[] = {{800, 600}, {1024, 768}, {1280, 1024}, {1366, 768}, {1920, 1080}, {2560, 1440}};
    for (const auto& [w, h] : desktops) {
        for (int px = 0; px < 800; px += 7) {
            for (int py = 0; py < 600; py += 13) {
                int x = px;
                int y = py;
                PictureToWindow(x, y, w, h, 800, 600);
                ASSERT_TRUE(x >= 0 && x < w && y >= 0 && y < h) << px << "," << py << " on " << w << "x" << h;
                WindowToPicture(x, y, w, h, 800, 600);
                ASSERT_EQ(x, px) << "on " << w << "x" << h;
                ASSERT_EQ(y, py) << "on " << w << "x" << h;
            }
        }
    }
}

}  // namespace
}  // namespace Zest
