#pragma once

#include "framework/app/ScreenSaverInput.h"
#include "framework/graphics/ImageRegistry.h"
#include "framework/types/Buffer.h"
#include "framework/platform/Clock.h"
#include "framework/platform/MessageBox.h"
#include "framework/platform/WindowMessage.h"
#include "framework/types/CursorShape.h"
#include "framework/types/Rect.h"
#include "framework/widgets/ButtonListener.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace Zest {

class AppDemoSync;
class AudioDevice;
class CrashReport;
class DemoCrashCopy;
class DemoStream;
class DemoSync;
struct DemoInput;
class DDImage;
class DemoDialog;
class JumpToTimeDialog;
class MarkerListDialog;
class ReadySignal;
class DDInterface;
class EventPump;
class MusicInterface;
class OverlayText;
class PlatformWindow;
class ResourceManager;
class SettingsDemoHook;
class SettingsFile;
class SingleInstance;
class SoundManager;
class SystemCursors;
class Widget;
class WidgetManager;

// Settings-store value types (the registry's numbering, which stored files keep).
enum RegistryType : std::uint32_t { RegString = 1, RegBinary = 3, RegDword = 4 };


// The application object: exactly one per process, reached through gZestApp. The game derives from
// it, sets its own defaults in its constructor and overrides a handful of the virtual operations.
// It owns the main window, the widget manager, the sound objects and the settings store, and runs
// the main loop:
//
//   construct -> Init (command line, single instance, settings, window, widget manager, sound)
//             -> Start (threads, RunLoop until shutdown, statistics, settings written)
//             -> destroy
//
// Everything runs on the main thread except LoadingThreadProc (the loading thread) and the cursor
// thread; the flags they share are atomics written by one thread and polled by the other.
class ZestAppBase : public ButtonListener, public ImageRegistry {
public:
    ZestAppBase();
    ZestAppBase(const ZestAppBase&) = delete;
    ZestAppBase& operator=(const ZestAppBase&) = delete;

    // --- Virtual operations, in their designed order --------------------------------------------

    // One pass of the frame step: one update, one draw, or a sleep until the next update is due.
    // Returns false only when it would have to sleep and allowSleep is false.
    virtual bool Process(bool allowSleep = true);
    virtual void UpdateApp();
    // Gate for one update; false when updates are held back (idle suspension, demo playback).
    virtual bool UpdateStep();
    virtual void UpdateFraction(double fraction);
    virtual void MakeWindow();
    // Hands windowIconFile's picture to the main window.
    void ShowWindowIcon();
    virtual void EnforceCursor();
    // Asks every live image to restore its display data after the display was re-created.
    virtual void RestoreImages();
    // Under the display lock, every live image's ReleaseAll.
    virtual void ReleaseAllImages();
    virtual void LoadingThreadCompleted();
    ~ZestAppBase() override;
    // The music back end, made once by Init: silent with noSound, FMOD with useFModMusic, else
    // BASS. window: the platform window the back end may attach to (may be null).
    virtual std::unique_ptr<MusicInterface> CreateMusicInterface(void* window);
    virtual void Init();
    virtual void PreTerminate();
    // Body of the loading thread: load resources only, report progress in loadingTotal/loadingDone.
    virtual void LoadingThreadProc();
    virtual void WriteToRegistry();
    virtual void ReadFromRegistry();
    // Builds a dialog widget for DoDialog; the base has none.
    virtual Widget* NewDialog(int id, bool modal, const std::string& title, const std::string& body,
                              const std::string& footer, int buttonMode);
    // The message loop; dialogId -1 runs until shutdown. Returns 0 at once for an unknown dialog.
    virtual int RunLoop(int dialogId = -1);
    virtual void BeginPopup();
    virtual void EndPopup();
    // A system message box on the main window; returns the answer (IdOk, IdYes, ...).
    virtual int MsgBox(const std::string& text, const std::string& title = "Message", int flags = MbOk);
    // A fatal-error box titled "FATAL ERROR".
    virtual void Popup(const std::string& text);
    // Appends "<date time> <text> <ms>" to ScrError.txt in the user state folder (made on first
    // use): where message boxes go in screen-saver mode.
    virtual void LogScreenSaverError(const std::string& text);
    // The file LogScreenSaverError appends to.
    static std::string ScreenSaverLogPath();
    // Deletes the widget after the current update or draw; the caller has removed it from the
    // widget manager. Takes ownership.
    virtual void SafeDeleteWidget(Widget* widget);
    // Holds a widget that deletes itself through SafeDeleteWidget when it closes (a dialog, a
    // countdown), so that one still open when the application ends is deleted with it. Takes
    // ownership until that SafeDeleteWidget.
    void AdoptWidget(Widget* widget);
    // Takes the adopted widgets still open out of the widget manager and deletes them. Called by
    // the application's destructor while what they refer to still exists.
    void DeleteAdoptedWidgets();
    // The widgets waiting for that deletion, in the order they were handed over (not owned).
    std::vector<Widget*> PendingDeletions() const;
    virtual void URLOpenFailed(const std::string& url);
    virtual void URLOpenSucceeded(const std::string& url);
    virtual bool OpenURL(const std::string& url, bool shutdownAfter = false);
    virtual std::string GetProductVersion(const std::string& path);
    virtual void HideApp();
    // Adds the application's block of a crash report ("Product: ...", one "\r\n"-ended line each).
    // Called from the crash handler, on the faulting thread: format into the report, allocate
    // nothing.
    virtual void GetCrashReportInfo(CrashReport& report);
    // A demo file to attach to a crash report in place of the recorded one; null or empty for
    // none. Called in the fault handler: return storage made beforehand, allocate nothing.
    virtual const char* CrashDemoPath();
    virtual void Shutdown();
    virtual void ParseCommandLine();
    virtual void ParseCommandLineArgs(const std::string& text);
    // Returns true when the parameter was taken; an unknown one ends the program.
    virtual bool HandleCmdLineParam(const std::string& name, const std::string& value);
    virtual void Start();
    virtual void PostWidgetManagerHook();
    virtual void PreDisplayInitHook();
    // Return true to keep the working directory (the base changes it to the program's folder).
    virtual bool ChangeDirHook(const std::string& directory);
    // Plays sound effect id once on a free channel, released when it ends; pan -10000 (left)
    // to 10000 (right). Does nothing when the sound or a channel is missing.
    virtual void PlaySample(int id, int pan);
    virtual void PlaySample(int id);
    // Volumes are 0.0-1.0. They are safe to call before the sound objects exist.
    virtual double GetMasterVolume() const;
    virtual double GetMusicVolume() const;
    virtual double GetSfxVolume() const;
    virtual bool IsMuted() const;
    virtual void SetMasterVolume(double volume);
    virtual void SetMusicVolume(double volume);
    virtual void SetSfxVolume(double volume);
    // autoMute: a mute of the framework's own (focus lost, minimised), not saved in the settings.
    virtual void Mute(bool autoMute = false);
    virtual void Unmute(bool autoMute = false);
    // 0.0-1.0; 1.0 once loading has been acknowledged.
    virtual double GetLoadingThreadProgress() const;
    virtual void SwitchScreenMode(bool wantWindowed, bool is3D);
    virtual void SwitchScreenMode(bool wantWindowed);
    virtual void SetAlphaDisabled(bool disabled);
    virtual Widget* DoDialog(int id, bool modal, const std::string& title, const std::string& body,
                             const std::string& footer, int buttonMode);
    // The registered dialog, or none.
    virtual Widget* GetDialog(int id) const;
    // Registers the dialog (taking ownership; it must not be registered already) and adds it to
    // the widget manager. A dialog already registered under id is killed first.
    virtual void AddDialog(int id, Widget* dialog, bool modal = false);
    virtual bool KillDialog(Widget* dialog);
    virtual bool KillDialog(int id);
    virtual int GetDialogCount() const;
    virtual void ModalOpen();
    virtual void ModalClose();
    virtual void GotFocus();
    virtual void LostFocus();
    virtual bool IsAltKeyUsed(int character) const;
    // A key while the debug keys are on; true when taken (then the widgets do not see it).
    virtual bool DebugKeyDown(int key);
    // Draws what is dirty and presents it; false when nothing was presented.
    virtual bool DrawDirtyStuff();
    // Presents the screen image; rect is ignored (the whole picture is presented).
    virtual void Redraw(const Rect* rect);
    virtual void InitHook();

    // --- Non-virtual operations ----------------------------------------------------------------

    // Developer reports (debug keys F9, F10, F11). They change nothing in the running game; a
    // missing display or a failed write simply gives no report or file.
    void ShowMemoryReport();
    // Saves the draw surface as "_screenshots/image<n>.png" under the state folder.
    void TakeScreenshot();
    // At the end of a recorded or replayed run, with ZEST_REPLAY_END_PICTURE naming a PNG file:
    // redraws every widget onto a black screen and writes that picture there (the end state a
    // replay check compares).
    void WriteReplayEndPicture();
    // With ZEST_READY_FILE naming a file (end-to-end journeys; see ReadySignal): a change of
    // screen has finished, and `screen` (when none, the widget that has the focus now) is named
    // there. Does nothing when the variable was unset at start.
    void AnnounceScreenReady(const Widget* screen = nullptr) const;
    // Writes "_dump/imagelist.html" with every live image (PNG) and its thumbnail (JPEG).
    void DumpImages();
    // Where screenshots and image dumps go (the user state folder; made on first use).
    static std::string DebugReportFolder();

    // Restarts the debt timing; noCatchUp also skips catching up for the next 1000 ms.
    void ResetTiming(bool noCatchUp);
    // Hands every queued window message to the widgets, in order.
    void ProcessDeferredMessages();
    void ProcessDemo();
    void UpdateFocusState();
    // Ends the process at once with the code.
    [[noreturn]] void ExitWithCode(int code);
    std::string GetString(const std::string& id, const std::string& fallback) const;
    void SetString(const std::string& id, const std::string& text);
    void SetCursor(int num);
    // A widget manager whose widgets' pointer requests (ShowFinger) set this application's cursor.
    std::unique_ptr<WidgetManager> CreateWidgetManager();
    void EnableCustomCursors(bool enabled);
    // Puts a picture (or none) in the custom-cursor slot num (0-5) and shows the cursor anew.
    void SetCursorImage(int num, std::unique_ptr<MemoryImage> image);
    // The window procedure: handles a message at once or queues it for ProcessDeferredMessages.
    void WindowProc(const WindowMessage& message);

    // Settings store (key "SOFTWARE\" + registryKey). All return false, and do nothing, while
    // registryKey is empty. A value name "Sub\Name" is the value Name of the subkey Sub.
    bool RegistryWrite(const std::string& valueName, std::uint32_t type, const std::uint8_t* data, std::uint32_t length);
    bool RegistryWriteString(const std::string& valueName, const std::string& text);
    bool RegistryWriteInteger(const std::string& valueName, int value);
    bool RegistryWriteBoolean(const std::string& valueName, bool value);
    // length: in, the buffer's size; out, the bytes read. type: out, the stored type.
    bool RegistryRead(const std::string& valueName, std::uint32_t& type, std::uint8_t* buffer, std::uint32_t& length);
    // Succeed only when the stored value is of the double-word type.
    bool RegistryReadInteger(const std::string& valueName, int& value);
    bool RegistryReadBoolean(const std::string& valueName, bool& value);
    bool RegistryReadString(const std::string& valueName, std::string& text);
    void RegistryEraseValue(const std::string& valueName);

    // True when a window of width x height fits strictly inside the desktop; a window that does
    // not is shown full screen.
    bool WindowFitsDesktop() const;

    // Loads an image file (alpha picture included) as a display image; none when nothing loads.
    // The caller owns it.
    std::unique_ptr<DDImage> GetImage(const std::string& path);
    // The live in-memory images (ImageRegistry); each call takes the display lock.
    void AddImage(MemoryImage* image) override;
    void RemoveImage(MemoryImage* image) override;
    void ReleaseImageDisplayData(MemoryImage* image) override;
    // The display lock: guards the live images and the frame being drawn.
    std::recursive_mutex& GetDisplayLock() { return displayLock; }
    // The command line as the entry function received it; read by ParseCommandLine.
    static void SetProcessArguments(int argc, char** argv);
    // What the process must settle before any thread starts, because it changes the environment
    // (which another thread's getenv may not overlap): the window class, from `productName` as
    // ProductFolderName makes it. The entry function calls it first; Init changes no variable.
    static void PrepareProcess(const std::string& productName);

    // --- Identity and text ---------------------------------------------------------------------
    std::string ownerName;
    std::string productName = "Product";
    // The product name as file, folder and window-class names use it: lower case, other
    // characters than letters and digits as '_' ("Vantro" -> "vantro").
    std::string ProductFolderName() const;
    static std::string FolderNameOf(const std::string& productName);
    std::string title = "ZestApp";
    // A picture file (relative to the working folder) the window shows as its icon; empty for
    // none. A file that cannot be read leaves the desktop's default icon.
    std::string windowIconFile;
    std::string registryKey;
    std::string productVersion;
    std::map<std::string, std::string> strings;
    // Named images, sounds and fonts; made by the constructor, never null while the application
    // exists. Its images are made for `display` and its sounds go to `soundManager` once Init
    // has made them.
    std::unique_ptr<ResourceManager> resourceManager;

    // --- Window and display --------------------------------------------------------------------
    int width = 640;
    int height = 480;
    int preferredX = -1;
    int preferredY = -1;
    bool windowed = true;
    bool isPhysWindowed = true;
    bool changeDisplayMode = false;
    bool windowedUnavailable = false;
    bool fullScreenUnavailable = false;
    std::unique_ptr<DDInterface> display;  // none until the first MakeWindow
    std::unique_ptr<PlatformWindow> mainWindow;
    bool invisibleWindow = false;  // the invisible window is logical: it only receives a close
    std::unique_ptr<WidgetManager> widgetManager;
    std::unique_ptr<SoundManager> soundManager;
    std::unique_ptr<MusicInterface> musicInterface;
    bool onlyOneInstance = true;
    bool is3DRequested = false;
    bool autoEnable3D = false;
    bool wasAutoEnabled3D = false;
    int refreshRate = 100;  // Hz
    bool waitForVSync = false;
    bool softVSyncWait = true;
    bool alphaDisabled = false;

    // --- Timing and counters (milliseconds of `clock`) -----------------------------------------
    Clock* clock = &SystemClock();  // not owned; tests put a FakeClock here
    // Shows every message box (MsgBox, Popup, the questions at destruction); tests answer here.
    std::function<int(const PlatformWindow* parent, const std::string& title, const std::string& text, int flags)>
        messageBox = ShowMessageBox;
    int frameTime = 10;
    double updateSpeed = 1.0;
    double timeDebt = 0.0;
    std::int64_t lastDebtTime = 0;  // 0: no debt accumulated yet
    int stepsSinceDraw = 0;
    bool hasPendingDraw = true;
    bool lastDrawWasEmpty = false;
    bool inDrawRoutine = false;
    int noCatchUpTimeMs = 0;
    int updateCount = 0;
    int drawCount = 0;
    int sleepCount = 0;
    int drawTimeTotal = 0;
    int lastScreenBltTime = 0;
    int fpsDrawTime = 0;
    int fpsDrawCount = 0;
    int redrawCount = 0;
    std::int64_t lastDrawTime = 0;
    std::int64_t nextDrawTime = 0;
    std::int64_t lastFrameTime = 0;  // when the widgets were last drawn (ms)
    int stillFrames = 0;             // frames drawn in a row that changed no pixel
    std::int64_t lastTimerTick = 0;
    std::int64_t timerResumeTick = 0;
    std::int64_t lastUserInputTime = 0;
    bool paused = false;
    bool fastForwardToEnd = false;
    bool fastForwardStep = false;
    int playbackTargetUpdate = 0;
    bool inFastForward = false;
    std::int64_t catchUpDrawTime = 0;  // ms: the last redraw while catching up

    // --- Lifecycle ------------------------------------------------------------------------------
    bool initialized = false;
    bool running = false;
    std::atomic<bool> shutdown{false};
    bool closeRequested = false;
    bool readRegistryDone = false;
    bool active = true;
    bool minimized = false;
    bool hasFocus = false;
    bool muteOnLostFocus = true;
    bool hidden = false;
    bool allowMonitorPowerOff = true;
    bool popupUp = false;
    bool isScreenSaver = false;
    bool mouseIn = false;
    bool lastRunClean = true;
    bool debugKeysEnabled = false;
    bool showFPS = false;
    // The F2 profiler: counters at its start, shown as "Perf Results" when it stops.
    bool profiling = false;
    std::int64_t profileStartMs = 0;
    int profileStartUpdates = 0;
    int profileStartDraws = 0;
    int profileStartDrawTime = 0;
    int fpsMode = 0;
    bool commandLineParsed = false;

    // Demo recording and playback. A demoFileName without a folder lives in DemoDirectory().
    bool recordingDemo = false;
    bool playingDemo = false;
    std::string demoPrefix = "zestapp";
    std::string demoFileName = "zestapp.dmo";
    SettingsDemoHook* settingsDemoHook = nullptr;  // not owned; set while a demo records or plays
    int demoLength = 0;                            // updates of the recorded run
    bool demoLoadingComplete = false;
    std::vector<std::pair<std::string, int>> markers;  // name, update number

    // --- Demo operations -------------------------------------------------------------------------

    // Where demos go: $XDG_STATE_HOME/<folder>/ (default ~/.local/state/<folder>/), folder being
    // the product name in lower case. Not created here.
    std::string DemoDirectory() const;
    // demoFileName as a path: used as given when it names a folder, else inside DemoDirectory().
    std::string DemoFilePath() const;
    // Reads demoFileName for playback; false with `error` set to the message to show.
    bool ReadDemoFile(std::string& error);
    // Writes the recorded run (through a temporary file renamed over the target). Safe to call
    // more than once: only the first write of a run (this, or the crash handler's) acts. False
    // when nothing was recorded or the file could not be written.
    bool WriteDemoFile();
    // While recording, logs the buffer's bytes; while playing, replaces them with the logged
    // ones. Passes through otherwise.
    void SyncBuffer(Buffer& buffer);
    // Text is cut at its first line break and at 65,535 bytes, recorded or not, so the recorded
    // and the live run see the same text.
    std::string SyncString(const std::string& text);
    bool SyncBoolean(bool value);
    std::int64_t SyncLong(std::int64_t value);
    // The clipboard's text as the program reads it (a paste): through SyncString, so it is cut
    // like any synchronised text; during playback the recorded text, the real clipboard untouched.
    std::string ReadClipboard();
    // The route for program data (file bytes, seeds) through the demo stream.
    DemoSync& GetDemoSync();
    // A character typed during playback: the speed, jump, pause and sound controls.
    void HandlePlaybackChar(int character);
    // Remaining play time of the demo as "hh:mm:ss".
    std::string DemoTimeText() const;
    // The demo player's dialogs ("J", "L"), each in a small window of its own since the replay
    // drives the main one. While one is open the replay waits, as for a modal dialog. Ok on
    // "Jump To Time" stores the text as "DemoJumpTime" and jumps to that much play time before
    // the end; Ok on "Marker List" jumps to the chosen marker when it lies ahead.
    void OpenJumpToTime();
    void OpenMarkerList();
    // The dialog open now, or none (owned here).
    DemoDialog* OpenDemoDialog() const;
    // The demo stream (records and playback state); never null.
    DemoStream& Demo() { return *demoStream; }

    // --- Loading thread -------------------------------------------------------------------------
    bool autoStartLoadingThread = true;
    bool loadingThreadStarted = false;
    std::atomic<bool> loadingThreadCompleted{false};
    bool loaded = false;
    bool throttleWhileLoading = false;
    std::atomic<int> loadingTotal{0};
    std::atomic<int> loadingDone{0};
    std::atomic<bool> cursorThreadRunning{false};

    // --- Sound ----------------------------------------------------------------------------------
    double musicVolume = 0.85;
    double sfxVolume = 0.85;
    int muteCount = 0;
    int autoMuteCount = 0;
    bool noSound = false;
    bool useFModMusic = false;
    double demoSavedMusicVolume = 0.0;
    double demoSavedSfxVolume = 0.0;

    // --- Cursors --------------------------------------------------------------------------------
    int cursorNum = 0;  // a CursorShape's number: 0 arrow, 1 hand, 2 dragging hand, 3 text beam, 4 not allowed, 5 none
    std::atomic<bool> customCursorsEnabled{false};  // read by the cursor thread
    int overrideCursor = -1;  // a shape (as cursorNum) that replaces the built-in choice; -1 none
    // Software cursor pictures by cursor number, drawn by the display while custom cursors are on
    // (or a demo plays). Change them through SetCursorImage: the display may be drawing one.
    std::array<std::unique_ptr<MemoryImage>, CURSOR_SHAPE_COUNT> cursorImages;
    bool sysCursorShown = true;
    bool customCursorDirty = false;

    // --- Dialogs, deferred deletion, deferred messages -----------------------------------------
    // A dialog handed to AddDialog: owned here until KillDialog passes it to SafeDeleteWidget.
    struct RegisteredDialog {
        int id = 0;
        std::unique_ptr<Widget> widget;
        bool modal = false;
    };
    std::vector<RegisteredDialog> dialogs;  // creation order, one per id
    int dialogCount = 0;
    std::vector<std::unique_ptr<Widget>> pendingDeletes;  // deleted after the current update or draw
    std::vector<std::unique_ptr<Widget>> adoptedWidgets;  // open self-deleting widgets, see AdoptWidget
    std::deque<WindowMessage> deferredMessages;

    // --- URL opening ----------------------------------------------------------------------------
    bool urlPending = false;
    std::string pendingURL;
    bool shutdownAfterURL = false;
    std::int64_t urlOpenTime = 0;

    // --- Other ----------------------------------------------------------------------------------
    std::array<std::uint8_t, 512> add8BitMaxTable{};  // entry i = min(i, 255)
    std::int64_t startTicks = 0;
    std::int64_t timeLoaded = 0;
    std::thread::id primaryThreadId;
    unsigned long primaryThreadNumber = 0;  // the kernel's id of the same thread, for reports

protected:
    // What the platform tells about the desktop's screen saver; unknown on Linux (see CheckIdle).
    struct ScreenSaverInfo {
        bool known = false;
        bool enabled = false;
        bool running = false;
        int timeoutSeconds = 0;
    };

    // Writes a developer diagnostic line (standard error).
    static void DebugOutput(const std::string& text);
    void DeletePendingWidgets();
    // The platform's settings file behind the settings store; created on first use.
    SettingsFile& Settings();

    // Start-up and windows.
    void EnsureSingleInstance();
    void ApplyScreenModeRule();
    void PlaceWindow();
    void ReadStored3DChoice();
    bool HandleDisplayResult(int result);
    // Display-device seams: (re)initialise the display for the main window (result code, 0 = ok)
    // and present the screen image (false when the display was lost).
    int InitDisplay();
    bool PresentScreen();
    void ReinitDisplay();

    // Main loop.
    void DispatchWindowMessages();
    void RunUpdateStep();
    // Update steps to run per wake of the loop (FramePacing's, where batching is safe; else 1).
    int UpdatesPerWake() const;
    bool CatchUpDemo(bool allowSleep);
    bool FastForwardingToEnd();
    void AccumulateDebt(std::int64_t now);
    bool ThrottleForLoading(std::int64_t passStart, int slept, bool allowSleep);
    void Present(std::int64_t drawStart, std::int64_t drawEnd);
    bool EndDraw();
    bool EndEmptyDraw();
    // True when the text changed.
    bool RenderFpsOverlay();
    // Renders `text` into the overlay (made on first use); true when the text changed.
    static bool RenderOverlay(std::unique_ptr<OverlayText>& overlay, const std::string& text);
    void DrawFpsOverlay();
    void CheckIdle(std::int64_t now);
    virtual ScreenSaverInfo QueryScreenSaver();
    void ResumeUpdates();
    // The desktop's screen saver may start while the game sits loaded in a window; in full screen
    // and while loading (nobody touches the input while the bar fills) it is held off. Applied
    // whenever the window is made and when loading completes.
    void ApplyScreenSaverRule();
    void WriteStatistics(std::int64_t startMs);

    // Input.
    // False when the message belongs to another window than the main one (and was passed there).
    bool ForMainWindow(const WindowMessage& message);
    void HandleDeferredMessage(const WindowMessage& message);
    void HandleSystemKey(int key);
    void HandleMouseMessage(const WindowMessage& message);
    // Notes the time of the user's input and puts frames back to the full rate.
    void NoteUserInput();
    void HandleKeyDown(int key);
    void HandleTimer();
    void HandleMinimize(bool nowMinimized);
    void HandleActivation();
    void RememberWindowPosition();
    void CheckPendingURL(std::int64_t now);
    // Hands the URL to the desktop's handler; false when that cannot start.
    virtual bool ShellOpen(const std::string& url);

    // Sound, threads, command line.
    // The process's shared audio output, for the sound objects the application makes; null when
    // none can be opened (they then run silent).
    std::shared_ptr<AudioDevice> SharedAudioDevice();
    void ApplyMusicVolume();
    void ApplySfxVolume();
    void StartLoadingThread();
    void JoinLoadingThread();
    void StartCursorThread();
    void StopCursorThread();
    void CursorThreadPass();
    // Between passes: 10 ms while a software cursor may show; otherwise, as the system draws
    // the pointer, until custom cursors are turned on or the program shuts down.
    void WaitForCursorWork();
    void WakeCursorThread();
    void AskAboutHardwareAcceleration();
    void ToggleProfiler();
    void Toggle3DMode();
    static std::string DemoFileFromStartFolder(const std::string& name);
    void ChooseRecordingFile(int keep);
    void ChoosePlaybackFile(int back);

    // Demo internals.
    void StartDemo();
    // In the fault handler: writes the demo recorded so far from what StartDemo prepared and the
    // records published since; its path, or null when nothing was kept.
    const char* KeepDemoAtFault();
    void RecordDeferredMessage(const WindowMessage& message);
    void ApplyDemoInput(const DemoInput& input);
    void FailPlayback();
    // With ZEST_REPLAY_SPEED set (1-1000), a playback starts at that update speed.
    void ApplyReplayCheckSpeed();
    bool DemoHoldsUpdates();
    void RestoreDemoVolumes();
    // One pass while a demo dialog is open: its window is updated and drawn, the replay waits.
    bool ServeDemoDialog(bool allowSleep);
    // Applies the finished dialog's choice and closes it.
    void CloseDemoDialog();
    // Where a dialog window is centred: over the main window, else the desktop.
    void DialogCentre(int& x, int& y) const;
    std::unique_ptr<JumpToTimeDialog> jumpDialog;
    std::unique_ptr<MarkerListDialog> markerDialog;
    std::unique_ptr<DemoStream> demoStream;
    std::unique_ptr<AppDemoSync> appDemoSync;
    std::unique_ptr<DemoCrashCopy> crashDemo;  // prepared when recording starts
    std::unique_ptr<ReadySignal> readySignal;  // none in normal use
    bool demoFileWritten = false;

    std::unique_ptr<SettingsFile> settingsFile;
    std::unique_ptr<SingleInstance> singleInstance;
    std::unique_ptr<EventPump> eventPump;
    std::unique_ptr<SystemCursors> cursors;
    std::thread loadingThread;
    std::thread cursorThread;
    std::mutex cursorWakeLock;
    std::condition_variable cursorWake;
    std::atomic<int> cursorPointerX{0};  // pointer position kept by the cursor thread
    std::atomic<int> cursorPointerY{0};
    bool displayLost = false;
    std::int64_t displayLostTime = 0;
    // False while the display is re-made for a reason a replay does not repeat (Alt+Enter, a lost
    // display): the driver text then stays out of the demo stream, where a replay would wait for
    // it for ever. The screen-mode record such a re-make leaves is replayed as input.
    bool driverTextInDemo = true;
    // Runs `remake` with the driver text kept out of the demo stream.
    void RemakeDisplayOutsideReplay(const std::function<void()>& remake);
    std::recursive_mutex displayLock;
    std::unique_ptr<OverlayText> fpsOverlay;       // made when the frame rate is first shown
    std::unique_ptr<OverlayText> demoTimeOverlay;  // made when a demo's time is first shown
    std::set<MemoryImage*> liveImages;  // under displayLock
    void DetachLiveImages();
    std::atomic<std::int64_t> lastPresentTime{0};  // read by the cursor thread
    std::int64_t lastIdleCheck = 0;
    std::int64_t lastNotifyCheck = 0;
    std::int64_t lastScreenSaverQuery = 0;
    std::int64_t idleLimitMs = 60000;
    ScreenSaverInfo screenSaverInfo;
    // In screen-saver mode, decides which input ends the run (see WindowProc).
    ScreenSaverInput screenSaverInput;
    // Notes the pointer's position for screenSaverInput, once the window exists.
    void StartScreenSaverInput();
    bool updatesSuspended = false;
    bool platformStarted = false;
};

// A volume 0.0-1.0 as the whole percent stored in the settings (truncated).
int VolumeToPercent(double volume);

// The current application: set at the start of construction, cleared during destruction. Null
// outside that span (e.g. in widget tests).
extern ZestAppBase* gZestApp;

}  // namespace Zest
