// The first run as a player sees it in a real X server: with no profile file the name entry
// opens over the main menu, the typed name becomes the player, and the next run starts on the
// main menu with that player and no question.
#include "ProgramRun.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Zest::Test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Starts the program under xvfb-run, waits for the main menu, runs `actions` (xdotool commands
// with "$wid" the window), then clicks the main menu's close button (its picture spans (672, 544)
// to (770, 580)). Exit code 9: the program did not end after the click.
int RunOnce(const fs::path& program, const std::string& actions)
{
    const fs::path dir = program.parent_path();
    fs::create_directories(dir / "config");
    fs::create_directories(dir / "runtime");
    const std::string script =
        "\"$0\" & pid=$!; "
        "wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Vantro$' | head -n1); "
        "[ -n \"$wid\" ] || { echo 'no window' >&2; kill $pid; exit 3; }; "
        "xdotool windowfocus --sync \"$wid\"; sleep 8; " +
        actions +
        "xdotool mousemove --window \"$wid\" 720 562; sleep 0.3; xdotool click 1; "
        "for i in $(seq 50); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done; "
        "kill -0 $pid 2>/dev/null && { echo 'still running' >&2; kill $pid; wait $pid; exit 9; }; "
        "wait $pid";
    const std::map<std::string, std::string> env = {{"SDL_AUDIODRIVER", "dummy"}, {"SDL_VIDEODRIVER", ""},
                                                    {"XDG_CONFIG_HOME", (dir / "config").string()},
                                                    {"XDG_RUNTIME_DIR", (dir / "runtime").string()},
                                                    {"XDG_DATA_HOME", (dir / "data").string()}};
    ProgramRun run("/usr/bin/xvfb-run", {"-a", "-s", "-screen 0 1024x768x24", "sh", "-c", script, program.string()},
                   env, dir / "xvfb.err");
    if (!run.Started() || !run.Wait(60s)) return -1;
    if (run.ExitCode() != 0) ADD_FAILURE() << run.Stderr();
    return run.ExitCode();
}

TEST(FirstPlayerRunTest, TheNameTypedAtTheFirstRunIsThePlayerOfTheNextRun)
{
    if (!fs::exists("/usr/bin/xvfb-run") || !fs::exists("/usr/bin/xdotool"))
        GTEST_SKIP() << "xvfb-run and xdotool are needed";
    ASSERT_TRUE(fs::exists(BuildPath("Vantro"))) << "build the Vantro target first";
    fs::remove_all(ScratchDir() / "first-player-run");
    const fs::path program = InstallProgram("first-player-run");
    const fs::path profiles = program.parent_path() / "data" / "vantro" / "profiles.xml";
    ASSERT_FALSE(fs::exists(profiles));

    // The close button lies under the dialog's dimming until a name is given: typing and Return
    // must close the dialog for the click to quit.
    EXPECT_EQ(RunOnce(program, "xdotool type --delay 60 'Ann Lee'; sleep 0.5; xdotool key Return; sleep 1; "), 0);
    const std::string first = ReadFileBytes(profiles);
    EXPECT_NE(first.find("Current=\"0\""), std::string::npos) << first;
    EXPECT_NE(first.find("Name=\"Ann Lee\""), std::string::npos) << first;

    // No dialog the second time: the close click quits at once, and the player is kept.
    EXPECT_EQ(RunOnce(program, ""), 0);
    const std::string second = ReadFileBytes(profiles);
    EXPECT_NE(second.find("Name=\"Ann Lee\""), std::string::npos) << second;
    EXPECT_EQ(second.find("<Profile ", second.find("<Profile ") + 1), std::string::npos) << "one player only";
}

}  // namespace
}  // namespace Zest::Test
