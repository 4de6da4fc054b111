// The options as a player uses them, with the mouse in a real X server: settings changed on the
// options screen (and a look at the credits on the way) are written at quitting and are still set
// when the program starts again.
#include "tests/support/ProgramRun.h"
#include "XvfbJourney.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <utility>
#include <string>
#include <vector>

namespace Zest::Test {
namespace {

namespace fs = std::filesystem;

// Window points: the main menu's options button; on the options screen the difficulty, sound,
// music, screen-mode and credits buttons and close (the credits screen's close is in the same place).
constexpr const char* MenuOptions = "604 560";
constexpr const char* Difficulty = "400 375";
constexpr const char* Sound = "400 431";
constexpr const char* Music = "400 471";
constexpr const char* ScreenMode = "400 511";
constexpr const char* Credits = "400 550";
constexpr const char* Close = "720 562";

// The clicks, in order, as journey actions: a screen's own toggles wait for no change of screen.
std::string Clicks(const std::vector<std::string>& points)
{
    std::string actions;
    for (const std::string& point : points) {
        const bool toggle = point == Difficulty || point == Sound || point == Music || point == ScreenMode;
        actions += (toggle ? "tap " : "click ") + point + "; ";
    }
    return actions;
}

// The window sizes recorded by `RecordSize` actions, in order, from xdotool's shell output.
std::vector<std::pair<int, int>> RecordedSizes(const fs::path& file)
{
    std::vector<std::pair<int, int>> sizes;
    std::istringstream lines(ReadFileBytes(file));
    int width = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("WIDTH=", 0) == 0) width = std::stoi(line.substr(6));
        if (line.rfind("HEIGHT=", 0) == 0) sizes.emplace_back(width, std::stoi(line.substr(7)));
    }
    return sizes;
}

TEST(OptionsRunTest, ChangedSettingsAreStillSetAfterARestart)
{
    if (!XvfbJourney::Available())
        GTEST_SKIP() << "xvfb-run and xdotool are needed";
    ASSERT_TRUE(fs::exists(BuildPath("Vantro"))) << "build the Vantro target first";
    // An older version's file beside the media: the first run copies it to the data folder, and
    // the second run must go on from that copy.
    const fs::path program = InstallProgram(
        "options-run", "<Profiles Current=\"0\" Snd=\"0\" Mus=\"0\" Full=\"0\" MusVol=\"85\" SndVol=\"85\" "
                       "Diff=\"1\"><Profile Name=\"Ann\" Played=\"1\" /></Profiles>");
    const fs::path profiles = program.parent_path() / "data" / "vantro" / "profiles.xml";

    // Normal to Hard, sound and music off, the credits and back, then the main menu.
    EXPECT_EQ(XvfbJourney::Run(program, Clicks({MenuOptions, Difficulty, Sound, Music, Credits, Close, Close})), 0);
    std::string saved = ReadFileBytes(profiles);
    EXPECT_NE(saved.find("Snd=\"1\" Mus=\"1\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("Diff=\"2\""), std::string::npos) << saved;

    // Started again, the screen goes on from the stored settings: Hard wraps to Easy, and the
    // sound button (showing off) turns sound back on.
    EXPECT_EQ(XvfbJourney::Run(program, Clicks({MenuOptions, Difficulty, Sound, Close})), 0);
    saved = ReadFileBytes(profiles);
    EXPECT_NE(saved.find("Snd=\"0\" Mus=\"1\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("Diff=\"0\""), std::string::npos) << saved;
}

// Full screen needs a window manager to grant it; the window then covers the whole screen.
TEST(OptionsRunTest, FullScreenIsStillSetAfterARestart)
{
    if (!XvfbJourney::Available() || !XvfbJourney::WindowManagerAvailable())
        GTEST_SKIP() << "xvfb-run, xdotool and a window manager (openbox) are needed";
    ASSERT_TRUE(fs::exists(BuildPath("Vantro"))) << "build the Vantro target first";
    const fs::path program = InstallProgram(
        "full-screen-run", "<Profiles Current=\"0\" Full=\"0\"><Profile Name=\"Ann\" Played=\"1\" /></Profiles>");
    const fs::path dir = program.parent_path();
    const fs::path sizes = dir / "sizes";
    const std::string recordSize = "find_window; xdotool getwindowgeometry --shell \"$wid\" >> '" + sizes.string() + "'; ";
    const std::pair<int, int> windowed{800, 600};
    const std::pair<int, int> fullScreen{XvfbJourney::ScreenWidth, XvfbJourney::ScreenHeight};

    // The switch makes a new window: the journey waits until one covers the screen.
    const std::string fullScreenShown =
        "await 'a window covering the screen' 'find_window && xdotool getwindowgeometry \"$wid\" | grep -q \"Geometry: " +
        std::to_string(fullScreen.first) + "x" + std::to_string(fullScreen.second) + "\"'; ";
    EXPECT_EQ(XvfbJourney::Run(program,
                               recordSize + Clicks({MenuOptions, ScreenMode}) + fullScreenShown + recordSize + Clicks({Close}),
                               true),
              0);
    EXPECT_EQ(RecordedSizes(sizes), (std::vector{windowed, fullScreen}));
    const std::string saved = ReadFileBytes(dir / "data" / "vantro" / "profiles.xml");
    EXPECT_NE(saved.find("Full=\"1\""), std::string::npos) << saved;
    const std::string settings = ReadFileBytes(dir / "config" / "vantro" / "settings.reg");
    EXPECT_NE(settings.find("\"ScreenMode\"=dword:00000001"), std::string::npos) << settings;

    EXPECT_EQ(XvfbJourney::Run(program, recordSize, true), 0);
    EXPECT_EQ(RecordedSizes(sizes), (std::vector{windowed, fullScreen, fullScreen})) << "started in full screen";
}

}  // namespace
}  // namespace Zest::Test
