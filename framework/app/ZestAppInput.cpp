// Window messages turned into widget input: the window procedure, the deferred queue, focus,
// minimising, the pointer's enter and leave, the cursor and the debug keys.
#include "framework/app/ZestAppBase.h"

#include "framework/app/DebugKeys.h"
#include "framework/app/DemoDialog.h"
#include "framework/app/DemoStream.h"
#include "framework/graphics/DDInterface.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/platform/KeyCodes.h"
#include "framework/platform/PlatformWindow.h"
#include "framework/platform/SystemCursors.h"
#include "framework/app/ButtonMessage.h"
#include "framework/widgets/WidgetManager.h"

namespace Zest {

namespace {

bool IsQueuedKind(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Paint:
    case MessageKind::EndSession:
    case MessageKind::Notify:
    case MessageKind::SysChar:
    case MessageKind::None:
        return false;
    default:
        return true;
    }
}

bool IsMouseKind(MessageKind kind)
{
    return kind >= MessageKind::MouseMove && kind <= MessageKind::MButtonUp;
}

}  // namespace

// Messages that need an answer now are handled here; input is queued, in order, for
// ProcessDeferredMessages, which runs between update steps. Nothing is queued behind a close.
void ZestAppBase::StartScreenSaverInput()
{
    int x = 0;
    int y = 0;
    if (mainWindow && mainWindow->PointerInClient(x, y))
        screenSaverInput.Start(x, y);
    else
        screenSaverInput.StartWithoutPointer();
}

void ZestAppBase::WindowProc(const WindowMessage& message)
{
    if (!ForMainWindow(message))
        return;
    // A screen saver ends on the input that would wake the desktop: that input goes nowhere and
    // the main window gets a close through the queue, like any other close.
    if (isScreenSaver && !playingDemo) {
        switch (screenSaverInput.Handle(message)) {
        case ScreenSaverInput::Verdict::Swallow: return;
        case ScreenSaverInput::Verdict::End:
            if (message.kind != MessageKind::Close) {
                WindowProc(WindowMessage{MessageTarget::Main, MessageKind::Close, 0, 0});
                return;
            }
            break;
        case ScreenSaverInput::Verdict::Pass: break;
        }
    }
    switch (message.kind) {
    case MessageKind::Paint:
        if (initialized && !hidden && running)
            Redraw(nullptr);
        return;
    case MessageKind::EndSession:
        Shutdown();
        return;
    case MessageKind::Notify:
        DebugOutput("Another copy was started: coming forward\r\n");
        if (mainWindow)
            mainWindow->Raise();
        return;
    case MessageKind::SysChar:
        // Alt+letter: a character the application says it uses goes to the widgets like any
        // other; the rest are dropped (some desktops would beep).
        if (IsAltKeyUsed(static_cast<int>(message.wParam)))
            WindowProc(WindowMessage{message.window, MessageKind::Char, message.wParam, message.lParam});
        return;
    case MessageKind::ActivateApp:
        if (message.window == MessageTarget::Main && !playingDemo)
            active = message.wParam != 0;
        break;
    default:
        break;
    }
    if (!IsQueuedKind(message.kind))
        return;
    if (popupUp && message.kind != MessageKind::Close)
        return;
    if (deferredMessages.empty() || deferredMessages.back().kind != MessageKind::Close)
        deferredMessages.push_back(message);
    if (message.kind == MessageKind::SysKeyDown)
        HandleSystemKey(static_cast<int>(message.wParam));
}

// Messages carry the OS window they came from: a demo dialog's window takes its own at once (it
// is not part of the replayed run, so nothing of it is queued or recorded), and those of a window
// already closed are dropped. Messages of no window belong to the main one.
bool ZestAppBase::ForMainWindow(const WindowMessage& message)
{
    if (message.windowId == 0)
        return true;
    DemoDialog* const dialog = OpenDemoDialog();
    if (dialog && message.windowId == dialog->WindowId()) {
        dialog->HandleMessage(message);
        return false;
    }
    return mainWindow && message.windowId == mainWindow->WindowId();
}

void ZestAppBase::HandleSystemKey(int key)
{
    if (key == KeyReturn) {
        // A replay follows the recorded screen mode; the player's own Alt+Enter would re-make
        // the display in the middle of it.
        if (!windowedUnavailable && !fullScreenUnavailable && !playingDemo)
            RemakeDisplayOutsideReplay([this] { SwitchScreenMode(!windowed); });
    } else if (key == KeyF4) {
        // Alt+F4 closes the window, as the desktop does when it sees the key itself.
        WindowProc(WindowMessage{MessageTarget::Main, MessageKind::Close, 0, 0});
    }
}

void ZestAppBase::ProcessDeferredMessages()
{
    while (!deferredMessages.empty()) {
        const WindowMessage message = deferredMessages.front();
        deferredMessages.pop_front();
        if (playingDemo) {
            // The game is driven by the demo: live input only steers the playback.
            if (message.kind == MessageKind::Char)
                HandlePlaybackChar(static_cast<int>(message.wParam));
            else if (message.kind == MessageKind::KeyDown && debugKeysEnabled &&
                     message.wParam != DEBUG_KEY_3D_MODE)  // the recorded F8 switches, not the player's
                DebugKeyDown(static_cast<int>(message.wParam));
            else if (message.kind == MessageKind::Close)
                HandleDeferredMessage(message);
            continue;
        }
        RecordDeferredMessage(message);
        HandleDeferredMessage(message);
    }
}

void ZestAppBase::HandleDeferredMessage(const WindowMessage& message)
{
    const int key = static_cast<int>(message.wParam);
    switch (message.kind) {
    case MessageKind::Char:
        NoteUserInput();
        if (widgetManager)
            widgetManager->KeyChar(static_cast<unsigned char>(message.wParam));
        break;
    case MessageKind::Move:
        RememberWindowPosition();
        break;
    case MessageKind::Size:
        if (message.window == MessageTarget::Main && !shutdown)
            HandleMinimize(message.wParam == SizeMinimized);
        break;
    case MessageKind::ActivateApp:
        if (message.window == MessageTarget::Main && !hidden && !shutdown)
            HandleActivation();
        break;
    case MessageKind::KeyDown:
    case MessageKind::SysKeyDown:
        NoteUserInput();
        HandleKeyDown(key);
        break;
    case MessageKind::KeyUp:
    case MessageKind::SysKeyUp:
        NoteUserInput();
        if (widgetManager)
            widgetManager->KeyUp(key);
        break;
    case MessageKind::Timer:
        if (!hidden && running)
            HandleTimer();
        break;
    case MessageKind::MouseWheel:
        if (widgetManager)
            widgetManager->MouseWheel(WheelParamDelta(message.wParam) / 120);
        break;
    case MessageKind::Close:
        closeRequested = true;
        Shutdown();
        break;
    default:
        if (IsMouseKind(message.kind))
            HandleMouseMessage(message);
        break;
    }
}

void ZestAppBase::RememberWindowPosition()
{
    if (!windowed || !mainWindow || !mainWindow->IsShownNormally())
        return;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    mainWindow->FrameSizes(left, top, right, bottom);
    const Rect client = mainWindow->ClientRect();
    preferredX = client.x - left;
    preferredY = client.y - top;
}

void ZestAppBase::HandleMinimize(bool nowMinimized)
{
    if (nowMinimized != minimized) {
        minimized = nowMinimized;
        if (minimized) {
            if (muteOnLostFocus)
                Mute(true);
        } else {
            if (muteOnLostFocus)
                Unmute(true);
            if (widgetManager)
                widgetManager->MarkAllDirty();
        }
    }
    UpdateFocusState();
}

void ZestAppBase::HandleActivation()
{
    UpdateFocusState();
    if (active && !windowed && widgetManager)
        widgetManager->MarkAllDirty();
    if (urlPending && !active)
        URLOpenSucceeded(pendingURL);
}

void ZestAppBase::HandleKeyDown(int key)
{
    // The toggle's sound names a Windows system file, which Linux lacks: it plays nothing.
    if (key == DEBUG_KEYS_TOGGLE && widgetManager && widgetManager->IsCtrlDown() && widgetManager->IsAltDown())
        debugKeysEnabled = !debugKeysEnabled;
    if (debugKeysEnabled && DebugKeyDown(key))
        return;
    if (widgetManager)
        widgetManager->KeyDown(key);
}

// The debug keys: F2 profiler, F3 FPS overlay, F8 3D mode, F9 memory report, F10 screenshot,
// F11 image dump. Other keys are declined and reach the widgets.
bool ZestAppBase::DebugKeyDown(int key)
{
    switch (key) {
    case DEBUG_KEY_PROFILER:
        ToggleProfiler();
        return true;
    case DEBUG_KEY_3D_MODE:
        Toggle3DMode();
        return true;
    case DEBUG_KEY_MEMORY_REPORT:
        ShowMemoryReport();
        return true;
    case DEBUG_KEY_SCREENSHOT:
        TakeScreenshot();
        return true;
    case DEBUG_KEY_IMAGE_DUMP:
        DumpImages();
        return true;
    default:
        break;
    }
    if (key == DEBUG_KEY_FPS) {
        showFPS = !showFPS;
        if (showFPS) {
            fpsDrawTime = 0;
            fpsDrawCount = 0;
        }
        if (widgetManager)
            widgetManager->MarkAllDirty();
        return true;
    }
    return false;
}

// Input may change the picture at once: frames go back to the full rate.
void ZestAppBase::NoteUserInput()
{
    lastUserInputTime = lastTimerTick;
    stillFrames = 0;
}

void ZestAppBase::HandleMouseMessage(const WindowMessage& message)
{
    if (hidden || !widgetManager)
        return;
    NoteUserInput();
    const int x = PointParamX(message.lParam);
    const int y = PointParamY(message.lParam);
    widgetManager->MouseMove(x, y);
    if (!mouseIn) {
        mouseIn = true;
        EnforceCursor();
    }
    const std::optional<ButtonMessage> button = ButtonMessageOf(message.kind);
    if (!button)
        return;
    if (button->press) {
        if (mainWindow)
            mainWindow->CaptureMouse(true);
        widgetManager->MouseDown(x, y, button->clickCount);
    } else {
        widgetManager->MouseUp(x, y, button->clickCount);
        if (!widgetManager->HasHeldButton() && mainWindow)
            mainWindow->CaptureMouse(false);
    }
}

// The window timer: notes when the timer resumes after a stall, settles a pending URL, and tells
// the widgets when the pointer has left the window (the window system reports no leave here).
void ZestAppBase::HandleTimer()
{
    const std::int64_t t = clock->NowMs();
    if (t - lastTimerTick > 500)
        timerResumeTick = t;
    lastTimerTick = t;
    CheckPendingURL(t);
    int x = 0;
    int y = 0;
    const bool inside = mainWindow && mainWindow->PointerInClient(x, y);
    if (inside == mouseIn)
        return;
    demoStream->RecordSimple(inside ? RecMouseEnter : RecMouseLeave);
    if (!inside && widgetManager)
        widgetManager->MouseExit(widgetManager->lastMouseX, widgetManager->lastMouseY);
    mouseIn = inside;
    EnforceCursor();
}

void ZestAppBase::UpdateFocusState()
{
    const bool focus = active && !minimized;
    if (focus == hasFocus)
        return;
    hasFocus = focus;
    if (focus) {
        if (muteOnLostFocus)
            Unmute(true);
        if (widgetManager)
            widgetManager->GotFocus();
        GotFocus();
        return;
    }
    if (muteOnLostFocus)
        Mute(true);
    if (widgetManager)
        widgetManager->LostFocus();
    LostFocus();
    if (mainWindow)
        mainWindow->CaptureMouse(false);
    if (widgetManager)
        widgetManager->ReleaseHeldButtons();
}

// Chooses the pointer: the arrow outside the window or while hidden; a custom picture drawn by the
// display when one is set for cursorNum and custom cursors are on (or a demo plays, which shows
// "not allowed" as the system pointer over it); else the override or the shape of cursorNum (any
// unknown number shows the arrow).
void ZestAppBase::EnforceCursor()
{
    if (!widgetManager)
        return;
    const int num = CursorNumber(ShapeOfCursorNumber(cursorNum));
    MemoryImage* picture = nullptr;
    CursorShape shape = ShapeOfCursorNumber(overrideCursor >= 0 ? overrideCursor : num);
    if (hidden || !mouseIn) {
        shape = CursorShape::Arrow;
    } else if (cursorImages[static_cast<std::size_t>(num)] && (customCursorsEnabled || playingDemo)) {
        picture = cursorImages[static_cast<std::size_t>(num)].get();
        shape = playingDemo ? CursorShape::NotAllowed : CursorShape::None;
    }
    if (cursors)
        cursors->Show(shape);
    sysCursorShown = shape != CursorShape::None;
    if (display && display->SetCursorImage(picture))
        customCursorDirty = true;
}

void ZestAppBase::SetCursorImage(int num, std::unique_ptr<MemoryImage> image)
{
    if (!IsCursorNumber(num))
        return;
    if (display)
        display->SetCursorImage(nullptr);
    cursorImages[static_cast<std::size_t>(num)] = std::move(image);
    EnforceCursor();
}

void ZestAppBase::SetCursor(int num)
{
    cursorNum = num;
    EnforceCursor();
}

std::unique_ptr<WidgetManager> ZestAppBase::CreateWidgetManager()
{
    auto manager = std::make_unique<WidgetManager>();
    manager->cursorListener = [this](CursorShape shape) { SetCursor(CursorNumber(shape)); };
    manager->clipboardReader = [this] { return ReadClipboard(); };
    return manager;
}

void ZestAppBase::EnableCustomCursors(bool enabled)
{
    customCursorsEnabled = enabled;
    WakeCursorThread();
    EnforceCursor();
}

}  // namespace Zest
