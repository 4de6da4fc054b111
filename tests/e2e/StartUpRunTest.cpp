// The start-up as a player sees it in a real X server: logo, loading, main menu; the menu's close
// button ends the program and writes the player profiles on the way out.
#include "tests/support/ProgramRun.h"
#include "XvfbJourney.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Zest::Test {
namespace {

namespace fs = std::filesystem;

TEST(StartUpRunTest, TheMainMenuCloseButtonQuitsAndSavesTheRepairedProfiles)
{
    if (!XvfbJourney::Available())
        GTEST_SKIP() << "xvfb-run and xdotool are needed";
    ASSERT_TRUE(fs::exists(BuildPath("Vantro"))) << "build the Vantro target first";
    // Volumes of 0 are read as 85; the file keeps what the program read once it is saved.
    const fs::path program = InstallProgram(
        "start-up-run", "<Profiles Current=\"0\" SndVol=\"0\" MusVol=\"0\"><Profile Name=\"Ann\" Played=\"0\" /></Profiles>");
    // The program must end by itself after the close click.
    EXPECT_EQ(XvfbJourney::Run(program, ""), 0);
    const fs::path dir = program.parent_path();
    const std::string saved = ReadFileBytes(dir / "data" / "vantro" / "profiles.xml");
    EXPECT_NE(saved.find("Name=\"Ann\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("SndVol=\"85\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("MusVol=\"85\""), std::string::npos) << saved;
}

}  // namespace
}  // namespace Zest::Test
