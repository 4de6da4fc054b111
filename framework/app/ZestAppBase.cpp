// Construction, start-up, windows, shutdown and destruction of the application object.
#include "framework/app/ZestAppBase.h"
#include "framework/app/CrashHandler.h"

#include "framework/app/AppDemoSync.h"
#include "framework/app/CrashReport.h"
#include "framework/app/DemoCrashCopy.h"
#include "framework/app/DemoStream.h"
#include "framework/app/JumpToTimeDialog.h"
#include "framework/app/LoadImageFont.h"
#include "framework/app/MTRand.h"
#include "framework/app/MarkerListDialog.h"
#include "framework/app/PlatformBackends.h"
#include "framework/app/ReadySignal.h"
#include "framework/app/WindowPlacement.h"
#include "framework/audio/BassMusicInterface.h"
#include "framework/audio/DSoundManager.h"
#include "framework/audio/FModMusicInterface.h"
#include "framework/audio/MusicInterface.h"
#include "framework/audio/SoundInstance.h"
#include "framework/audio/SoundManager.h"
#include "framework/fonts/OverlayText.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/DDInterface.h"
#include "framework/platform/EventPump.h"
#include "framework/platform/FaultSignals.h"
#include "framework/platform/Platform.h"
#include "framework/platform/PlatformWindow.h"
#include "framework/platform/SettingsFile.h"
#include "framework/platform/SingleInstance.h"
#include "framework/platform/SystemCursors.h"
#include "framework/resources/ResourceManager.h"
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetManager.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <typeinfo>

namespace Zest {

ZestAppBase* gZestApp = nullptr;

ZestAppBase::ZestAppBase()
{
    gZestApp = this;
    ImageRegistry::SetCurrent(this);
    demoStream = std::make_unique<DemoStream>(updateCount);
    appDemoSync = std::make_unique<AppDemoSync>(*this);
    crashDemo = std::make_unique<DemoCrashCopy>();
    // The application is made before any thread of its own starts, so reading the environment
    // here overlaps no other thread's change of it.
    readySignal = ReadySignal::FromEnvironment();
    resourceManager = std::make_unique<ResourceManager>(AppFontImageLoader(this), AppFontErrorReporter(this));
    productVersion = GetProductVersion(ProgramPath());
    timeLoaded = clock->NowMs();
    lastDrawTime = timeLoaded;
    nextDrawTime = timeLoaded;
    strings = {
        {"DIALOG_BUTTON_OK", "OK"},
        {"DIALOG_BUTTON_CANCEL", "CANCEL"},
        {"UPDATE_CHECK_TITLE", "Update Check"},
        {"UPDATE_CHECK_BODY", "Checking if there are any updates available for this product ..."},
        {"UP_TO_DATE_TITLE", "Up to Date"},
        {"UP_TO_DATE_BODY", "There are no updates available for this product at this time."},
        {"NEW_VERSION_TITLE", "New Version"},
        {"NEW_VERSION_BODY",
         "There is an update available for this product.  Would you like to visit the web site to download it?"},
    };
    for (std::size_t i = 0; i < add8BitMaxTable.size(); ++i)
        add8BitMaxTable[i] = static_cast<std::uint8_t>(std::min<std::size_t>(i, 255));
    CrashHandler::RegisterApp(this);
}

void ZestAppBase::AnnounceScreenReady(const Widget* screen) const
{
    if (!readySignal)
        return;
    if (!screen && widgetManager)
        screen = widgetManager->focusWidget;
    readySignal->Announce(screen ? ReadySignal::ClassNameOf(typeid(*screen)) : "none");
}

ZestAppBase::~ZestAppBase()
{
    // Shutting down joins threads, and one that faulted ends the process only later.
    HoldWhileAFaultIsHandled();
    CrashHandler::RegisterApp(nullptr);
    Shutdown();
    WriteDemoFile();
    AskAboutHardwareAcceleration();
    for (const RegisteredDialog& dialog : dialogs) {
        if (widgetManager)
            widgetManager->RemoveWidget(dialog.widget.get());
    }
    dialogs.clear();
    DeleteAdoptedWidgets();
    DeletePendingWidgets();
    invisibleWindow = false;
    widgetManager.reset();
    fpsOverlay.reset();
    demoTimeOverlay.reset();
    // Its images and fonts were made for the display: they go first.
    resourceManager.reset();
    display.reset();
    DetachLiveImages();
    musicInterface.reset();
    soundManager.reset();
    mainWindow.reset();
    JoinLoadingThread();
    cursors.reset();
    eventPump.reset();
    gZestApp = nullptr;
    singleInstance.reset();
    if (platformStarted)
        PlatformShutdown();
}

void ZestAppBase::Init()
{
    primaryThreadId = std::this_thread::get_id();
    primaryThreadNumber = CurrentThreadNumber();
    if (shutdown)
        return;
    std::string error;
    if (!PlatformStartup(error)) {
        ShowMessageBox(nullptr, "No display",
                       "This application needs a graphical desktop to run (" + error + ").", MbOk | MbIconError);
        ExitWithCode(0);
    }
    platformStarted = true;
    if (!commandLineParsed)
        ParseCommandLine();
    if (isScreenSaver)
        onlyOneInstance = false;
    if (onlyOneInstance)
        EnsureSingleInstance();
    const std::string directory = ProgramDirectory();
    if (!ChangeDirHook(directory))
        ChangeWorkingDirectory(directory);
    startTicks = clock->NowMs();
    StartDemo();
    AppRandom().SRand(static_cast<std::uint32_t>(startTicks));
    InitHook();
    std::srand(static_cast<unsigned>(clock->NowMs()));
    ReadFromRegistry();
    invisibleWindow = true;
    eventPump = std::make_unique<EventPump>(*clock);
    widgetManager = CreateWidgetManager();
    cursors = std::make_unique<SystemCursors>();
    PostWidgetManagerHook();
    widgetManager->Resize(width, height);
    ApplyScreenModeRule();
    MakeWindow();
    if (playingDemo && demoStream->RecordDue() && demoStream->DueType() == RecScreenMode)
        ApplyDemoInput(demoStream->TakeInput());
    if (!soundManager)
        soundManager = std::make_unique<DSoundManager>(noSound ? nullptr : SharedAudioDevice(), useFModMusic);
    resourceManager->SetSoundManager(soundManager.get());
    SetSfxVolume(sfxVolume);
    musicInterface = CreateMusicInterface(nullptr);
    SetMusicVolume(musicVolume);
    if (isScreenSaver) {
        SetCursor(CursorNumber(CursorShape::None));
        StartScreenSaverInput();
    }
    initialized = true;
}

void ZestAppBase::EnsureSingleInstance()
{
    singleInstance = std::make_unique<SingleInstance>(productName);
    if (singleInstance->Acquire())
        return;
    if (!singleInstance->NotifyRunning())
        DebugOutput("Another copy is running but could not be told to come forward\r\n");
    ExitWithCode(0);
}

// A window that does not fit strictly inside the desktop is shown full screen. The desktop's
// resolution is never switched here: full screen always scales the picture onto the desktop as it
// is, so a request to change the display mode falls back to that.
void ZestAppBase::ApplyScreenModeRule()
{
    changeDisplayMode = false;
    if (windowed && !WindowFitsDesktop())
        windowed = false;
}

bool ZestAppBase::WindowFitsDesktop() const
{
    const Rect desktop = PlatformWindow::DesktopBounds();
    return width < desktop.width && height < desktop.height;
}

void ZestAppBase::ShowWindowIcon()
{
    if (windowIconFile.empty())
        return;
    const std::unique_ptr<DDImage> icon = GetImage(windowIconFile);
    if (icon)
        mainWindow->SetIcon(icon->GetPixels(), icon->GetWidth(), icon->GetHeight());
}

void ZestAppBase::MakeWindow()
{
    const bool fullScreen = !playingDemo && !windowed;
    bool created = false;
    {
        // The cursor thread reads the window under this lock.
        std::lock_guard lock(displayLock);
        if (mainWindow && mainWindow->IsCreated()) {
            if (display)
                display->Close();  // the renderer belongs to the old window
            mainWindow->Destroy();
            if (widgetManager) {
                widgetManager->SetScreenImage(nullptr);
                // The keys held over the old window come up on no window we know: without this
                // the Return of a switch stayed down and the next Return read as its repeat.
                widgetManager->ReleaseHeldKeys();
            }
        }
        if (!mainWindow)
            mainWindow = std::make_unique<PlatformWindow>();
        created = mainWindow->Create(title, width, height, fullScreen, 64, 64);
    }
    if (!created) {
        Popup("Failed to create the main window: " + mainWindow->LastError());
        ExitWithCode(1);
    }
    ShowWindowIcon();
    isPhysWindowed = !fullScreen;
    ApplyScreenSaverRule();
    if (isPhysWindowed)
        PlaceWindow();
    // The stored choice only sets up the first display; a later window (a screen mode switch)
    // keeps the 3D choice its caller made.
    if (!display)
        ReadStored3DChoice();
    PreDisplayInitHook();
    if (!HandleDisplayResult(InitDisplay()))
        return;
    if (minimized) {
        if (muteOnLostFocus)
            Unmute(true);
        minimized = false;
        UpdateFocusState();
    }
    if (widgetManager)
        widgetManager->MarkAllDirty();
    if (eventPump)
        eventPump->SetTimer(frameTime);
    if (!shutdown)
        demoStream->RecordScreenMode(windowed, refreshRate);
}

void ZestAppBase::PlaceWindow()
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    mainWindow->FrameSizes(left, top, right, bottom);
    const WindowFrame frame{left, top, width + left + right, height + top + bottom};
    const Point outer = ComputeWindowPosition(preferredX, preferredY, frame, PlatformWindow::WorkArea());
    mainWindow->MoveTo(outer.x + left, outer.y + top);
}

void ZestAppBase::ReadStored3DChoice()
{
    bool stored = false;
    if (!RegistryReadBoolean("Is3D", stored)) {
        // No choice stored yet: try the accelerated renderer (the 3D tester still has its say)
        // and ask at the end of the run whether to keep it.
        if (autoEnable3D && !registryKey.empty()) {
            autoEnable3D = false;
            wasAutoEnabled3D = true;
            is3DRequested = true;
        }
        return;
    }
    if (autoEnable3D) {
        autoEnable3D = false;
        wasAutoEnabled3D = true;
    }
    if (stored)
        wasAutoEnabled3D = true;
    is3DRequested = stored;
}

// Result codes of the display device (DDInterface::Result): success; full screen unavailable
// (exclusive mode or display change failed); the desktop's colour depth is unusable in a window;
// any other code is fatal. Returns false when MakeWindow must stop (the mode was switched, which
// made the window again).
bool ZestAppBase::HandleDisplayResult(int result)
{
    if (result == DDInterface::RESULT_OK)
        return true;
    if (isPhysWindowed && result == DDInterface::RESULT_INVALID_COLORDEPTH) {
        if (fullScreenUnavailable) {
            Popup("Please set your desktop color depth to 16 bit.");
            ExitWithCode(1);
        }
        windowedUnavailable = true;
        SwitchScreenMode(false);
        return false;
    }
    if (!isPhysWindowed &&
        (result == DDInterface::RESULT_EXCLUSIVE_FAIL || result == DDInterface::RESULT_DISPCHANGE_FAIL)) {
        fullScreenUnavailable = true;
        SwitchScreenMode(true);
        return true;
    }
    Popup("Failed to initialize DirectDraw: " + DDInterface::ResultString(result) + " " +
          (display ? display->errorString : std::string()));
    ExitWithCode(1);
}

void ZestAppBase::Start()
{
    if (shutdown)
        return;
    StartCursorThread();
    if (autoStartLoadingThread)
        StartLoadingThread();
    mainWindow->Show();
    mainWindow->Raise();
    const std::int64_t t0 = clock->NowMs();
    running = true;
    lastUserInputTime = t0;
    lastPresentTime = t0;
    lastTimerTick = t0;
    RunLoop(-1);
    DeletePendingWidgets();
    running = false;
    JoinLoadingThread();
    WriteStatistics(t0);
    PreTerminate();
    WriteToRegistry();
}

void ZestAppBase::Shutdown()
{
    if (shutdown.exchange(true))
        return;
    WriteReplayEndPicture();
    // Nothing after this point is part of the recorded run.
    settingsDemoHook = nullptr;
    jumpDialog.reset();
    markerDialog.reset();
    RestoreDemoVolumes();
    WakeCursorThread();
    StopCursorThread();
    if (musicInterface)
        musicInterface->StopAllMusic();
    if (mainWindow)
        mainWindow->Hide();
    if (readRegistryDone)
        WriteToRegistry();
}

void ZestAppBase::ExitWithCode(int code)
{
    std::fflush(nullptr);
    if (platformStarted)
        PlatformShutdown();
    std::_Exit(code);
}

void ZestAppBase::SwitchScreenMode(bool wantWindowed, bool is3D)
{
    if (windowedUnavailable)
        wantWindowed = false;
    const bool switch3D = display && display->GetIs3D() != is3D;
    is3DRequested = is3D;
    if (wantWindowed == windowed) {
        if (switch3D)
            ReinitDisplay();
        return;
    }
    windowed = wantWindowed;
    MakeWindow();
    if (urlPending && widgetManager) {
        mainWindow->Show();
        mainWindow->WarpPointer(widgetManager->lastMouseX, widgetManager->lastMouseY);
    } else {
        mainWindow->Show();
        mainWindow->Raise();
    }
    if (soundManager)
        soundManager->SetCooperativeWindow(mainWindow->NativeWindow(), windowed);
    RestoreImages();
}

void ZestAppBase::SwitchScreenMode(bool wantWindowed)
{
    SwitchScreenMode(wantWindowed, is3DRequested);
}

void ZestAppBase::SetAlphaDisabled(bool disabled)
{
    if (disabled == alphaDisabled)
        return;
    alphaDisabled = disabled;
    if (widgetManager)
        widgetManager->MarkAllDirty();
}

void ZestAppBase::GetCrashReportInfo(CrashReport& report)
{
    char elapsed[32];
    FormatElapsed(clock->NowMs() - timeLoaded, elapsed, sizeof(elapsed));
    report.Line("Product: %s", productName.c_str());
    report.Line("Version: %s", productVersion.c_str());
    report.Line("Time Loaded: %s", elapsed);
    report.Line("Fullscreen: %s", windowed ? "No" : "Yes");
    report.Line("Primary ThreadId: %lX", primaryThreadNumber);
}

const char* ZestAppBase::CrashDemoPath()
{
    return nullptr;
}

void ZestAppBase::HideApp()
{
    // On the thread that mixes (a fault there) no sound is made any more, and the mixer's lock
    // may be held by this very thread: the music is left alone.
    if (musicInterface && !OnMixingThread())
        musicInterface->SetVolume(0.0);
    if (mainWindow)
        mainWindow->Hide();
    hidden = true;
    EnforceCursor();
}

// Asked once at the end of a run in which 3D was switched on automatically: whether to keep it,
// or, when the accelerated renderer failed to show frames, whether it worked well enough.
void ZestAppBase::AskAboutHardwareAcceleration()
{
    if (!wasAutoEnabled3D)
        return;
    const std::string boxTitle = ownerName + " Hardware Acceleration Confirmation";
    bool stored = false;
    bool asked = false;
    if (!RegistryReadBoolean("Is3D", stored) && !(display && display->Test3DFailed())) {
        bool on = display && display->Is3DActive();
        if (on) {
            asked = true;
            on = MsgBox("Hardware Acceleration was switched on during this session.\r\n"
                        "If this resulted in slower performance, it should be switched off.\r\n"
                        "Would you like to keep Hardware Acceleration switched on?",
                        boxTitle, MbYesNo | MbIconQuestion) == IdYes;
            display->SetIs3D(on);
        }
        // A "No" is stored too: otherwise the next run switches 3D on and asks again.
        RegistryWriteBoolean("Is3D", on);
    }
    if (asked || !display || !display->Had3DProblems() || isScreenSaver)
        return;
    if (MsgBox("Hardware Acceleration may not have been working correctly during this session.\r\n"
               "If you noticed graphics problems, you may want to turn off Hardware Acceleration.\r\n"
               "Would you like to keep Hardware Acceleration switched on?",
               boxTitle, MbYesNo | MbIconQuestion) == IdNo)
        RegistryWriteBoolean("Is3D", false);
}

std::string ZestAppBase::GetProductVersion(const std::string&)
{
    // The program's version is compiled in from the project version.
    return VANTRO_VERSION;
}

// --- Threads ------------------------------------------------------------------------------------

void ZestAppBase::StartLoadingThread()
{
    if (loadingThreadStarted)
        return;
    throttleWhileLoading = true;
    loadingThreadStarted = true;
    loadingThread = std::thread([this] {
        NameCurrentThread("loading");
        PrepareThreadForFaults();
        LoadingThreadProc();
        const auto seconds = (clock->NowMs() - timeLoaded) / 1000;
        DebugOutput("Resource Loading Time: " + std::to_string(seconds) + "\r\n");
        loadingThreadCompleted = true;
    });
}

void ZestAppBase::JoinLoadingThread()
{
    if (loadingThread.joinable())
        loadingThread.join();
}

// The cursor thread keeps the software cursor moving while the main thread is busy: every 10 ms
// it takes the pointer position and, when the main loop has not presented for longer than a frame,
// has the display show the cursor there at once; otherwise the next frame takes it. While only
// the system's pointer shows there is nothing for it to do, and it sleeps until there is.
void ZestAppBase::StartCursorThread()
{
    if (cursorThreadRunning)
        return;
    cursorThreadRunning = true;
    cursorThread = std::thread([this] {
        NameCurrentThread("cursor");
        PrepareThreadForFaults();
        while (!shutdown) {
            HoldWhileAFaultIsHandled();
            CursorThreadPass();
            WaitForCursorWork();
        }
        cursorThreadRunning = false;
    });
}

void ZestAppBase::WaitForCursorWork()
{
    std::unique_lock lock(cursorWakeLock);
    const auto softwareCursorMayShow = [this] { return customCursorsEnabled || playingDemo; };
    if (!softwareCursorMayShow()) {
        cursorWake.wait(lock, [&] { return shutdown || softwareCursorMayShow(); });
        return;
    }
    lock.unlock();
    SystemClock().SleepMs(10);
}

void ZestAppBase::WakeCursorThread()
{
    // Taking the lock orders the change the thread waits for before its next look at it.
    { const std::lock_guard lock(cursorWakeLock); }
    cursorWake.notify_all();
}

void ZestAppBase::CursorThreadPass()
{
    int x = 0;
    int y = 0;
    std::unique_lock lock(displayLock, std::try_to_lock);
    if (!lock.owns_lock() || !mainWindow || !mainWindow->PointerInClient(x, y))
        return;
    cursorPointerX = x;
    cursorPointerY = y;
    if (!display || !display->CursorShown() || (x == display->CursorX() && y == display->CursorY()))
        return;
    if (clock->NowMs() - lastPresentTime > display->millisecondsPerFrame + 5)
        display->DrawCursor(x, y);
    else
        display->SetCursorPosition(x, y);
}

void ZestAppBase::StopCursorThread()
{
    if (cursorThread.joinable() && cursorThread.get_id() != std::this_thread::get_id())
        cursorThread.join();
}

void ZestAppBase::LoadingThreadProc() {}

double ZestAppBase::GetLoadingThreadProgress() const
{
    if (loaded)
        return 1.0;
    if (!loadingThreadStarted || loadingTotal <= 0)
        return 0.0;
    return std::min(static_cast<double>(loadingDone) / loadingTotal, 1.0);
}

// --- Sound ------------------------------------------------------------------------------------------

std::unique_ptr<MusicInterface> ZestAppBase::CreateMusicInterface(void* window)
{
    if (noSound)
        return std::make_unique<MusicInterface>();
    if (useFModMusic)
        return std::make_unique<FModMusicInterface>(window);
    return std::make_unique<BassMusicInterface>(window);
}

std::shared_ptr<AudioDevice> ZestAppBase::SharedAudioDevice()
{
    return AcquireAudioDevice();
}

void ZestAppBase::PlaySample(int id, int pan)
{
    SoundInstance* instance = soundManager ? soundManager->GetSoundInstance(static_cast<unsigned>(id)) : nullptr;
    if (instance) {
        instance->SetPan(pan);
        instance->Play(false, true);
    }
}

void ZestAppBase::PlaySample(int id)
{
    SoundInstance* instance = soundManager ? soundManager->GetSoundInstance(static_cast<unsigned>(id)) : nullptr;
    if (instance)
        instance->Play(false, true);
}

double ZestAppBase::GetMasterVolume() const
{
    return soundManager ? soundManager->GetMasterVolume() : 0.0;
}

double ZestAppBase::GetMusicVolume() const
{
    return musicVolume;
}

double ZestAppBase::GetSfxVolume() const
{
    return sfxVolume;
}

bool ZestAppBase::IsMuted() const
{
    return muteCount > 0;
}

void ZestAppBase::SetMasterVolume(double volume)
{
    sfxVolume = volume;
    if (soundManager)
        soundManager->SetMasterVolume(volume);
}

void ZestAppBase::SetMusicVolume(double volume)
{
    musicVolume = volume;
    ApplyMusicVolume();
}

void ZestAppBase::SetSfxVolume(double volume)
{
    sfxVolume = volume;
    ApplySfxVolume();
}

void ZestAppBase::Mute(bool autoMute)
{
    ++muteCount;
    if (autoMute)
        ++autoMuteCount;
    ApplySfxVolume();
    ApplyMusicVolume();
}

// An automatic unmute (focus regained, restored) only takes back an automatic mute: it must never
// cancel a mute the user chose.
void ZestAppBase::Unmute(bool autoMute)
{
    if (muteCount <= 0 || (autoMute && autoMuteCount <= 0))
        return;
    --muteCount;
    if (autoMute)
        --autoMuteCount;
    ApplySfxVolume();
    ApplyMusicVolume();
}

void ZestAppBase::ApplyMusicVolume()
{
    if (musicInterface)
        musicInterface->SetVolume(IsMuted() ? 0.0 : musicVolume);
}

void ZestAppBase::ApplySfxVolume()
{
    if (soundManager)
        soundManager->SetVolume(IsMuted() ? 0.0 : sfxVolume);
}

// --- Hooks with empty bases ------------------------------------------------------------------------

void ZestAppBase::UpdateFraction(double) {}
void ZestAppBase::LoadingThreadCompleted() {}
void ZestAppBase::PreTerminate() {}
void ZestAppBase::PostWidgetManagerHook() {}
void ZestAppBase::PreDisplayInitHook() {}
bool ZestAppBase::ChangeDirHook(const std::string&)
{
    return false;
}
void ZestAppBase::ModalOpen() {}
void ZestAppBase::ModalClose() {}
void ZestAppBase::GotFocus() {}
void ZestAppBase::LostFocus() {}
void ZestAppBase::InitHook() {}

bool ZestAppBase::IsAltKeyUsed(int character) const
{
    return character == 'r' || character == 'R';
}

void ZestAppBase::DebugOutput(const std::string& text)
{
    std::fputs(text.c_str(), stderr);
    std::fflush(stderr);
}

}  // namespace Zest
