#include "framework/app/ZestAppBase.h"
#include "framework/graphics/DDInterface.h"
#include "framework/platform/Platform.h"
#include "tests/graphics/DisplayTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Zest {
namespace {

class SaverApp : public ZestAppBase {
public:
    SaverApp()
    {
        productName = "screen_saver_rule";
        registryKey = "ZestAppFramework\\Test";
        display = std::make_unique<DDInterface>(std::make_unique<Test::FakeBackend>());
    }
};

// What the desktop is told along a run: held off while loading (windowed or not), allowed once
// loaded in a window, held off again in full screen, allowed again back in the window.
TEST(ScreenSaverRuleTest, AllowedOnlyWhileLoadedInAWindow)
{
    std::string error;
    ASSERT_TRUE(PlatformStartup(error)) << error;
    AllowScreenSaver(true, nullptr);  // what an earlier run in this process left must not count

    SaverApp app;
    app.windowed = true;
    app.MakeWindow();
    EXPECT_FALSE(ScreenSaverEnabled()) << "windowed, loading";
    app.SwitchScreenMode(false);
    EXPECT_FALSE(ScreenSaverEnabled()) << "full screen, loading";
    app.SwitchScreenMode(true);
    EXPECT_FALSE(ScreenSaverEnabled()) << "back in the window, still loading";

    app.loadingThreadCompleted = true;
    ASSERT_TRUE(app.UpdateStep());
    ASSERT_TRUE(app.loaded);
    EXPECT_TRUE(ScreenSaverEnabled()) << "windowed, loaded";
    app.SwitchScreenMode(false);
    EXPECT_FALSE(ScreenSaverEnabled()) << "full screen, loaded";
    app.SwitchScreenMode(true);
    EXPECT_TRUE(ScreenSaverEnabled()) << "windowed again, loaded";
}

// Loading that completes while the game is full screen leaves the screen saver held off.
TEST(ScreenSaverRuleTest, LoadingDoneInFullScreenKeepsItHeldOff)
{
    std::string error;
    ASSERT_TRUE(PlatformStartup(error)) << error;
    SaverApp app;
    app.windowed = false;
    app.MakeWindow();
    AllowScreenSaver(true, nullptr);
    app.loadingThreadCompleted = true;
    ASSERT_TRUE(app.UpdateStep());
    EXPECT_FALSE(ScreenSaverEnabled());
}

}  // namespace
}  // namespace Zest
