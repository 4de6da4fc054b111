// The real program, started as users start it: it must come up, run its loop and quit cleanly,
// leaving its settings behind.
#include "tests/support/ProgramRun.h"
#include "XvfbJourney.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>

namespace Zest::Test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class ProgramTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fs::exists(BuildPath("Vantro"))) << "build the Vantro target first";
        fs::create_directories(ConfigDir());
        fs::create_directories(RuntimeDir());
    }

    // A copy of the program in the scratch folder, its media linked in.
    static fs::path Program()
    {
        static const fs::path installed = InstallProgram("installed");
        return installed;
    }
    static fs::path ConfigDir() { return ScratchDir() / "e2e-config"; }
    static fs::path RuntimeDir() { return ScratchDir() / "e2e-runtime"; }
    static fs::path SettingsPath() { return ConfigDir() / "vantro" / "settings.reg"; }

    static std::map<std::string, std::string> HeadlessEnv()
    {
        return {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"},
                {"XDG_CONFIG_HOME", ConfigDir().string()}, {"XDG_RUNTIME_DIR", RuntimeDir().string()},
                {"XDG_DATA_HOME", (ScratchDir() / "e2e-data").string()},
                {"XDG_STATE_HOME", (ScratchDir() / "e2e-state").string()}};
    }

    std::unique_ptr<ProgramRun> Start(const std::vector<std::string>& args = {}, const std::string& name = "run")
    {
        return std::make_unique<ProgramRun>(Program().string(), args, HeadlessEnv(), ScratchDir() / (name + ".err"));
    }

    static bool SettingsSay(const std::string& line)
    {
        return ReadFileBytes(SettingsPath()).find(line) != std::string::npos;
    }

    // "InProgress" = 1 is written right after the settings are read: the program is up.
    static bool WaitUntilRunning() { return WaitFor([] { return SettingsSay("\"InProgress\"=dword:00000001"); }, 20s); }

    static constexpr const char* kCleanEnd = "\"InProgress\"=dword:00000000";
};

TEST_F(ProgramTest, HeadlessRunQuitsCleanlyWhenTheSessionEnds)
{
    for (const int signal : {SIGTERM, SIGINT}) {
        auto run = Start();
        ASSERT_TRUE(WaitUntilRunning()) << run->Stderr();
        std::this_thread::sleep_for(300ms);
        run->Signal(signal);
        ASSERT_TRUE(run->Wait(20s));
        EXPECT_EQ(run->ExitCode(), 0) << run->Stderr();
        EXPECT_TRUE(SettingsSay(kCleanEnd)) << ReadFileBytes(SettingsPath());
        EXPECT_NE(run->Stderr().find("Update Count  = "), std::string::npos) << run->Stderr();
    }
}

TEST_F(ProgramTest, SecondCopyExitsAndTheFirstComesForward)
{
    auto first = Start({}, "first");
    ASSERT_TRUE(WaitUntilRunning()) << first->Stderr();

    auto second = Start({}, "second");
    ASSERT_TRUE(second->Wait(20s));
    EXPECT_EQ(second->ExitCode(), 0) << second->Stderr();
    EXPECT_TRUE(WaitFor([&] { return first->Stderr().find("Another copy was started: coming forward") != std::string::npos; }, 10s))
        << first->Stderr();

    first->Signal(SIGTERM);
    ASSERT_TRUE(first->Wait(20s));
    EXPECT_EQ(first->ExitCode(), 0);
    EXPECT_TRUE(SettingsSay(kCleanEnd));
}

TEST_F(ProgramTest, KilledRunLeavesInProgressAndTheNextRunStillStarts)
{
    auto killed = Start({}, "killed");
    ASSERT_TRUE(WaitUntilRunning()) << killed->Stderr();
    killed->Signal(SIGKILL);
    ASSERT_TRUE(killed->Wait(10s));
    EXPECT_TRUE(SettingsSay("\"InProgress\"=dword:00000001"));

    auto next = Start({}, "next");
    std::this_thread::sleep_for(500ms);
    ASSERT_TRUE(WaitUntilRunning()) << next->Stderr();
    next->Signal(SIGTERM);
    ASSERT_TRUE(next->Wait(20s));
    EXPECT_EQ(next->ExitCode(), 0) << next->Stderr();
    EXPECT_TRUE(SettingsSay(kCleanEnd));
}

TEST_F(ProgramTest, DamagedSettingsFileGivesDefaultsAndIsKeptAside)
{
    const std::string garbage("WINE REGISTRY Version 2\n[SOFTWARE\\\\ZestAppFramework\\\\Vantro]\n\"MusicVolume\"=dwo\0\xFF", 80);
    fs::create_directories(SettingsPath().parent_path());
    std::ofstream(SettingsPath(), std::ios::binary) << garbage;

    auto run = Start();
    ASSERT_TRUE(WaitUntilRunning()) << run->Stderr();
    run->Signal(SIGTERM);
    ASSERT_TRUE(run->Wait(20s));
    EXPECT_EQ(run->ExitCode(), 0) << run->Stderr();
    EXPECT_TRUE(SettingsSay(kCleanEnd));
    EXPECT_TRUE(SettingsSay("\"MusicVolume\"=dword:00000055"));
    EXPECT_EQ(ReadFileBytes(SettingsPath().string() + ".bad"), garbage);
}

TEST_F(ProgramTest, UnknownParameterIsReportedAndEndsTheProgram)
{
    auto run = Start({"-nonsense=1"});
    ASSERT_TRUE(run->Wait(20s));
    EXPECT_EQ(run->ExitCode(), 0);
    EXPECT_NE(run->Stderr().find("Invalid Command Line Param: -nonsense"), std::string::npos) << run->Stderr();
}

TEST_F(ProgramTest, WithoutMediaItNamesThePlacesItLookedAndFails)
{
    const fs::path bin = ScratchDir() / "no-media" / "bin";
    fs::create_directories(bin);
    fs::copy_file(BuildPath("Vantro"), bin / "vantro", fs::copy_options::overwrite_existing);
    ProgramRun run((bin / "vantro").string(), {}, HeadlessEnv(), ScratchDir() / "nomedia.err");
    ASSERT_TRUE(run.Wait(20s));
    EXPECT_EQ(run.ExitCode(), 1) << run.Stderr();
    EXPECT_NE(run.Stderr().find("media folder was not found"), std::string::npos) << run.Stderr();
    EXPECT_NE(run.Stderr().find((bin / "media").string()), std::string::npos) << run.Stderr();
    EXPECT_NE(run.Stderr().find((ScratchDir() / "no-media" / "share" / "vantro" / "media").string()), std::string::npos)
        << run.Stderr();
}

TEST_F(ProgramTest, WithoutADisplayItSaysSoAndEnds)
{
    auto env = HeadlessEnv();
    env["SDL_VIDEODRIVER"] = "x11";
    env["DISPLAY"] = "";
    env["WAYLAND_DISPLAY"] = "";
    ProgramRun run(Program().string(), {}, env, ScratchDir() / "nodisplay.err");
    ASSERT_TRUE(run.Wait(20s));
    EXPECT_EQ(run.ExitCode(), 0);
    EXPECT_NE(run.Stderr().find("needs a graphical desktop"), std::string::npos) << run.Stderr();
}

// In a real X server (no window manager): the window appears, takes the focus and closes on
// Alt+F4 - windowed; full screen on a desktop too small for the window; and after Alt+Enter has
// re-made the window full screen.
// The desktop entry's StartupWMClass names the window's class whatever the program file is called
// (here "Vantro"), and the window carries the game's icon for the taskbar and Alt+Tab.
TEST_F(ProgramTest, RealXServerWindowHasTheDesktopEntrysClassAndTheIcon)
{
    if (!fs::exists("/usr/bin/xvfb-run") || !fs::exists("/usr/bin/xdotool") || !fs::exists("/usr/bin/xprop"))
        GTEST_SKIP() << "xvfb-run, xdotool and xprop are needed";
    const std::string script = "start; xprop -id \"$wid\" WM_CLASS >&2; xprop -id \"$wid\" _NET_WM_ICON | head -n2 >&2; "
                               "xdotool key alt+F4; ended";
    auto env = HeadlessEnv();
    env["SDL_VIDEODRIVER"] = "";
    const fs::path err = ScratchDir() / "xvfb-class.err";
    EXPECT_EQ(XvfbJourney::RunScript(script, {Program().string()}, env, err, "1024x768x24", 60s), 0);
    const std::string printed = ReadFileBytes(err);
    EXPECT_NE(printed.find("WM_CLASS(STRING) = \"vantro\", \"vantro\""), std::string::npos) << printed;
    EXPECT_NE(printed.find("Icon (128 x 128)"), std::string::npos) << printed;
}

TEST_F(ProgramTest, RealXServerShowsTheWindowAndClosesOnAltF4)
{
    if (!fs::exists("/usr/bin/xvfb-run") || !fs::exists("/usr/bin/xdotool"))
        GTEST_SKIP() << "xvfb-run and xdotool are needed";
    struct Case {
        std::string screen;
        std::string keysBeforeClose;
        int screenMode;
    };
    // Without a profile file the game starts windowed, also on a desktop no larger than the
    // window (the profile's screen mode is applied after the framework's own choice).
    const Case cases[] = {{"1024x768x24", "", 0}, {"800x600x24", "", 1}, {"1024x768x24", "alt+Return", 1}};
    for (const Case& c : cases) {
        fs::remove(SettingsPath());
        // The keys go to the window as soon as it has the focus: the game takes them whenever it
        // comes to its events, during the logo as well.
        std::string script = "start; ";
        // Alt+Enter makes a new window: the close goes to it once it covers the screen.
        if (!c.keysBeforeClose.empty())
            script += "xdotool key " + c.keysBeforeClose + "; await 'a window covering the screen' "
                      "'find_window && xdotool getwindowgeometry \"$wid\" | grep -q \"Geometry: " +
                      c.screen.substr(0, c.screen.rfind('x')) + "\"'; xdotool windowfocus --sync \"$wid\"; ";
        script += "xdotool key alt+F4; ended";
        auto env = HeadlessEnv();
        env["SDL_VIDEODRIVER"] = "";
        const std::string what = c.screen + " " + c.keysBeforeClose;
        EXPECT_EQ(XvfbJourney::RunScript(script, {Program().string()}, env, ScratchDir() / "xvfb.err", c.screen, 60s), 0)
            << what;
        EXPECT_TRUE(SettingsSay(kCleanEnd)) << what;
        EXPECT_TRUE(SettingsSay("\"ScreenMode\"=dword:0000000" + std::to_string(c.screenMode))) << what;
    }
}

}  // namespace
}  // namespace Zest::Test
