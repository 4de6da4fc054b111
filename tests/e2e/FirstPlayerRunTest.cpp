// The first run as a player sees it in a real X server: with no profile file the name entry
// opens over the main menu, the typed name becomes the player, and the next run starts on the
// main menu with that player and no question.
#include "tests/support/ProgramRun.h"
#include "XvfbJourney.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Zest::Test {
namespace {

namespace fs = std::filesystem;

TEST(FirstPlayerRunTest, TheNameTypedAtTheFirstRunIsThePlayerOfTheNextRun)
{
    if (!XvfbJourney::Available())
        GTEST_SKIP() << "xvfb-run and xdotool are needed";
    ASSERT_TRUE(fs::exists(BuildPath("Vantro"))) << "build the Vantro target first";
    const fs::path program = InstallProgram("first-player-run");
    const fs::path profiles = program.parent_path() / "data" / "vantro" / "profiles.xml";
    ASSERT_FALSE(fs::exists(profiles));

    // The close button lies under the dialog's dimming until a name is given: typing and Return
    // must close the dialog for the click to quit.
    EXPECT_EQ(XvfbJourney::Run(program, "xdotool type --delay 60 'Ann Lee'; xdotool key Return; "), 0);
    const std::string first = ReadFileBytes(profiles);
    EXPECT_NE(first.find("Current=\"0\""), std::string::npos) << first;
    EXPECT_NE(first.find("Name=\"Ann Lee\""), std::string::npos) << first;

    // No dialog the second time: the close click quits at once, and the player is kept.
    EXPECT_EQ(XvfbJourney::Run(program, ""), 0);
    const std::string second = ReadFileBytes(profiles);
    EXPECT_NE(second.find("Name=\"Ann Lee\""), std::string::npos) << second;
    EXPECT_EQ(second.find("<Profile ", second.find("<Profile ") + 1), std::string::npos) << "one player only";
}

}  // namespace
}  // namespace Zest::Test
