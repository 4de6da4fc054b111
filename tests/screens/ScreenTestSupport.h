#pragma once

#include "framework/widgets/WidgetManager.h"
#include "game/screens/GameApp.h"
#include "tests/screens/ScreenTestTools.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace Vantro::Test {

// The game application, where a test may put stand-ins for the options and winner screens, and
// screen-mode switches are recorded instead of making a display.
struct TestApp : GameApp {
    Zest::Widget* OptionsScreenForRace() override { return options ? options : GameApp::OptionsScreenForRace(); }
    Zest::Widget* ScreenForWinner() override { return winner ? winner : GameApp::ScreenForWinner(); }
    using GameApp::SwitchScreenMode;
    void SwitchScreenMode(bool wantWindowed, bool is3D) override
    {
        screenModes.emplace_back(wantWindowed, is3D);
        windowed = wantWindowed;
    }
    Zest::Widget* options = nullptr;  // not owned
    Zest::Widget* winner = nullptr;   // not owned
    std::vector<std::pair<bool, bool>> screenModes;  // (wantWindowed, is3D) of each switch
};

// A headless game application with a widget manager over an 800 x 600 window and a sound
// manager that records what plays. Files go to the test's scratch folder.
class ScreenTest : public ::testing::Test {
protected:
    ScreenTest()
    {
        auto recorder = std::make_unique<RecordingSounds>();
        sounds = recorder.get();
        app.soundManager = std::move(recorder);
        app.widgetManager = app.CreateWidgetManager();
        app.widgetManager->Resize(800, 600);
        app.active = true;
    }

    Zest::WidgetManager& Manager() { return *app.widgetManager; }
    // n framework updates of every widget.
    void Updates(int n) { RunUpdates(Manager(), n); }
    // A left click at screen (x, y) through the manager's input path.
    void Click(int x, int y) { ClickAt(Manager(), x, y); }
    // A key pressed and let go, to the widget with the focus.
    void Press(int key) { PressKey(Manager(), key); }

    TestApp app;
    RecordingSounds* sounds = nullptr;  // owned by app
};

}  // namespace Vantro::Test
