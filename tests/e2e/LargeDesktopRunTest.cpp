// Full screen on a 3840 x 2160 desktop, with a window manager as users have one and in a bare X
// session: the 800 x 600 picture is scaled up to the desktop's height and centred between black
// bars, and the pointer, moved in desktop coordinates, lands on the buttons drawn there.
#include "tests/support/ProgramRun.h"
#include "XvfbJourney.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace Zest::Test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kDesktopWidth = 3840;
constexpr int kDesktopHeight = 2160;
constexpr int kPictureWidth = 800;
constexpr int kPictureHeight = 600;

// Where a point of the picture shows on the desktop: scaled to fit, centred.
std::string DesktopPoint(int x, int y)
{
    const double scale = std::min(double{kDesktopWidth} / kPictureWidth, double{kDesktopHeight} / kPictureHeight);
    const double left = (kDesktopWidth - kPictureWidth * scale) / 2;
    const double top = (kDesktopHeight - kPictureHeight * scale) / 2;
    return std::to_string(std::lround(left + (x + 0.5) * scale)) + " " + std::to_string(std::lround(top + (y + 0.5) * scale));
}

// Picture points: the main menu's options button; the options screen's difficulty button; the
// close button, in the same place on both screens.
const std::string kMenuOptions = DesktopPoint(604, 560);
const std::string kDifficulty = DesktopPoint(400, 375);
const std::string kClose = DesktopPoint(720, 562);

// In Xvfb, with openbox when `withWindowManager`: starts the program, notes on the main menu its
// window's geometry and the colours just outside and just inside the picture's left and right
// edges (in `dir`/geometry and `dir`/edges), then runs `actions` (press_at on desktop points, each
// waiting for what it leads to) and waits for the program to end (the last action quits it).
std::string Script(const std::string& actions, bool withWindowManager)
{
    const double scale = double{kDesktopHeight} / kPictureHeight;
    const long left = std::lround((kDesktopWidth - kPictureWidth * scale) / 2);
    const long right = kDesktopWidth - left;
    return std::string("dir=$(dirname \"$0\"); ") + (withWindowManager ? "window_manager; " : "") +
           "start_at_menu; xdotool getwindowgeometry --shell \"$wid\" > \"$dir/geometry\"; "
           "import -window root \"$dir/desktop.png\"; "
           "convert \"$dir/desktop.png\" -format '%[pixel:p{" + std::to_string(left - 2) + ",1080}] %[pixel:p{" +
           std::to_string(left + 2) + ",1080}] %[pixel:p{" + std::to_string(right - 3) + ",1080}] %[pixel:p{" +
           std::to_string(right + 1) + ",1080}]' info: > \"$dir/edges\"; " +
           actions + "ended";
}

TEST(LargeDesktopRunTest, FullScreenScalesThePictureAndClicksLandOnItsButtons)
{
    for (const char* tool : {"/usr/bin/xvfb-run", "/usr/bin/xdotool"})
        if (!fs::exists(tool))
            GTEST_SKIP() << tool << " is needed";
    ASSERT_TRUE(fs::exists(BuildPath("Vantro"))) << "build the Vantro target first";
    for (const bool withWindowManager : {true, false}) {
        SCOPED_TRACE(withWindowManager ? "with openbox" : "without a window manager");
        if (withWindowManager && !(fs::exists("/usr/bin/openbox") && fs::exists("/usr/bin/xprop")))
            continue;
        const fs::path program = InstallProgram(
            withWindowManager ? "large-desktop-wm" : "large-desktop-bare",
            "<Profiles Current=\"0\" Snd=\"0\" Mus=\"0\" Full=\"1\" MusVol=\"85\" SndVol=\"85\" Diff=\"1\">"
            "<Profile Name=\"Ann\" Played=\"1\" /></Profiles>");
        const fs::path dir = program.parent_path();
        const std::map<std::string, std::string> env = ProgramEnvironment(dir, false);
        const std::string screen = std::to_string(kDesktopWidth) + "x" + std::to_string(kDesktopHeight) + "x24";

        // Options, Normal to Hard, back to the main menu, and the main menu's close.
        const std::string actions = "press_at " + kMenuOptions + "; ready OptionsScreen; press_at " + kDifficulty +
                                    "; press_at " + kClose + "; ready MainMenuScreen; press_at " + kClose + "; ";
        EXPECT_EQ(XvfbJourney::RunScript(Script(actions, withWindowManager),
                                          {program.string()}, env, dir / "xvfb.err", screen, 120s),
                  0);

        const std::string geometry = ReadFileBytes(dir / "geometry");
        EXPECT_NE(geometry.find("X=0\nY=0\nWIDTH=3840\nHEIGHT=2160"), std::string::npos) << geometry;
        // Black bars left and right; the main menu's picture (no black at its edges) between them.
        std::istringstream edges(ReadFileBytes(dir / "edges"));
        std::vector<std::string> colours{std::istream_iterator<std::string>(edges),
                                         std::istream_iterator<std::string>()};
        ASSERT_EQ(colours.size(), 4u);
        const std::string black = "srgb(0,0,0)";
        EXPECT_EQ(colours[0], black);
        EXPECT_NE(colours[1], black);
        EXPECT_NE(colours[2], black);
        EXPECT_EQ(colours[3], black);

        // The clicks landed: the difficulty went from Normal to Hard and was saved at quitting.
        const std::string saved = ReadFileBytes(dir / "data" / "vantro" / "profiles.xml");
        EXPECT_NE(saved.find("Diff=\"2\""), std::string::npos) << saved;
        EXPECT_NE(saved.find("Full=\"1\""), std::string::npos) << saved;
    }
}

}  // namespace
}  // namespace Zest::Test
