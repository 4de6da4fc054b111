// A race recorded in a real X server, driven with xdotool, replays headless to the same saved
// profiles, and so does a replay jumped to its end; damaged demo files end the program with the
// designed message.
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

// Ann has won three laps of the first course, so its map click goes straight to the race.
const char* const StartProfiles =
    "<Profiles Current=\"0\" Snd=\"1\" Mus=\"1\" Full=\"0\" MusVol=\"85\" SndVol=\"85\" Diff=\"1\">"
    "<Profile Name=\"Ann\" Played=\"1\"><Courses Name=\"\" Lap=\"3\" High=\"0\">"
    "<Lap Score=\"10\" Time=\"60\" Won=\"1\" /><Lap Score=\"10\" Time=\"60\" Won=\"1\" />"
    "<Lap Score=\"10\" Time=\"60\" Won=\"1\" /><Lap Score=\"10\" Time=\"60\" Won=\"0\" />"
    "<Lap Score=\"10\" Time=\"60\" Won=\"0\" /></Courses></Profile></Profiles>";

TEST(DemoRunTest, ARecordedRaceReplaysToByteIdenticalProfiles)
{
    if (!fs::exists("/usr/bin/xvfb-run") || !fs::exists("/usr/bin/xdotool"))
        GTEST_SKIP() << "xvfb-run and xdotool are needed";
    ASSERT_TRUE(fs::exists(BuildPath("Vantro"))) << "build the Vantro target first";
    const fs::path recorder = InstallProgram("demo-record", StartProfiles);
    const fs::path demo = ScratchDir() / "race.dmo";
    fs::remove(demo);
    // Main menu play, the first course on the map, the countdown's end, then cards of both rows
    // of the board at a player's pace while the computer plays. Alt+F4 closes: the closing record.
    const std::string script =
        "start_at_menu -record \"-demofile=$1\"; click 400 544 CourseSelectScreen; click 88 125; ready; "
        "for x in 150 250 350 450 550 650; do press $x 600; sleep 0.7; done; "
        "for x in 200 400 600; do press $x 450; sleep 0.7; done; sleep 2; "
        "xdotool key alt+F4; ended";
    ASSERT_EQ(XvfbJourney::RunScript(script, {recorder.string(), demo.string()},
                                     ProgramEnvironment(recorder.parent_path(), false),
                                     recorder.parent_path() / "xvfb.err", "1024x768x24", 120s),
              0);
    ASSERT_TRUE(fs::exists(demo));
    const std::string recorded = ReadFileBytes(recorder.parent_path() / "data" / "vantro" / "profiles.xml");
    ASSERT_EQ(recorded.find("Lap=\"3\" High=\"0\""), std::string::npos) << "the race scored nothing:\n" << recorded;

    const fs::path player = InstallProgram("demo-play", StartProfiles);
    ProgramRun play(player.string(), {"-play", "-demofile=" + demo.string()},
                    ProgramEnvironment(player.parent_path(), true), player.parent_path() / "play.err");
    ASSERT_TRUE(play.Started());
    ASSERT_TRUE(play.Wait(120s));
    EXPECT_EQ(play.ExitCode(), 0) << play.Stderr();
    EXPECT_EQ(play.Stderr().find("Invalid demo file."), std::string::npos) << play.Stderr();
    EXPECT_EQ(ReadFileBytes(player.parent_path() / "data" / "vantro" / "profiles.xml"), recorded);

    // Jumped to the end with "0" as soon as the window shows: the catch-up reaches the same end.
    const fs::path jumper = InstallProgram("demo-jump", StartProfiles);
    const std::string jumpScript = "start -play \"-demofile=$1\"; xdotool key --window \"$wid\" 0; wait $pid";
    EXPECT_EQ(XvfbJourney::RunScript(jumpScript, {jumper.string(), demo.string()},
                                     ProgramEnvironment(jumper.parent_path(), false), jumper.parent_path() / "xvfb.err",
                                     "1024x768x24", 120s),
              0);
    EXPECT_EQ(ReadFileBytes(jumper.parent_path() / "data" / "vantro" / "profiles.xml"), recorded);
}

TEST(DemoRunTest, MissingOrDamagedDemosEndWithTheirMessage)
{
    ASSERT_TRUE(fs::exists(BuildPath("Vantro"))) << "build the Vantro target first";
    const fs::path program = InstallProgram("demo-damaged", StartProfiles);
    const fs::path dir = program.parent_path();
    // A good header whose event stream promises a 1000-byte block it does not hold: the reader
    // accepts the file, the replay finds the block short.
    const std::string header = std::string("\x78\xEF\xBE\x42\x02\0\0\0\0\0\0\0", 12) + std::string("\x03\0", 2) +
                               "1.0" + std::string("\x04\0\0\0\0\0\0\0\x64\0\0\0", 12);
    std::ofstream(dir / "short.dmo", std::ios::binary) << header << std::string("\x40\xA2\x0F\0\0\0", 6);
    std::ofstream(dir / "junk.dmo", std::ios::binary) << "not a demo at all";
    struct Case {
        std::string file;
        std::string message;
    };
    const Case cases[] = {
        {(dir / "absent.dmo").string(), "Demo file not found: " + (dir / "absent.dmo").string()},
        {(dir / "junk.dmo").string(), "Invalid demo file."},
        {(dir / "short.dmo").string(), "Invalid demo file."},
    };
    for (const Case& c : cases) {
        ProgramRun run(program.string(), {"-play", "-demofile=" + c.file}, ProgramEnvironment(dir, true),
                       dir / "run.err");
        ASSERT_TRUE(run.Started());
        ASSERT_TRUE(run.Wait(30s)) << c.file;
        EXPECT_EQ(run.ExitCode(), 0) << c.file;
        EXPECT_NE(run.Stderr().find(c.message), std::string::npos) << run.Stderr();
    }
}

}  // namespace
}  // namespace Zest::Test
