// The fault handler in a forked child: what the callback is told, and that the process still ends
// by the fault, once, whatever the callback does.
#include "framework/platform/FaultSignals.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>
#include <pthread.h>
#include <signal.h>
#include <time.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Zest {
namespace {

int gReportPipe = -1;

void SendCode(const FaultInfo& fault)
{
    const std::uint32_t code = fault.exceptionCode;
    if (write(gReportPipe, &code, sizeof(code)) < 0)
        _exit(99);
}

void FaultAgain(const FaultInfo& fault)
{
    SendCode(fault);
    CauseAccessViolation();
}

volatile int gZero = 0;

// The processor's own fault is wanted here, not the undefined-behaviour checker's report.
__attribute__((no_sanitize("undefined"))) void DivideByZero()
{
    gZero = 7 / gZero;
}

int Recurse(int depth)
{
    volatile char block[512];
    block[0] = static_cast<char>(depth);
    // Always true at run time; the compiler cannot know, so it keeps every frame.
    return gZero == 0 ? Recurse(depth + 1) + block[0] : 0;
}

struct ChildResult {
    int signal = 0;  // 0: the child exited
    std::vector<std::uint32_t> codes;  // what the callback reported, in order
};

// Runs `body` in a child with `callback` installed.
ChildResult RunFaultingChild(FaultCallback callback, void (*body)())
{
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        gReportPipe = fds[1];
        InstallFaultHandler(callback);
        body();
        _exit(0);
    }
    close(fds[1]);
    ChildResult result;
    std::uint32_t code = 0;
    while (read(fds[0], &code, sizeof(code)) == sizeof(code))
        result.codes.push_back(code);
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return result;
}

TEST(FaultSignalsTest, ReportsEachFaultOnceWithItsCodeAndEndsByItsSignal)
{
    struct Case {
        void (*body)();
        int signal;
        std::uint32_t code;
    };
    const Case cases[] = {
        {[] { CauseAccessViolation(); }, SIGSEGV, 0xC0000005},
        {DivideByZero, SIGFPE, 0xC0000094},
        {[] { Recurse(0); }, SIGSEGV, 0xC00000FD},
        {[] { std::abort(); }, SIGABRT, 0x40000015},
        {[] { raise(SIGILL); }, SIGILL, 0xC000001D},
    };
    for (const Case& c : cases) {
        const ChildResult result = RunFaultingChild(SendCode, c.body);
        EXPECT_EQ(result.signal, c.signal);
        ASSERT_EQ(result.codes.size(), 1u) << "signal " << c.signal;
        EXPECT_EQ(result.codes[0], c.code) << std::hex << result.codes[0];
    }
}

TEST(FaultSignalsTest, AFaultInsideTheHandlerEndsTheProcessWithoutASecondReport)
{
    const ChildResult result = RunFaultingChild(FaultAgain, DivideByZero);
    EXPECT_EQ(result.signal, SIGSEGV);
    EXPECT_EQ(result.codes, std::vector<std::uint32_t>{0xC0000094});
}

// A thread gets one signal stack however often it asks, and a new thread starts without one.
TEST(FaultSignalsTest, EachThreadGetsOneSignalStack)
{
    const auto current = [] {
        stack_t stack{};
        sigaltstack(nullptr, &stack);
        return stack;
    };
    for (int thread = 0; thread < 2; ++thread) {
        std::thread([&] {
            EXPECT_TRUE(current().ss_flags & SS_DISABLE);
            PrepareThreadForFaults();
            const stack_t first = current();
            EXPECT_FALSE(first.ss_flags & SS_DISABLE);
            EXPECT_GE(first.ss_size, std::size_t{64 * 1024});
            PrepareThreadForFaults();
            EXPECT_EQ(current().ss_sp, first.ss_sp);
        }).join();
    }
}

std::atomic<long> gPasses{0};

// Tells whether a thread stopped at its holding place, then whether it then stayed there.
void ReportHeldThread(const FaultInfo&)
{
    const std::uint32_t held = WaitForHeldThread(5000) ? 1 : 0;
    const long passes = gPasses.load();
    const timespec pause{0, 200 * 1000 * 1000};
    nanosleep(&pause, nullptr);
    const std::uint32_t stayed = gPasses.load() == passes ? 1 : 0;
    if (write(gReportPipe, &held, sizeof(held)) < 0 || write(gReportPipe, &stayed, sizeof(stayed)) < 0)
        _exit(99);
}

// The main loop of a program whose other thread faults: it must not run on while the fault is
// handled (nor wait at shutdown for the faulting thread).
TEST(FaultSignalsTest, AFaultOnAnotherThreadStopsALoopAtItsHoldingPlace)
{
    const ChildResult result = RunFaultingChild(ReportHeldThread, [] {
        std::thread(DivideByZero).detach();
        for (;;) {
            HoldWhileAFaultIsHandled();
            ++gPasses;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    EXPECT_EQ(result.signal, SIGFPE);
    EXPECT_EQ(result.codes, (std::vector<std::uint32_t>{1, 1})) << "held, then stayed held";
}

void IgnoreSignal(int) {}

// The handler waits for the report window's "up" byte; a signal on the way (SIGTERM from the
// session, say) must not be taken for a window that never came, which would kill it.
TEST(FaultSignalsTest, WaitingForTheReadyByteOutlastsASignal)
{
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    struct sigaction action {};
    action.sa_handler = IgnoreSignal;  // no SA_RESTART: the wait sees EINTR
    sigemptyset(&action.sa_mask);
    struct sigaction before {};
    sigaction(SIGUSR1, &action, &before);
    const pthread_t waiter = pthread_self();
    std::thread sender([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        pthread_kill(waiter, SIGUSR1);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const char byte = 'R';
        EXPECT_EQ(write(fds[1], &byte, 1), 1);
    });
    EXPECT_TRUE(WaitForByte(fds[0], 5000));
    sender.join();
    sigaction(SIGUSR1, &before, nullptr);
    EXPECT_FALSE(WaitForByte(fds[0], 50)) << "no second byte";
    close(fds[0]);
    close(fds[1]);
}

TEST(FaultSignalsTest, MapsSignalDetailsToTheDesktopCodes)
{
    struct Case {
        int signal;
        int code;
        bool overflow;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {SIGSEGV, SEGV_MAPERR, false, 0xC0000005}, {SIGSEGV, SEGV_MAPERR, true, 0xC00000FD},
        {SIGBUS, BUS_ADRALN, false, 0x80000002},   {SIGBUS, BUS_OBJERR, false, 0xC0000006},
        {SIGILL, ILL_PRVOPC, false, 0xC0000096},   {SIGILL, ILL_ILLOPC, false, 0xC000001D},
        {SIGFPE, FPE_INTDIV, false, 0xC0000094},   {SIGFPE, FPE_INTOVF, false, 0xC0000095},
        {SIGFPE, FPE_FLTDIV, false, 0xC000008E},   {SIGFPE, FPE_FLTUND, false, 0xC0000093},
        {SIGTRAP, TRAP_BRKPT, false, 0x80000003},  {SIGTRAP, TRAP_TRACE, false, 0x80000004},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExceptionCodeFor(c.signal, c.code, c.overflow), c.expected) << c.signal << "/" << c.code;
}

TEST(FaultSignalsTest, WriteFileRawMakesTheMissingFoldersAndReplacesTheFileWhole)
{
    const std::string folder = testing::TempDir() + "raw-write/a/b";
    const std::string path = folder + "/out.txt";
    ASSERT_TRUE(WriteFileRaw(path.c_str(), "first, longer text", 18));
    ASSERT_TRUE(WriteFileRaw(path.c_str(), "second", 6));
    FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    char buffer[32] = {};
    const std::size_t n = std::fread(buffer, 1, sizeof(buffer), file);
    std::fclose(file);
    EXPECT_EQ(std::string(buffer, n), "second");
    EXPECT_FALSE(std::ifstream(path + ".tmp").good()) << "the temporary file is renamed away";
    EXPECT_FALSE(WriteFileRaw("/proc/no-such-folder/x/out.txt", "x", 1));
}

}  // namespace
}  // namespace Zest
