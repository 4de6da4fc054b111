/*
 * Runs the real program in a throw-away Xvfb server under a shell script. RunScript puts the
 * shared journey words in front of the script and hands it and its arguments to xvfb-run. It then
 * waits with a time limit and turns a crash report, a time-out or a non-zero exit into test
 * failures. Run places the caller's actions between starting the program at the main menu and
 * clicking that menu's close button. Each run needs an XDG_STATE_HOME of its own, where the crash
 * report is looked for.
 */
#include "XvfbJourney.h"

#include "framework/app/ReadySignal.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <map>

namespace Zest::Test {

namespace {

namespace fs = std::filesystem;

constexpr const char* XvfbRun = "/usr/bin/xvfb-run";
constexpr const char* Xdotool = "/usr/bin/xdotool";
constexpr const char* WindowManager = "/usr/bin/openbox";
constexpr const char* Xprop = "/usr/bin/xprop";  // tells when the window manager is up
// Given to press, which maps it from 800 x 600 window pixels to the window's current size.
constexpr const char* CloseButtonPoint = "720 562";

// The actions of Run around the caller's: the program started (after a window manager, when
// asked), then the main menu's close.
std::string Prelude(bool withWindowManager)
{
    return std::string(withWindowManager ? "window_manager; " : "") + "start_at_menu; ";
}

std::string Ending()
{
    return std::string("press ") + CloseButtonPoint + "; ended";
}

// What every script is given first: its words (journey.sh) and the program as "$program" ("$0").
std::string Words()
{
    // The two limits are set before journey.sh is sourced so its words can read them, and "$0" is
    // the first of RunScript's args, the program.
    return "QuitSeconds=" + std::to_string(XvfbJourney::QuitSeconds) +
           " ReadySeconds=" + std::to_string(XvfbJourney::ReadySeconds) + "; program=\"$0\"; . '" +
           SourcePath("tests/e2e/journey.sh").string() + "'; ";
}

// Where the program of `env` writes its crash report; empty when it has no state folder of its own.
fs::path CrashReportOf(const std::map<std::string, std::string>& env)
{
    const auto state = env.find("XDG_STATE_HOME");
    return state == env.end() || state->second.empty() ? fs::path() : fs::path(state->second) / "vantro" / "crash.txt";
}

}  // namespace

bool XvfbJourney::Available()
{
    return fs::exists(XvfbRun) && fs::exists(Xdotool);
}

bool XvfbJourney::WindowManagerAvailable()
{
    return fs::exists(WindowManager) && fs::exists(Xprop);
}

int XvfbJourney::Run(const fs::path& program, const std::string& actions, bool withWindowManager)
{
    const fs::path dir = program.parent_path();
    // The newline ends the caller's last command even without a semicolon, so the close click and
    // ended always run as commands of their own.
    const std::string script = Prelude(withWindowManager) + actions + "\n" + Ending();
    const std::string screen = std::to_string(ScreenWidth) + "x" + std::to_string(ScreenHeight) + "x24";
    return RunScript(script, {program.string()}, ProgramEnvironment(dir, false), dir / "xvfb.err", screen);
}

int XvfbJourney::RunScript(const std::string& script, const std::vector<std::string>& args,
                           const std::map<std::string, std::string>& env, const fs::path& errFile,
                           const std::string& screen, std::chrono::seconds limit)
{
    const fs::path crashReport = CrashReportOf(env);
    if (crashReport.empty()) {
        ADD_FAILURE() << "a journey needs a state folder of its own (XDG_STATE_HOME) to find a crash report in";
        return -1;
    }
    // A report or ready file left by an earlier run in the same folder would otherwise be taken
    // for this run's.
    fs::remove(crashReport);
    fs::path readyFile = errFile;
    readyFile += ".ready";
    fs::remove(readyFile);
    std::map<std::string, std::string> environment = env;
    environment[ReadySignal::Variable] = readyFile.string();
    // -a lets xvfb-run pick a free display number and -s passes the screen to the server; after sh
    // -c, the args become "$0", "$1" and so on.
    std::vector<std::string> arguments{"-a", "-s", "-screen 0 " + screen, "sh", "-c", Words() + script};
    arguments.insert(arguments.end(), args.begin(), args.end());
    ProgramRun run(XvfbRun, arguments, environment, errFile);
    const bool ended = run.Started() && run.Wait(limit);
    // Done before any return, so the program, its report window and the X server are gone even on
    // a time-out.
    run.EndAll();
    if (fs::exists(crashReport))
        ADD_FAILURE() << "the program faulted: " << crashReport.string() << "\n" << ReadFileBytes(crashReport);
    if (!ended) {
        ADD_FAILURE() << "the journey did not end within " << limit.count() << " s:\n" << run.Stderr();
        return -1;
    }
    if (run.ExitCode() != 0)
        ADD_FAILURE() << "the journey ended with " << run.ExitCode() << ":\n"
                      << run.Stderr() << "screens ready:\n" << ReadFileBytes(readyFile);
    return run.ExitCode();
}

}  // namespace Zest::Test
