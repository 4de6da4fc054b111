#include "framework/platform/Platform.h"
#include "framework/platform/PlatformWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace Zest
