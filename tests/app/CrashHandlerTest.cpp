// The whole crash handler in forked children, for faults where a careless handler hangs: on the
// sound card's thread while it holds the mixer's lock, inside the allocator, and a stack that
// runs out on a thread the sound library started. Each child must write crash.txt with its stack
// and end by its own signal within a few seconds.
#include "framework/app/CrashHandler.h"

#include "framework/app/PlatformBackends.h"
#include "framework/app/ZestAppBase.h"
#include "framework/audio/AudiereMusicInterface.h"
#include "framework/audio/AudioDevice.h"
#include "framework/audio/Mixer.h"
#include "framework/audio/OutputStream.h"
#include "framework/audio/SampleSource.h"
#include "framework/platform/FaultSignals.h"
#include "tests/audio/AudioTestSupport.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Zest::Test {

// glibc finds the second free of a block too big for its per-thread cache while it holds the
// main arena's lock (taken once the process has a second thread), so an allocation in the handler
// on the same thread waits on that lock for good. The function is exported (as the game's are),
// so the handler finds a C++ name on the stack, the kind that demangling allocates for.
volatile int gFreed = 0;

__attribute__((noinline)) void FreeTwice()
{
    char* volatile block = new char[64 * 1024];
    delete[] block;
    delete[] block;
    gFreed = 2;  // keeps this frame on the stack: the last free is no tail call
}

}  // namespace Zest::Test

namespace Zest {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Far below the handler's old fifteen-second watchdog, far above what a report takes.
constexpr auto kFewSeconds = 6s;

volatile int gDepth = 0;

// Runs the stack out: every frame keeps a block the compiler cannot drop.
int Recurse(int depth)
{
    volatile char block[512];
    block[0] = static_cast<char>(depth);
    gDepth = depth;
    return gDepth >= 0 ? Recurse(depth + 1) + block[0] : 0;
}

// A sound whose decoding faults, as a damaged decoder would: on the mixing thread, under the
// mixer's lock.
class FaultingSource : public SampleSource {
public:
    enum class Fault { AccessViolation, StackOverflow };
    explicit FaultingSource(Fault how) : fault(how) {}
    int GetChannels() const override { return 2; }
    int GetRate() const override { return Mixer::RATE; }
    std::int64_t GetLength() const override { return -1; }
    bool Seek(std::int64_t) override { return true; }
    int Read(float*, int frames) override
    {
        if (fault == Fault::AccessViolation)
            CauseAccessViolation();
        else
            Recurse(0);
        return frames;
    }

private:
    const Fault fault;
};

// The main thread of a running game: it passes the place where a fault elsewhere stops it.
[[noreturn]] void RunMainLoop()
{
    for (;;) {
        HoldWhileAFaultIsHandled();
        std::this_thread::sleep_for(10ms);
    }
}

// An application with music on the sound card, as the game has it: hiding it sets the music's
// volume, which takes the mixer's lock.
class MusicApp : public ZestAppBase {
public:
    MusicApp()
    {
        device = AcquireAudioDevice();
        auto music = std::make_unique<AudiereMusicInterface>(device);
        const fs::path song = Test::ScratchDir() / "crash-handler-song.wav";
        Test::WriteFile(song, Test::Riff({Test::Chunk("fmt ", Test::FmtBody(1, 2, 44100, 16)),
                                          Test::Chunk("data", Test::Samples16(std::vector<std::int16_t>(4410)))}));
        loaded = music->LoadMusic(1, song.string());
        musicInterface = std::move(music);
    }
    std::shared_ptr<AudioDevice> device;
    bool loaded = false;
};

void PlayFaultingSound(AudioDevice& device, FaultingSource::Fault how)
{
    static std::unique_ptr<OutputStream> stream;
    stream = Mixer::CreateStream(device.GetMixer(), std::make_unique<FaultingSource>(how));
    stream->Play();
    RunMainLoop();
}

void FaultOnTheMixingThreadUnderItsLock()
{
    static MusicApp app;
    if (!app.device || !app.loaded)
        _exit(2);
    PlayFaultingSound(*app.device, FaultingSource::Fault::AccessViolation);
}

void RunOutOfStackOnTheMixingThread()
{
    static const std::shared_ptr<AudioDevice> device = AcquireAudioDevice();
    if (!device)
        _exit(2);
    PlayFaultingSound(*device, FaultingSource::Fault::StackOverflow);
}

void FreeTwiceWithASecondThread()
{
    std::thread([] {
        for (;;)
            pause();
    }).detach();
    Test::FreeTwice();
}

struct Case {
    const char* name;
    void (*body)();
    int signal;
    const char* firstLine;
    const char* frame;  // a name the stack must show; null for none
};

struct ChildEnd {
    bool ended = false;
    int signal = 0;
    int exitCode = -1;
};

// Runs `body` in a child with the crash handler installed (no report window), its state folder
// at `state` and its standard error in `state`/stderr.txt; kills it when it has not ended within
// kFewSeconds.
ChildEnd RunChild(void (*body)(), const fs::path& state)
{
    fs::create_directories(state);
    const pid_t child = fork();
    if (child == 0) {
        const int err = open((state / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(err, STDERR_FILENO);
        setenv("XDG_STATE_HOME", state.c_str(), 1);
        CrashHandler::Install();
        CrashHandler::SetShowDialog(false);
        body();
        _exit(0);
    }
    ChildEnd end;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + kFewSeconds;
    while (!end.ended && std::chrono::steady_clock::now() < deadline) {
        end.ended = waitpid(child, &status, WNOHANG) == child;
        if (!end.ended)
            std::this_thread::sleep_for(20ms);
    }
    if (!end.ended) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        return end;
    }
    end.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    end.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return end;
}

TEST(CrashHandlerTest, FaultsWhereTheHandlerCouldHangAreReportedAndEndTheProcessByTheirSignal)
{
    const Case cases[] = {
        {"mixing-thread-under-lock", FaultOnTheMixingThreadUnderItsLock, SIGSEGV, "Exception: Access Violation",
         nullptr},
        {"double-free", FreeTwiceWithASecondThread, SIGABRT, "Unknown exception: (code 0x40000015)",
         " _ZN4Zest4Test9FreeTwiceEv+"},
        {"mixing-thread-stack-overflow", RunOutOfStackOnTheMixingThread, SIGSEGV, "Exception: Stack Overflow",
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path state = Zest::Test::ScratchDir() / "crash-handler" / c.name;
        fs::remove_all(state);
        const ChildEnd end = RunChild(c.body, state);
        ASSERT_TRUE(end.ended) << "still running after a few seconds";
        EXPECT_EQ(end.signal, c.signal) << "exit code " << end.exitCode;
        const std::string report = Zest::Test::ReadFileBytes(state / "vantro" / "crash.txt");
        EXPECT_EQ(report.rfind(c.firstLine, 0), 0u) << report;
        // The stack: the frame lines between the location and the registers.
        const std::size_t stackAt = report.find("Logical Address: ");
        const std::size_t registersAt = report.find("\r\nRIP:");
        ASSERT_NE(stackAt, std::string::npos) << report;
        ASSERT_NE(registersAt, std::string::npos) << report;
        EXPECT_EQ(report.find("StackWalk failed"), std::string::npos) << report;
        EXPECT_GT(std::count(report.begin() + stackAt, report.begin() + registersAt, '\n'), 3) << report;
        if (c.frame) {
            EXPECT_NE(report.find(c.frame), std::string::npos) << report;
        }
        // No step of the handler hung until its watchdog ended it.
        const std::string err = Zest::Test::ReadFileBytes(state / "stderr.txt");
        EXPECT_EQ(err.find("did not finish"), std::string::npos) << err;
    }
}

}  // namespace
}  // namespace Zest
