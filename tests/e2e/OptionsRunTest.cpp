// The options as a player uses them, with the mouse in a real X server: settings changed on the
// options screen (and a look at the credits on the way) are written at quitting and are still set
// when the program starts again.
#include "ProgramRun.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace Zest::Test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Window points: the main menu's options button; on the options screen the difficulty, sound,
// music and credits buttons and close (the credits screen's close is in the same place).
constexpr const char* MenuOptions = "604 560";
constexpr const char* Difficulty = "400 375";
constexpr const char* Sound = "400 431";
constexpr const char* Music = "400 471";
constexpr const char* Credits = "400 550";
constexpr const char* Close = "720 562";

// Runs the program in Xvfb from `dir`, clicks each point of `clicks` in turn (a pause after each
// for the fades), then closes it with Alt+F4.
void RunClicking(const fs::path& dir, const std::vector<std::string>& clicks)
{
    std::string script =
        "\"$0\" & pid=$!; "
        "wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Vantro$' | head -n1); "
        "[ -n \"$wid\" ] || { echo 'no window' >&2; kill $pid; exit 3; }; "
        "xdotool windowfocus --sync \"$wid\"; "
        "click() { xdotool mousemove --window \"$wid\" $1 $2; sleep 0.3; xdotool click 1; sleep 2; }; "
        "sleep 10; ";
    for (const std::string& point : clicks) script += "click " + point + "; ";
    script += "xdotool key alt+F4; wait $pid";
    const std::map<std::string, std::string> env = {
        {"SDL_AUDIODRIVER", "dummy"}, {"SDL_VIDEODRIVER", ""},
        {"XDG_CONFIG_HOME", (dir / "config").string()}, {"XDG_RUNTIME_DIR", (dir / "runtime").string()}};
    fs::create_directories(dir / "config");
    fs::create_directories(dir / "runtime");
    ProgramRun run("/usr/bin/xvfb-run",
                   {"-a", "-s", "-screen 0 1024x768x24", "sh", "-c", script, (dir / "Vantro").string()}, env,
                   dir / "xvfb.err");
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.Wait(90s));
    EXPECT_EQ(run.ExitCode(), 0) << run.Stderr();
}

TEST(OptionsRunTest, ChangedSettingsAreStillSetAfterARestart)
{
    if (!fs::exists("/usr/bin/xvfb-run") || !fs::exists("/usr/bin/xdotool"))
        GTEST_SKIP() << "xvfb-run and xdotool are needed";
    ASSERT_TRUE(fs::exists(BuildPath("Vantro"))) << "build the Vantro target first";
    const fs::path dir = ScratchDir() / "options-run";
    fs::create_directories(dir / "media");
    fs::copy_file(BuildPath("Vantro"), dir / "Vantro", fs::copy_options::overwrite_existing);
    for (const fs::directory_entry& entry : fs::directory_iterator(BuildPath("media")))
        if (entry.path().filename() != "profiles.xml" && !fs::exists(dir / "media" / entry.path().filename()))
            fs::create_directory_symlink(entry.path(), dir / "media" / entry.path().filename());
    const fs::path profiles = dir / "media" / "profiles.xml";
    std::ofstream(profiles) << "<Profiles Current=\"0\" Snd=\"0\" Mus=\"0\" Full=\"0\" MusVol=\"85\" SndVol=\"85\" "
                               "Diff=\"1\"><Profile Name=\"Ann\" Played=\"1\" /></Profiles>";

    // Normal to Hard, sound and music off, the credits and back, then the main menu.
    RunClicking(dir, {MenuOptions, Difficulty, Sound, Music, Credits, Close, Close});
    std::string saved = ReadFileBytes(profiles);
    EXPECT_NE(saved.find("Snd=\"1\" Mus=\"1\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("Diff=\"2\""), std::string::npos) << saved;

    // Started again, the screen goes on from the stored settings: Hard wraps to Easy, and the
    // sound button (showing off) turns sound back on.
    RunClicking(dir, {MenuOptions, Difficulty, Sound, Close});
    saved = ReadFileBytes(profiles);
    EXPECT_NE(saved.find("Snd=\"0\" Mus=\"1\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("Diff=\"0\""), std::string::npos) << saved;
}

}  // namespace
}  // namespace Zest::Test
