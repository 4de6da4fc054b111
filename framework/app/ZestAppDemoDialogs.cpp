// The demo player's dialogs: Jump To Time and the Marker List, each in a small window of its own,
// with the replay waiting while one is open.
#include "framework/app/ZestAppBase.h"

#include "framework/app/DemoJump.h"
#include "framework/app/JumpToTimeDialog.h"
#include "framework/app/MarkerListDialog.h"
#include "framework/platform/PlatformWindow.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Zest {

namespace {

const char* const JumpTimeSetting = "DemoJumpTime";

}  // namespace

// The jump time is the player's own setting, not part of the replayed run: it is read and written
// past the demo stream, whose next record belongs to the run.
void ZestAppBase::OpenJumpToTime()
{
    if (OpenDemoDialog())
        return;
    SettingsDemoHook* const hook = std::exchange(settingsDemoHook, nullptr);
    std::string text;
    RegistryReadString(JumpTimeSetting, text);
    settingsDemoHook = hook;
    jumpDialog = std::make_unique<JumpToTimeDialog>(text);
    int x = 0;
    int y = 0;
    DialogCentre(x, y);
    if (!jumpDialog->Open(x, y))
        DebugOutput("The Jump To Time window could not be opened\r\n");
}

void ZestAppBase::OpenMarkerList()
{
    if (OpenDemoDialog())
        return;
    std::vector<std::string> lines;
    for (const auto& [name, update] : markers)
        lines.push_back(MarkerLine(name, update, demoLength, frameTime));
    markerDialog = std::make_unique<MarkerListDialog>(lines);
    int x = 0;
    int y = 0;
    DialogCentre(x, y);
    if (!markerDialog->Open(x, y))
        DebugOutput("The Marker List window could not be opened\r\n");
}

DemoDialog* ZestAppBase::OpenDemoDialog() const
{
    if (jumpDialog)
        return jumpDialog.get();
    return markerDialog.get();
}

void ZestAppBase::DialogCentre(int& x, int& y) const
{
    const Rect area = mainWindow && mainWindow->IsCreated() ? mainWindow->ClientRect() : PlatformWindow::DesktopBounds();
    x = area.x + area.width / 2;
    y = area.y + area.height / 2;
}

bool ZestAppBase::ServeDemoDialog(bool allowSleep)
{
    DemoDialog* const dialog = OpenDemoDialog();
    dialog->Update();
    dialog->Draw();
    if (dialog->GetResult() != DemoDialog::Result::Open) {
        CloseDemoDialog();
        return true;
    }
    DeletePendingWidgets();
    if (!allowSleep)
        return false;
    ++sleepCount;
    clock->SleepMs(frameTime);
    return true;
}

void ZestAppBase::CloseDemoDialog()
{
    if (jumpDialog && jumpDialog->GetResult() == DemoDialog::Result::Ok) {
        const std::string& text = jumpDialog->Text();
        // Stored with its terminator, as the settings store keeps text.
        SettingsDemoHook* const hook = std::exchange(settingsDemoHook, nullptr);
        RegistryWrite(JumpTimeSetting, RegString, reinterpret_cast<const std::uint8_t*>(text.c_str()),
                      static_cast<std::uint32_t>(text.size() + 1));
        settingsDemoHook = hook;
        playbackTargetUpdate = DemoJumpTarget(text, demoLength, frameTime);
    }
    if (markerDialog && markerDialog->GetResult() == DemoDialog::Result::Ok) {
        const int chosen = markerDialog->Chosen();
        if (chosen >= 0 && chosen < static_cast<int>(markers.size()) && markers[chosen].second > updateCount)
            playbackTargetUpdate = markers[chosen].second;
    }
    jumpDialog.reset();
    markerDialog.reset();
    // The time the replay waited is not caught up at the normal pace.
    ResetTiming(false);
    if (mainWindow && !shutdown)
        mainWindow->Raise();
}

}  // namespace Zest
