// The start-up as a player sees it in a real X server: logo, loading, main menu; the menu's close
// button ends the program and writes the player profiles on the way out.
#include "ProgramRun.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Zest::Test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

TEST(StartUpRunTest, TheMainMenuCloseButtonQuitsAndSavesTheRepairedProfiles)
{
    if (!fs::exists("/usr/bin/xvfb-run") || !fs::exists("/usr/bin/xdotool"))
        GTEST_SKIP() << "xvfb-run and xdotool are needed";
    ASSERT_TRUE(fs::exists(BuildPath("Vantro"))) << "build the Vantro target first";
    // Volumes of 0 are read as 85; the file keeps what the program read once it is saved.
    const fs::path program = InstallProgram(
        "start-up-run", "<Profiles Current=\"0\" SndVol=\"0\" MusVol=\"0\"><Profile Name=\"Ann\" Played=\"0\" /></Profiles>");
    const fs::path dir = program.parent_path();
    fs::create_directories(dir / "config");
    fs::create_directories(dir / "runtime");
    // The close button's picture spans (672, 544) to (770, 580). The program must end by itself
    // after the click: it is killed (exit code 9) otherwise.
    const std::string script =
        "\"$0\" & pid=$!; "
        "wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Vantro$' | head -n1); "
        "[ -n \"$wid\" ] || { echo 'no window' >&2; kill $pid; exit 3; }; "
        "xdotool windowfocus --sync \"$wid\"; sleep 8; "
        "xdotool mousemove --window \"$wid\" 720 562; sleep 0.3; xdotool click 1; "
        "for i in $(seq 50); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done; "
        "kill -0 $pid 2>/dev/null && { echo 'still running' >&2; kill $pid; wait $pid; exit 9; }; "
        "wait $pid";
    const std::map<std::string, std::string> env = {{"SDL_AUDIODRIVER", "dummy"}, {"SDL_VIDEODRIVER", ""},
                                                    {"XDG_CONFIG_HOME", (dir / "config").string()},
                                                    {"XDG_RUNTIME_DIR", (dir / "runtime").string()}};
    ProgramRun run("/usr/bin/xvfb-run", {"-a", "-s", "-screen 0 1024x768x24", "sh", "-c", script, program.string()},
                   env, dir / "xvfb.err");
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.Wait(60s));
    EXPECT_EQ(run.ExitCode(), 0) << run.Stderr();
    const std::string saved = ReadFileBytes(dir / "media" / "profiles.xml");
    EXPECT_NE(saved.find("Name=\"Ann\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("SndVol=\"85\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("MusVol=\"85\""), std::string::npos) << saved;
}

}  // namespace
}  // namespace Zest::Test
