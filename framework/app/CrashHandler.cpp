// The crash handler: what happens between a fault and the end of the process.
#include "framework/app/CrashHandler.h"

#include "framework/app/ZestAppBase.h"
#include "framework/platform/Clipboard.h"
#include "framework/platform/MessageBox.h"
#include "framework/platform/Platform.h"
#include "framework/platform/PlatformWindow.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace Zest {

namespace {

constexpr std::size_t kPathBytes = 4096;
constexpr std::size_t kLineBytes = 512;
// Keeping the demo (plain system calls, but possibly a long file) must be done within this long.
constexpr unsigned kDemoWatchdogSeconds = 10;
// Hiding the application goes through the window system and the sound code, whose locks the
// fault may hold: past this long the process ends by the fault, its report already on disk.
constexpr unsigned kHideWatchdogSeconds = 3;
// How long the faulting thread waits for the main thread to stop at a safe place before it hides
// the application; the main loop passes that place at least every quarter of a second.
constexpr int kHoldWaitMs = 1000;
// The report window must be up within this long, or the process ends without it.
constexpr int kWindowWatchdogMs = 10000;
constexpr unsigned kWindowWatchdogSeconds = kWindowWatchdogMs / 1000 + 5;

// The report window is a message box sized to its text: keep it within a small screen.
constexpr int kWindowLines = 20;
constexpr int kWindowColumns = 90;

// The handler's state: process-wide by design (a fault has no other way to reach it).
std::atomic<ZestAppBase*> gApp{nullptr};
CrashHandler::DemoKeeper gDemoKeeper = nullptr;
bool gShowDialog = true;
char gReportPath[kPathBytes];
char gPreservedDemo[kPathBytes];
CrashReport gReport;

std::string ReadFileText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void AddSystemLines(CrashReport& report, bool withApp)
{
    char line[kLineBytes];
    DescribeOperatingSystem(line, sizeof(line));
    report.Line("OS Ver: %s", line);
    if (!withApp)
        return;
    DescribeVideo(line, sizeof(line));
    report.Line("DDraw Ver: %s", line);
    DescribeAudio(line, sizeof(line));
    report.Line("DSound Ver: %s", line);
}

}  // namespace

void CrashHandler::Install()
{
    std::snprintf(gReportPath, sizeof(gReportPath), "%s/crash.txt", UserStateDirectory().c_str());
    InstallFaultHandler(&CrashHandler::OnFault);
}

void CrashHandler::Remove()
{
    RemoveFaultHandler();
}

void CrashHandler::RegisterApp(ZestAppBase* app)
{
    gApp = app;
}

void CrashHandler::SetDemoKeeper(DemoKeeper keeper)
{
    gDemoKeeper = keeper;
}

void CrashHandler::SetShowDialog(bool show)
{
    gShowDialog = show;
}

const char* CrashHandler::ReportPath()
{
    return gReportPath;
}

const char* CrashHandler::PreservedDemoPath()
{
    return gPreservedDemo;
}

void CrashHandler::BuildReport(const FaultInfo& fault, CrashReport& report)
{
    ZestAppBase* const app = gApp;
    report.Clear();
    report.AddException(fault.exceptionCode, fault.address, fault.threadId);
    report.AddLocation(DescribeAddress(fault.address));
    if (fault.frameCount == 0)
        report.Line("StackWalk failed (error %d)", 0);
    for (int i = 0; i < fault.frameCount; ++i) {
        // Past the first frame the counter is a return address: look up the call before it.
        const std::uintptr_t inside = fault.frames[i].pc - (i > 0 ? 1 : 0);
        report.AddFrame(fault.frames[i], DescribeAddress(inside));
    }
    report.Line("%s", "");
    report.AddRegisters(fault.registers);
    AddSystemLines(report, app != nullptr);
    if (app) {
        report.Line("%s", "");
        app->GetCrashReportInfo(report);
    }
}

// The order goes from what is safe whatever the fault broke to what may block:
//
//   report into a fixed buffer, crash.txt      plain system calls, nothing allocated or locked
//   the demo kept                              the same, under its own deadline
//   the main thread held, the application      window system and sound: may block on a lock the
//   hidden                                     fault left held, so under a short deadline
//   the report window started                  posix_spawn, no allocator lock; up within 10 s
//
// A deadline that passes ends the process by the fault, with crash.txt already written.
void CrashHandler::OnFault(const FaultInfo& fault)
{
    ZestAppBase* const app = gApp;
    BuildReport(fault, gReport);
    gReport.Append("\n");
    const bool written = gReport.Size() > 0 && WriteFileRaw(gReportPath, gReport.Data(), gReport.Size());
    if (written) {
        WriteStandardError("Crash report written to ");
        WriteStandardError(gReportPath);
        WriteStandardError("\n");
    } else {
        WriteStandardError(gReport.Data());
    }
    if (app) {
        ArmWatchdog(fault.signal, kDemoWatchdogSeconds);
        KeepDemo();
        ArmWatchdog(fault.signal, kHideWatchdogSeconds);
        if (fault.threadId != app->primaryThreadNumber)
            WaitForHeldThread(kHoldWaitMs);
        app->HideApp();
    }
    if (gShowDialog && written) {
        ArmWatchdog(fault.signal, kWindowWatchdogSeconds);
        RunSelfWithVariable(kReportVariable, gReportPath, kReadyVariable, kWindowWatchdogMs);
    }
}

// Runs in the fault handler: nothing here allocates.
void CrashHandler::KeepDemo()
{
    ZestAppBase& app = *gApp;
    if (app.recordingDemo && gDemoKeeper)
        SetPreservedDemo(gDemoKeeper(app));
    SetPreservedDemo(app.CrashDemoPath());
    app.recordingDemo = false;
    app.playingDemo = false;
}

// A null or empty path keeps what is there; a longer one than the room is not kept cut short.
void CrashHandler::SetPreservedDemo(const char* path)
{
    if (!path || !*path)
        return;
    std::size_t length = 0;
    while (path[length] && length < kPathBytes)
        ++length;
    if (length == kPathBytes)
        return;
    std::memcpy(gPreservedDemo, path, length + 1);
}

bool CrashHandler::ShowReportWindowIfAsked()
{
    // Taken out of the environment before any thread starts, while changing it is still safe.
    const std::string path = TakeEnvironmentVariable(kReportVariable);
    if (path.empty())
        return false;
    const int ready = TakeReadyDescriptor(kReadyVariable);
    const std::string written = ReadFileText(path);
    std::string report = ReadableReport(written);
    // The faulting process could not demangle (it allocates); the file the user keeps reads well.
    if (report != written)
        WriteFileRaw(path.c_str(), report.data(), report.size());
    if (report.empty())
        report = "(the report could not be read from " + path + ")";
    std::string error;
    const bool started = PlatformStartup(error);
    // The desktop's clipboard needs a window of ours to serve it from: a hidden one does.
    PlatformWindow clipboardOwner;
    if (started && clipboardOwner.Create("Fatal Error!", 1, 1, false, 0, 0))
        SetClipboardText(report);
    SignalReadyToParent(ready);
    const std::string shown = ReportWindowText(report, kWindowLines, kWindowColumns);
    ShowErrorBoxWithButton("Fatal Error!", std::string(kHeaderText) + "\n\n" + shown + "\n" + path, "Close Now");
    clipboardOwner.Destroy();
    if (started)
        PlatformShutdown();
    return true;
}

}  // namespace Zest
