// The journeys' own ground: a run whose program faults fails, however the script ends, and
// nothing of it (the program, its report window, the X server) outlives the run.
#include "XvfbJourney.h"

#include "tests/support/ProgramRun.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace Zest::Test {
namespace {

namespace fs = std::filesystem;

// The live processes whose environment carries `variable` (xvfb-run passes it on to the X server
// too); a killed one that only waits to be reaped does not count.
std::vector<std::string> ProcessesWith(const std::string& variable)
{
    std::vector<std::string> found;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const std::string stat = ReadFileBytes(entry.path() / "stat");
        const std::size_t state = stat.rfind(") ");
        if (state == std::string::npos || stat.compare(state + 2, 1, "Z") == 0)
            continue;
        const std::string environment = ReadFileBytes(entry.path() / "environ");
        if (environment.find(std::string(1, '\0') + variable + '\0') != std::string::npos ||
            environment.rfind(variable + '\0', 0) == 0)
            found.push_back(name + " " + ReadFileBytes(entry.path() / "comm"));
    }
    return found;
}

TEST(XvfbJourneyTest, AFaultingProgramFailsTheJourneyAndNothingOfTheRunIsLeft)
{
    if (!XvfbJourney::Available())
        GTEST_SKIP() << "xvfb-run and xdotool are needed";
    ASSERT_TRUE(fs::exists(BuildPath("Vantro"))) << "build the Vantro target first";
    const fs::path program = InstallProgram("journey-fault");
    // The fault raised from outside: once the report is written the report window comes up, and
    // the game, told to quit, stays until it is closed.
    const std::string actions = "kill -SEGV $pid; await 'the crash report' '[ -s \"$XDG_STATE_HOME/vantro/crash.txt\" ]'; "
                                "kill $pid; ended; exit $?; ";
    testing::TestPartResultArray failures;
    {
        testing::ScopedFakeTestPartResultReporter reporter(testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD,
                                                           &failures);
        EXPECT_EQ(XvfbJourney::Run(program, actions), 9);
    }
    std::string messages;
    for (int i = 0; i < failures.size(); ++i)
        messages += failures.GetTestPartResult(i).message() + std::string("\n");
    EXPECT_NE(messages.find("the program faulted: "), std::string::npos) << messages;
    EXPECT_NE(messages.find("Exception: Access Violation"), std::string::npos) << messages;
    EXPECT_NE(messages.find("still running"), std::string::npos) << messages;

    const std::string state = "XDG_STATE_HOME=" + (program.parent_path() / "state").string();
    // Killed at the end of the run; the kernel takes a moment to finish them.
    std::vector<std::string> left;
    EXPECT_TRUE(WaitFor([&] { return (left = ProcessesWith(state)).empty(); }, std::chrono::seconds(5)))
        << left.size() << " processes of the run left, the first: " << left.front();
}

}  // namespace
}  // namespace Zest::Test
