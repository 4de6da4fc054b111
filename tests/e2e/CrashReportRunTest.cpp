// Real faults in real programs: the report lands in the state folder (made on first use), names
// the exception and the frames that led to it, the report window's process runs, and the shell
// still sees the fault.
#include "tests/support/ProgramRun.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

namespace Zest::Test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

struct CrashCase {
    const char* program;
    std::vector<std::string> args;
    int signal;
    const char* firstLine;
    const char* namedFrame;
};

class CrashReportRunTest : public testing::Test {
protected:
    void SetUp() override
    {
        fs::remove_all(StateHome());
        fs::create_directories(ScratchDir() / "crash-runtime");
    }

    static fs::path StateHome() { return ScratchDir() / "crash-state" / "not-yet-made"; }
    static fs::path ReportFile() { return StateHome() / "vantro" / "crash.txt"; }

    static std::map<std::string, std::string> Env()
    {
        return {{"SDL_VIDEODRIVER", "dummy"},
                {"SDL_AUDIODRIVER", "dummy"},
                {"XDG_CONFIG_HOME", (ScratchDir() / "crash-config").string()},
                {"XDG_RUNTIME_DIR", (ScratchDir() / "crash-runtime").string()},
                {"XDG_STATE_HOME", StateHome().string()}};
    }
};

class CrashReportRunFaults : public CrashReportRunTest, public testing::WithParamInterface<CrashCase> {};

TEST_P(CrashReportRunFaults, WritesTheReportShowsItAndEndsByTheSignal)
{
    const CrashCase& c = GetParam();
    ASSERT_TRUE(fs::exists(BuildPath(c.program))) << "build " << c.program << " first";
    ProgramRun run(BuildPath(c.program).string(), c.args, Env(), ScratchDir() / "crash.err");
    ASSERT_TRUE(run.Wait(30s)) << run.Stderr();
    EXPECT_EQ(run.TermSignal(), c.signal) << run.Stderr();

    const std::string report = ReadFileBytes(ReportFile());
    ASSERT_EQ(report.rfind(c.firstLine, 0), 0u) << report;
    EXPECT_NE(report.find(c.namedFrame), std::string::npos) << report;
    EXPECT_NE(report.find("\r\nRIP:"), std::string::npos) << report;
    // The application's block, after a blank line, in its own order.
    std::size_t at = report.find("\r\n\r\nProduct: ");
    EXPECT_NE(at, std::string::npos) << report;
    for (const char* line : {"\r\nVersion: ", "\r\nTime Loaded: ", "\r\nFullscreen: ", "\r\nPrimary ThreadId: "}) {
        at = report.find(line, at == std::string::npos ? 0 : at);
        EXPECT_NE(at, std::string::npos) << line << " missing or out of order in\n" << report;
    }
    EXPECT_EQ(report.back(), '\n');
    // The report window came from a fresh process (headless, it prints instead of showing).
    EXPECT_NE(run.Stderr().find("[Fatal Error!] An unexpected error has occured!"), std::string::npos) << run.Stderr();
}

INSTANTIATE_TEST_SUITE_P(
    Faults, CrashReportRunFaults,
    testing::Values(CrashCase{"Vantro", {"-crash"}, SIGSEGV, "Exception: Access Violation (code 0xc0000005) at address ",
                              "Zest::ZestAppBase::ParseCommandLine()+"},
                    CrashCase{"tests/crash_probe", {}, SIGFPE,
                              "Exception: Integer Divide by Zero (code 0xc0000094) at address ",
                              "Zest::Probe::FaultingLoaderApp::LoadingThreadProc()+"}));

// The probe faults on its loading thread: the report names that thread, not the main one.
TEST_F(CrashReportRunTest, NamesTheFaultingThreadApartFromThePrimaryOne)
{
    ProgramRun run(BuildPath("tests/crash_probe").string(), {}, Env(), ScratchDir() / "crash.err");
    ASSERT_TRUE(run.Wait(30s)) << run.Stderr();
    const std::string report = ReadFileBytes(ReportFile());
    const auto threadAt = report.find(" in thread ");
    const auto primaryAt = report.find("Primary ThreadId: ");
    ASSERT_NE(threadAt, std::string::npos);
    ASSERT_NE(primaryAt, std::string::npos);
    const std::string faulting = report.substr(threadAt + 11, report.find('\r', threadAt) - threadAt - 11);
    const std::string primary = report.substr(primaryAt + 18, report.find('\r', primaryAt) - primaryAt - 18);
    EXPECT_FALSE(faulting.empty());
    EXPECT_NE(faulting, primary);
}

}  // namespace
}  // namespace Zest::Test
