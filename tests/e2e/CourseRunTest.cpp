// The way from the main menu into a race, played with the mouse in a real X server: the course
// map, the help screen for a player without bronze on the first course, and its play button.
#include "tests/support/ProgramRun.h"
#include "XvfbJourney.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace Zest::Test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A copy of the program beside media of its own (the built media linked in, an older version's
// profile file a real one there, copied to the data folder on the first run).
fs::path Install(const std::string& name, const std::string& profiles)
{
    const fs::path dir = ScratchDir() / name;
    fs::create_directories(dir / "media");
    fs::copy_file(BuildPath("Vantro"), dir / "Vantro", fs::copy_options::overwrite_existing);
    for (const fs::directory_entry& entry : fs::directory_iterator(BuildPath("media")))
        if (entry.path().filename() != "profiles.xml" && !fs::exists(dir / "media" / entry.path().filename()))
            fs::create_directory_symlink(entry.path(), dir / "media" / entry.path().filename());
    std::ofstream(dir / "media" / "profiles.xml") << profiles;
    return dir;
}

// One player, Ann, with `wonLaps` laps won on the first course.
std::string Profiles(int wonLaps)
{
    std::string laps;
    for (int j = 0; j < 5; ++j) laps += "<Lap Score=\"10\" Time=\"60\" Won=\"" + std::to_string(j < wonLaps) + "\" />";
    std::string courses = "<Courses Name=\"\" Lap=\"" + std::to_string(wonLaps) + "\" High=\"0\">" + laps + "</Courses>";
    for (int k = 1; k < 5; ++k) courses += "<Courses Name=\"\" Lap=\"0\" High=\"0\" />";
    return "<Profiles Current=\"0\" Snd=\"1\" Mus=\"1\" Full=\"0\" MusVol=\"85\" SndVol=\"85\" Diff=\"1\">"
           "<Profile Name=\"Ann\" Played=\"1\">" + courses + "</Profile></Profiles>";
}

TEST(CourseRunTest, ThePalmIslandClickShowsHelpOnlyBeforeBronzeAndItsPlayButtonWorks)
{
    if (!fs::exists("/usr/bin/xvfb-run") || !fs::exists("/usr/bin/xdotool"))
        GTEST_SKIP() << "xvfb-run and xdotool are needed";
    ASSERT_TRUE(fs::exists(BuildPath("Vantro"))) << "build the Vantro target first";
    struct Case {
        int wonLaps;
        bool helpShown;
    } cases[] = {{2, true}, {3, false}};
    for (const Case& c : cases) {
        const fs::path dir = Install("course-run-" + std::to_string(c.wonLaps), Profiles(c.wonLaps));
        // Main menu play (289, 512), PalmIsland's map picture (48, 85), then the help's play (395,
        // 468): once the help has slid in, else on the countdown, which takes no click.
        const std::string script = std::string("start_at_menu; click 400 544 CourseSelectScreen; click 88 125; ") +
                                   (c.helpShown ? "ready HelpScreen; " : "") + "press 506 500; xdotool key alt+F4; ended";
        EXPECT_EQ(XvfbJourney::RunScript(script, {(dir / "Vantro").string()}, ProgramEnvironment(dir, false),
                                          dir / "xvfb.err"),
                  0);
        const std::string saved = ReadFileBytes(dir / "data" / "vantro" / "profiles.xml");
        // The help's play button clears the played flag; the race board ignores that click.
        const std::string played = c.helpShown ? "Played=\"0\"" : "Played=\"1\"";
        EXPECT_NE(saved.find(played), std::string::npos) << c.wonLaps << " laps won\n" << saved;
    }
}

}  // namespace
}  // namespace Zest::Test
