// The screens before the race by keys alone, in a real X server: the first player named with
// Return, the main menu's play, the course map's open course, the help's play up to the race;
// on the next start a second player added through the player list. No pointer moves at all.
#include "tests/support/ProgramRun.h"
#include "XvfbJourney.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Zest::Test {
namespace {

namespace fs = std::filesystem;

TEST(KeyboardScreensRunTest, AFirstPlayerReachesTheRaceAndAddsASecondWithoutAMouse)
{
    if (!XvfbJourney::Available())
        GTEST_SKIP() << "xvfb-run and xdotool are needed";
    ASSERT_TRUE(fs::exists(BuildPath("Vantro"))) << "build the Vantro target first";
    const fs::path program = InstallProgram("keyboard-screens-run");
    const fs::path dir = program.parent_path();
    const fs::path profiles = dir / "data" / "vantro" / "profiles.xml";

    // Tab twice takes the name entry's ring from the field to OK; the next Return reaches the main
    // menu only if the closed entry gave the keys back. The help's play clears the played flag,
    // and the countdown's end is the race's.
    const std::string firstRun =
        "start_at_menu; xdotool type --delay 60 'Kay'; xdotool key --delay 100 Tab Tab Return Return; "
        "ready CourseSelectScreen; xdotool key Return; ready HelpScreen; ready HelpScreen; "
        "xdotool key space; ready GameBoard; xdotool key alt+F4; ended";
    ASSERT_EQ(XvfbJourney::RunScript(firstRun, {program.string()}, ProgramEnvironment(dir, false), dir / "xvfb.err"), 0);
    const std::string first = ReadFileBytes(profiles);
    EXPECT_NE(first.find("<Profile Name=\"Kay\" Played=\"0\""), std::string::npos) << first;

    // The menu's ring: shown on play, back to change player. In the list: shown on select, right
    // to add; Return there opens the name entry, whose Return adds the player and leaves.
    const std::string secondRun =
        "start_at_menu; xdotool key --delay 100 Tab shift+Tab Return; ready PlayerSelectScreen; "
        "xdotool key --delay 100 Tab Right Return; xdotool type --delay 60 'Lou'; xdotool key Return; "
        "ready MainMenuScreen; xdotool key alt+F4; ended";
    ASSERT_EQ(XvfbJourney::RunScript(secondRun, {program.string()}, ProgramEnvironment(dir, false), dir / "xvfb.err"), 0);
    const std::string second = ReadFileBytes(profiles);
    EXPECT_NE(second.find("Current=\"1\""), std::string::npos) << second;
    EXPECT_NE(second.find("<Profile Name=\"Kay\""), std::string::npos) << second;
    EXPECT_NE(second.find("<Profile Name=\"Lou\""), std::string::npos) << second;
}

}  // namespace
}  // namespace Zest::Test
