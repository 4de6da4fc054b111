// Demo recording and playback: starting a demo, the records written as input is dispatched,
// playback feeding them back at their update numbers, the playback keys, and the demo file.
#include "framework/app/ZestAppBase.h"

#include "framework/app/AppDemoSync.h"
#include "framework/app/CrashHandler.h"
#include "framework/app/DemoCrashCopy.h"
#include "framework/app/DemoFile.h"
#include "framework/app/DemoJump.h"
#include "framework/app/DemoStream.h"
#include "framework/platform/Clipboard.h"
#include "framework/platform/ReplaceFileAtomically.h"
#include "framework/widgets/WidgetManager.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace Zest {

namespace {

const char* const InvalidDemo = "Invalid demo file.";
// Test hook of replay checks (tests/demos), unset in normal use: the update speed a playback
// starts at.
const char* const ReplaySpeedVariable = "ZEST_REPLAY_SPEED";
constexpr double MaxReplayCheckSpeed = 1000.0;
constexpr double SpeedStep = 1.5;
constexpr int WheelUnit = 120;
constexpr int MillisecondsPerSecond = 1000;
// Seconds before the end that the keys "4" to "9" jump to.
constexpr int JumpSeconds[] = {120, 90, 60, 30, 10, 5};

// The recorded button of a mouse message: 1 left, 2 left double-click, -1 right, -2 right
// double-click, 3 middle; 0 for a plain move.
int ButtonOf(MessageKind kind)
{
    switch (kind) {
    case MessageKind::LButtonDown:
    case MessageKind::LButtonUp: return 1;
    case MessageKind::LButtonDblClk: return 2;
    case MessageKind::RButtonDown:
    case MessageKind::RButtonUp: return -1;
    case MessageKind::RButtonDblClk: return -2;
    case MessageKind::MButtonDown:
    case MessageKind::MButtonUp: return 3;
    default: return 0;
    }
}

// Records that the operation which made them reads back, rather than the playback loop.
bool IsOperationRecord(int type)
{
    return type == RecSettingsRead || type == RecSettingsWrite || type == RecFileRead || type == RecNetwork ||
           type == RecSyncBlock;
}

// The playback's sound toggle of one volume: a silent one gets back what was saved, any other is
// saved and silenced.
double ToggledVolume(double volume, double& saved)
{
    if (volume == 0)
        return saved;
    saved = volume;
    return 0;
}

bool IsButtonDown(MessageKind kind)
{
    return kind != MessageKind::LButtonUp && kind != MessageKind::RButtonUp && kind != MessageKind::MButtonUp;
}

}  // namespace

std::string ZestAppBase::DemoDirectory() const
{
    std::string base;
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state)
        base = state;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::string(home) + "/.local/state";
    else
        base = ".";
    std::string folder = productName;
    std::transform(folder.begin(), folder.end(), folder.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return base + "/" + folder;
}

std::string ZestAppBase::DemoFilePath() const
{
    if (demoFileName.find('/') != std::string::npos)
        return demoFileName;
    return DemoDirectory() + "/" + demoFileName;
}

// Called by Init once the command line is known: reads the demo to play (its seed replaces the
// live one) or readies the recorder, and routes the settings store through the stream.
void ZestAppBase::StartDemo()
{
    if (playingDemo) {
        std::string error;
        if (!ReadDemoFile(error)) {
            Popup(error);
            ExitWithCode(0);
        }
        demoStream->mode = DemoStream::Mode::Play;
        ApplyReplayCheckSpeed();
    } else if (recordingDemo) {
        demoStream->mode = DemoStream::Mode::Record;
        // A crashed run keeps its demo: the crash handler writes it before reporting, from what
        // is prepared here.
        DemoFile header;
        header.seed = static_cast<std::uint32_t>(startTicks);
        header.versionText = productVersion;
        header.markers = markers;
        crashDemo->Prepare(header, DemoFilePath());
        demoStream->crashCopy = crashDemo.get();
        CrashHandler::SetDemoKeeper([](ZestAppBase& app) { return app.KeepDemoAtFault(); });
    } else {
        return;
    }
    settingsDemoHook = demoStream.get();
}

bool ZestAppBase::ReadDemoFile(std::string& error)
{
    const std::string path = DemoFilePath();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "Demo file not found: " + demoFileName;
        return false;
    }
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    DemoFileResult result = ParseDemoFile(bytes, productVersion);
    if (!result.file) {
        error = result.error;
        return false;
    }
    startTicks = result.file->seed;
    demoLength = result.file->length;
    markers = result.file->markers;
    demoStream->buffer.SetData(result.file->stream.data(), result.file->stream.size());
    return true;
}

bool ZestAppBase::WriteDemoFile()
{
    if (!recordingDemo || !demoStream->Recording() || demoFileWritten)
        return false;
    DemoFile file;
    file.seed = static_cast<std::uint32_t>(startTicks);
    file.versionText = productVersion;
    file.markers = markers;
    file.length = updateCount;
    file.stream.assign(demoStream->buffer.GetData(), demoStream->buffer.GetData() + demoStream->buffer.GetDataLen());
    const std::vector<std::uint8_t> bytes = file.Format();

    const std::string path = DemoFilePath();
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    // A partly written demo never replaces a good one: write aside, then rename over.
    if (!ReplaceFileAtomically(path, std::as_bytes(std::span(bytes))))
        return false;
    demoFileWritten = true;
    return true;
}

const char* ZestAppBase::KeepDemoAtFault()
{
    if (!recordingDemo || !demoStream->Recording() || demoFileWritten)
        return nullptr;
    if (!crashDemo->WritePublished(updateCount))
        return nullptr;
    demoFileWritten = true;
    return crashDemo->Path();
}

void ZestAppBase::SyncBuffer(Buffer& buffer)
{
    if (shutdown)
        return;
    if (demoStream->Recording()) {
        demoStream->RecordBlock(std::vector<std::uint8_t>(buffer.GetData(), buffer.GetData() + buffer.GetDataLen()));
    } else if (demoStream->Playing()) {
        std::vector<std::uint8_t> bytes;
        if (!demoStream->TakeBlock(bytes)) {
            FailPlayback();
            return;
        }
        buffer.SetData(bytes.data(), bytes.size());
    }
}

std::string ZestAppBase::SyncString(const std::string& text)
{
    Buffer buffer;
    buffer.WriteString(text.substr(0, text.find_first_of("\r\n")));
    SyncBuffer(buffer);
    buffer.SeekFront();
    return buffer.ReadString();
}

std::string ZestAppBase::ReadClipboard()
{
    return SyncString(demoStream->Playing() ? std::string() : GetClipboardText());
}

bool ZestAppBase::SyncBoolean(bool value)
{
    Buffer buffer;
    buffer.WriteBoolean(value);
    SyncBuffer(buffer);
    buffer.SeekFront();
    return buffer.ReadBoolean();
}

std::int64_t ZestAppBase::SyncLong(std::int64_t value)
{
    Buffer buffer;
    buffer.WriteLong(static_cast<std::uint32_t>(value));
    buffer.WriteLong(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value) >> 32));
    SyncBuffer(buffer);
    buffer.SeekFront();
    const std::uint64_t low = buffer.ReadLong();
    const std::uint64_t high = buffer.ReadLong();
    return static_cast<std::int64_t>(low | (high << 32));
}

DemoSync& ZestAppBase::GetDemoSync()
{
    return *appDemoSync;
}

// The record of a queued message, written just before it is dispatched.
void ZestAppBase::RecordDeferredMessage(const WindowMessage& message)
{
    if (!demoStream->Recording() || shutdown)
        return;
    DemoStream& demo = *demoStream;
    const int code = static_cast<int>(message.wParam);
    switch (message.kind) {
    case MessageKind::Char: demo.RecordCode(RecChar, code); break;
    case MessageKind::Size:
        if (message.window == MessageTarget::Main)
            demo.RecordMinimise(message.wParam == SizeMinimized);
        break;
    case MessageKind::Close: demo.RecordSimple(RecClose); break;
    case MessageKind::ActivateApp:
        if (message.window == MessageTarget::Main)
            demo.RecordBit(RecActivation, message.wParam != 0);
        break;
    case MessageKind::KeyDown:
    case MessageKind::SysKeyDown: demo.RecordCode(RecKeyDown, code); break;
    case MessageKind::KeyUp:
    case MessageKind::SysKeyUp: demo.RecordCode(RecKeyUp, code); break;
    case MessageKind::MouseWheel: demo.RecordWheel(WheelParamDelta(message.wParam) / WheelUnit); break;
    default:
        if (message.kind >= MessageKind::MouseMove && message.kind <= MessageKind::MButtonUp) {
            demo.RecordMouseMove(PointParamX(message.lParam), PointParamY(message.lParam));
            if (const int button = ButtonOf(message.kind))
                demo.RecordButton(IsButtonDown(message.kind), button);
        }
        break;
    }
}

void ZestAppBase::ProcessDemo()
{
    if (!playingDemo)
        return;
    while (!shutdown && demoStream->RecordDue()) {
        const int type = demoStream->DueType();
        // Operation records wait for the operation that reads them.
        if (IsOperationRecord(type))
            break;
        ApplyDemoInput(demoStream->TakeInput());
    }
    if (demoStream->failed || demoStream->Overdue())
        FailPlayback();
}

void ZestAppBase::ApplyDemoInput(const DemoInput& input)
{
    const int x = input.x;
    const int y = input.y;
    WidgetManager* widgets = widgetManager.get();
    switch (input.type) {
    case RecRelativeMouse:
    case RecAbsoluteMouse:
        if (widgets)
            widgets->MouseMove(x, y);
        break;
    case RecMouseButton:
        if (!widgets)
            break;
        if (input.flag)
            widgets->MouseDown(x, y, input.value);
        else
            widgets->MouseUp(x, y, input.value);
        break;
    case RecActivation:
        active = input.flag;
        if (!hidden)
            HandleActivation();
        break;
    case RecMinimise: HandleMinimize(input.flag); break;
    case RecKeyDown: HandleKeyDown(input.value); break;
    case RecKeyUp:
        if (widgets)
            widgets->KeyUp(input.value);
        break;
    case RecChar:
        if (widgets)
            widgets->KeyChar(static_cast<char>(input.value));
        break;
    case RecClose:
        closeRequested = true;
        Shutdown();
        break;
    case RecMouseEnter:
        mouseIn = true;
        EnforceCursor();
        break;
    case RecMouseLeave:
        if (widgets)
            widgets->MouseExit(x, y);
        mouseIn = false;
        EnforceCursor();
        break;
    case RecLoadingComplete: demoLoadingComplete = true; break;
    case RecWheel:
        if (widgets)
            widgets->MouseWheel(input.value);
        break;
    case RecScreenMode:
        windowed = input.flag;
        refreshRate = input.value;
        break;
    default: break;
    }
}

// Updates wait while an input record is due now (ProcessDemo has not had its turn), and while
// the recording had the loading thread done but this run's is not yet.
bool ZestAppBase::DemoHoldsUpdates()
{
    if (!playingDemo || shutdown)
        return false;
    if (demoStream->Overdue()) {
        FailPlayback();
        return true;
    }
    // A due operation record is left to the operation, which may run inside this very update
    // (the loading acknowledgement reads a value, for one).
    if (demoStream->RecordDue() && !IsOperationRecord(demoStream->DueType()))
        return true;
    return demoLoadingComplete && !loadingThreadCompleted;
}

// Replay checks run a demo faster than real time: the game advances in counted updates, so the
// end state does not depend on how fast they come.
void ZestAppBase::ApplyReplayCheckSpeed()
{
    const char* text = std::getenv(ReplaySpeedVariable);
    if (!text || !*text)
        return;
    char* end = nullptr;
    const double speed = std::strtod(text, &end);
    if (*end == '\0' && speed >= 1.0 && speed <= MaxReplayCheckSpeed)
        updateSpeed = speed;
}

void ZestAppBase::FailPlayback()
{
    if (shutdown)
        return;
    demoStream->mode = DemoStream::Mode::Off;
    settingsDemoHook = nullptr;
    Popup(InvalidDemo);
    Shutdown();
}

void ZestAppBase::HandlePlaybackChar(int character)
{
    const auto jumpBack = [&](int seconds) {
        playbackTargetUpdate = std::max(demoLength - seconds * MillisecondsPerSecond / std::max(frameTime, 1), 0);
    };
    // The dialogs are modal: the player's keys wait until the open one is done.
    if (OpenDemoDialog())
        return;
    switch (character) {
    case '+': updateSpeed *= SpeedStep; break;
    case '-': updateSpeed /= SpeedStep; break;
    case '=': updateSpeed = 1.0; break;
    case '0': playbackTargetUpdate = demoLength; break;
    case 'J':
    case 'j': OpenJumpToTime(); break;
    case 'L':
    case 'l': OpenMarkerList(); break;
    case 'M':
    case 'm': fastForwardToEnd = true; break;
    case 'N':
    case 'n':
        fastForwardStep = true;
        playbackTargetUpdate = updateCount + 1;
        break;
    case 'P':
    case 'p':
        paused = !paused;
        ResetTiming(false);
        break;
    case 'S':
    case 's':
        // Each volume on its own: music switched off in the options must not take the effects'
        // saved volume with it.
        SetMusicVolume(ToggledVolume(GetMusicVolume(), demoSavedMusicVolume));
        SetSfxVolume(ToggledVolume(GetSfxVolume(), demoSavedSfxVolume));
        break;
    default:
        if (character >= '4' && character <= '9')
            jumpBack(JumpSeconds[character - '4']);
        break;
    }
}

void ZestAppBase::RestoreDemoVolumes()
{
    if (!playingDemo)
        return;
    if (GetMusicVolume() == 0 && demoSavedMusicVolume != 0)
        SetMusicVolume(demoSavedMusicVolume);
    if (GetSfxVolume() == 0 && demoSavedSfxVolume != 0)
        SetSfxVolume(demoSavedSfxVolume);
}

std::string ZestAppBase::DemoTimeText() const
{
    return RemainingTimeText(demoLength, updateCount, frameTime);
}

}  // namespace Zest
