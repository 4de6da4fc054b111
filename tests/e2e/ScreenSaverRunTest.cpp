// The desktop's screen saver with the real program in a real X server: it comes on while the
// loaded game sits still in a window, and is held off while the game is full screen.
#include "tests/support/ProgramRun.h"
#include "XvfbJourney.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace Zest::Test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

struct Case {
    const char* name;
    bool fullScreen;
    const char* expected;  // what the probe saw: "on" or "off"
};

TEST(ScreenSaverRunTest, ComesOnInAWindowAndIsHeldOffInFullScreen)
{
    for (const char* tool : {"/usr/bin/xvfb-run", "/usr/bin/xdotool", "/usr/bin/python3"})
        if (!fs::exists(tool))
            GTEST_SKIP() << tool << " is needed";
    ASSERT_TRUE(fs::exists(BuildPath("Vantro"))) << "build the Vantro target first";
    const Case cases[] = {{"windowed", false, "on"}, {"full-screen", true, "off"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path program = InstallProgram(
            std::string("screen-saver-") + c.name,
            std::string("<Profiles Current=\"0\" Snd=\"0\" Mus=\"0\" Full=\"") + (c.fullScreen ? "1" : "0") +
                "\"><Profile Name=\"Ann\" Played=\"1\" /></Profiles>");
        const fs::path dir = program.parent_path();
        const std::map<std::string, std::string> env = ProgramEnvironment(dir, false);
        // On the main menu, then 8 s without input, well past the 3 s time-out.
        const std::string script =
            "start_at_menu; python3 \"$1\" 8 > \"$(dirname \"$0\")/saver\"; kill $pid; ended";
        EXPECT_EQ(XvfbJourney::RunScript(
                      script, {program.string(), SourcePath("tests/e2e/screen_saver_probe.py").string()}, env,
                      dir / "xvfb.err"),
                  0);
        EXPECT_EQ(ReadFileBytes(dir / "saver"), std::string(c.expected) + "\n") << ReadFileBytes(dir / "xvfb.err");
    }
}

}  // namespace
}  // namespace Zest::Test
