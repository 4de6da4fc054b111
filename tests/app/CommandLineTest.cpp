/*
 * Tests how the application's command line becomes name/value pairs and what the built-in handler
 * does with them. RecordingApp overrides HandleCmdLineParam to collect every pair the parser
 * produces. The other tests call the base handler directly to check the demo switches, how demo
 * paths resolve, the rotation of numbered demos and the exit on an unknown parameter. Tests that
 * change the working directory, the process arguments or XDG_STATE_HOME set them back at the end.
 */
#include "framework/app/ZestAppBase.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

namespace Zest {
namespace {

using Params = std::vector<std::pair<std::string, std::string>>;

// Accepts every parameter, so an unknown name does not end the test as the base handler would.
class RecordingApp : public ZestAppBase {
public:
    bool HandleCmdLineParam(const std::string& name, const std::string& value) override
    {
        params.emplace_back(name, value);
        return true;
    }
    Params params;
};

TEST(CommandLineTest, SplitsParametersAtBlanksQuotesAndEquals)
{
    struct Case {
        std::string text;
        Params expected;
    };
    // A blank ends a parameter unless it is quoted. The first '=' splits name from value, later
    // ones stay in the value, and quotes are removed. Two blanks in a row yield an empty pair
    // between the parameters.
    const Case cases[] = {
        {"-play", {{"-play", ""}}},
        {"-a -b", {{"-a", ""}, {"-b", ""}}},
        {"-demofile=run.dmo", {{"-demofile", "run.dmo"}}},
        {"-x=a=b", {{"-x", "a=b"}}},
        {"\"-demofile=my run.dmo\"", {{"-demofile", "my run.dmo"}}},
        {"-demofile=\"my run.dmo\"", {{"-demofile", "my run.dmo"}}},
        {"-demofile=\"my run.dmo\" -play", {{"-demofile", "my run.dmo"}, {"-play", ""}}},
        {"-a  -b", {{"-a", ""}, {"", ""}, {"-b", ""}}},
    };
    for (const Case& c : cases) {
        RecordingApp app;
        app.ParseCommandLineArgs(c.text);
        EXPECT_EQ(app.params, c.expected) << c.text;
    }
}

TEST(CommandLineTest, ArgumentsWithBlanksStayOneParameter)
{
    // The second argument holds a blank, yet coming from argv it stays one parameter instead of
    // being split.
    const char* argv[] = {"Vantro", "-demofile=my run.dmo", "-record"};
    // The arguments are set for the whole process, and they are reset at the end so later tests do
    // not see them.
    ZestAppBase::SetProcessArguments(3, const_cast<char**>(argv));
    RecordingApp app;
    app.ParseCommandLine();
    EXPECT_EQ(app.params, (Params{{"-demofile", "my run.dmo"}, {"-record", ""}}));
    EXPECT_TRUE(app.commandLineParsed);
    ZestAppBase::SetProcessArguments(0, nullptr);
}

TEST(CommandLineTest, DemoSwitchesSetTheirFields)
{
    ZestAppBase app;
    app.HandleCmdLineParam("-record", "");
    EXPECT_TRUE(app.recordingDemo);
    // Per these expectations, -play after -record also clears recordingDemo.
    app.HandleCmdLineParam("-play", "");
    EXPECT_TRUE(app.playingDemo);
    EXPECT_FALSE(app.recordingDemo);
    app.HandleCmdLineParam("-demofile", "x.dmo");
    EXPECT_EQ(app.demoFileName, "x.dmo");
    app.HandleCmdLineParam("-screensaver", "");
    EXPECT_TRUE(app.isScreenSaver);
}

// Init moves into the program's folder after reading the command line: a relative path typed by
// the user still names a file in the folder the program was started from.
TEST(CommandLineTest, ARelativeDemoPathBelongsToTheFolderTheProgramStartedIn)
{
    namespace fs = std::filesystem;
    const fs::path start = fs::current_path();
    const fs::path program = start / "program-folder";
    fs::create_directories(program);
    struct Case {
        std::string typed;
        std::string expected;  // "" for a name in the demo folder
    };
    // A relative path with a folder part resolves against the start folder even after the working
    // directory moves. An absolute path stays as typed, and a bare name lands in DemoDirectory.
    const Case cases[] = {
        {"sub/x.dmo", (start / "sub/x.dmo").string()},
        {"./y.dmo", (start / "y.dmo").string()},
        {"../up.dmo", (start.parent_path() / "up.dmo").string()},
        {"/var/tmp/z.dmo", "/var/tmp/z.dmo"},
        {"plain.dmo", ""},
    };
    for (const Case& c : cases) {
        ZestAppBase app;
        // The path is typed from the start folder, and the directory then moves to the program
        // folder, as Init does after reading the command line.
        fs::current_path(start);
        app.HandleCmdLineParam("-demofile", c.typed);
        fs::current_path(program);
        const std::string expected = c.expected.empty() ? app.DemoDirectory() + "/" + c.typed : c.expected;
        EXPECT_EQ(app.DemoFilePath(), expected) << c.typed;
    }
    fs::current_path(start);
}

TEST(CommandLineTest, NumberedDemosKeepTheNewestAndPlayBackwards)
{
    namespace fs = std::filesystem;
    // Numbered demos live in the state folder: $XDG_STATE_HOME/<product>.
    const fs::path state = Zest::Test::ScratchDir() / "state";
    const fs::path folder = state / "product";
    fs::create_directories(folder);
    // The final 1 makes setenv overwrite any XDG_STATE_HOME already set.
    setenv("XDG_STATE_HOME", state.c_str(), 1);
    const fs::path previous = fs::current_path();
    fs::current_path(folder);
    for (int i = 1; i <= 5; ++i)
        std::ofstream("zestapp" + std::to_string(i) + ".dmo") << "demo";
    std::ofstream("zestappX.dmo") << "not numbered";

    ZestAppBase app;
    // With zestapp1 to zestapp5 present, -recnum 5 removes zestapp1, keeps zestapp2 and names the
    // new recording zestapp6.
    app.HandleCmdLineParam("-recnum", "5");
    EXPECT_FALSE(fs::exists("zestapp1.dmo"));
    EXPECT_TRUE(fs::exists("zestapp2.dmo"));
    EXPECT_EQ(app.demoFileName, "zestapp6.dmo");
    EXPECT_TRUE(app.recordingDemo);

    std::ofstream("zestapp6.dmo") << "demo";
    // -playnum counts back from the newest file: 1 is zestapp6 and 2 is zestapp5.
    app.HandleCmdLineParam("-playnum", "1");
    EXPECT_EQ(app.demoFileName, "zestapp6.dmo");
    EXPECT_TRUE(app.playingDemo);
    app.HandleCmdLineParam("-playnum", "2");
    EXPECT_EQ(app.demoFileName, "zestapp5.dmo");
    EXPECT_EQ(app.DemoFilePath(), (folder / "zestapp5.dmo").string());
    // A name with its own folder part is returned as it stands rather than placed in the state
    // folder.
    app.demoFileName = "elsewhere/run.dmo";
    EXPECT_EQ(app.DemoFilePath(), "elsewhere/run.dmo");
    fs::current_path(previous);
    unsetenv("XDG_STATE_HOME");
}

TEST(CommandLineDeathTest, UnknownParameterEndsTheProgramWithCodeZero)
{
    // The threadsafe style runs each death check in a freshly started copy of the test program.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ZestAppBase app;
    EXPECT_EXIT(app.HandleCmdLineParam("-bogus", ""), testing::ExitedWithCode(0),
                "Invalid Command Line Param: -bogus");
    // The two blanks produce an empty name, which the base handler rejects with an empty name in
    // its message.
    EXPECT_EXIT(app.ParseCommandLineArgs("-play  -record"), testing::ExitedWithCode(0),
                "Invalid Command Line Param: \n");
}

}  // namespace
}  // namespace Zest
