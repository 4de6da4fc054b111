// The player list as a player uses it in a real X server: a second player added and chosen is
// the current player of the next run; deleted there, the other player is current after a restart.
#include "tests/support/ProgramRun.h"
#include "XvfbJourney.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace Zest::Test {
namespace {

namespace fs = std::filesystem;

// Window points: the main menu's change-player button; on the player list its first two lines
// and the select, add and delete buttons.
constexpr const char* ChangePlayer = "122 566";
constexpr const char* FirstLine = "380 362";
constexpr const char* SecondLine = "380 385";
constexpr const char* Select = "301 564";
constexpr const char* Add = "397 564";
constexpr const char* Delete = "493 564";
constexpr const char* ListClose = "717 564";

std::string Click(const char* point)
{
    return std::string("click ") + point + "; ";
}

// A click that stays on the same screen.
std::string Tap(const char* point)
{
    return std::string("tap ") + point + "; ";
}

// How often `needle` occurs in `text`.
int Count(const std::string& text, const std::string& needle)
{
    int count = 0;
    for (auto at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++count;
    return count;
}

TEST(PlayersRunTest, TheChosenPlayerIsCurrentAfterARestartAndDeletingFallsBackToTheOther)
{
    if (!XvfbJourney::Available())
        GTEST_SKIP() << "xvfb-run and xdotool are needed";
    ASSERT_TRUE(fs::exists(BuildPath("Vantro"))) << "build the Vantro target first";
    const fs::path program =
        InstallProgram("players-run", "<Profiles Current=\"0\"><Profile Name=\"Ann\" Played=\"1\" /></Profiles>");
    const fs::path profiles = program.parent_path() / "data" / "vantro" / "profiles.xml";

    // Bob is added from the list (which returns to the main menu), then Ann and Bob are chosen in
    // turn from the list: Bob, chosen last, is current.
    const std::string addBob = Click(ChangePlayer) + Tap(Add) +
                               "xdotool type --delay 60 Bob; xdotool key Return; ready MainMenuScreen; ";
    const std::string choose = Click(ChangePlayer) + Tap(FirstLine) + Click(Select) + Click(ChangePlayer) +
                               Tap(SecondLine) + Click(Select);
    EXPECT_EQ(XvfbJourney::Run(program, addBob + choose), 0);
    std::string saved = ReadFileBytes(profiles);
    EXPECT_NE(saved.find("Current=\"1\""), std::string::npos) << saved;
    EXPECT_LT(saved.find("Name=\"Ann\""), saved.find("Name=\"Bob\"")) << saved;

    // The list opens with the current player selected, so delete, with no line clicked, removes
    // the player the restart made current: Bob. Ann, the only one left, becomes current.
    EXPECT_EQ(XvfbJourney::Run(program, Click(ChangePlayer) + Tap(Delete) + Click(ListClose)), 0);
    saved = ReadFileBytes(profiles);
    EXPECT_EQ(saved.find("Name=\"Bob\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("Current=\"0\""), std::string::npos) << saved;

    // Ann stays the current and only player across another restart.
    EXPECT_EQ(XvfbJourney::Run(program, ""), 0);
    saved = ReadFileBytes(profiles);
    EXPECT_EQ(Count(saved, "<Profile "), 1) << saved;
    EXPECT_NE(saved.find("Name=\"Ann\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("Current=\"0\""), std::string::npos) << saved;
}

}  // namespace
}  // namespace Zest::Test
