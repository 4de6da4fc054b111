#include "framework/app/ZestAppBase.h"
#include "framework/graphics/DDInterface.h"
#include "framework/platform/KeyCodes.h"
#include "framework/platform/Platform.h"
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetManager.h"
#include "tests/graphics/DisplayTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Zest {
namespace {

class RemakeApp : public ZestAppBase {
public:
    RemakeApp()
    {
        productName = "window_remake_keys";
        registryKey = "ZestAppFramework\\Test";
        display = std::make_unique<DDInterface>(std::make_unique<Test::FakeBackend>());
    }
};

struct KeyLog : Widget {
    void KeyUp(int key) override { ups.push_back(key); }
    std::vector<int> ups;
};

// Alt+Return re-makes the window while both keys are down; their key-ups come on no window the
// game knows. The manager must not go on taking them as held (a later Return read as a repeat,
// every key as an Alt shortcut).
TEST(WindowRemakeKeysTest, KeysHeldWhenTheWindowIsMadeAnewComeUp)
{
    std::string error;
    ASSERT_TRUE(PlatformStartup(error)) << error;
    RemakeApp app;
    app.windowed = true;
    app.widgetManager = app.CreateWidgetManager();
    app.MakeWindow();
    KeyLog focused;
    app.widgetManager->AddWidget(&focused);
    app.widgetManager->SetFocus(&focused);

    app.widgetManager->KeyDown(KeyAlt);
    app.widgetManager->KeyDown(KeyReturn);
    app.SwitchScreenMode(false);
    EXPECT_FALSE(app.widgetManager->IsAltDown());
    EXPECT_EQ(focused.ups, (std::vector<int>{KeyReturn, KeyAlt})) << "in key-code order";
    app.widgetManager->KeyDown(KeyReturn);
    EXPECT_FALSE(app.widgetManager->LastKeyRepeated());
    app.widgetManager->RemoveWidget(&focused);
}

}  // namespace
}  // namespace Zest
