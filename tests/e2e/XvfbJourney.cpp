#include "XvfbJourney.h"

#include "tests/support/ProgramRun.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <map>

namespace Zest::Test {

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* XvfbRun = "/usr/bin/xvfb-run";
constexpr const char* Xdotool = "/usr/bin/xdotool";
constexpr const char* WindowManager = "/usr/bin/openbox";

// The logo, the loading and the fade to the main menu take about four seconds on an idle machine.
constexpr int MenuWaitSeconds = 8;
// A cross-fade takes about 108 updates; the wait leaves room on a loaded machine.
constexpr int FadeWaitSeconds = 2;
constexpr const char* CloseButtonPoint = "720 562";

// The script's helpers; "$0" is the program.
std::string Prelude(bool withWindowManager)
{
    std::string script;
    if (withWindowManager)
        script += std::string(WindowManager) + " --sm-disable >/dev/null 2>&1 & sleep 0.5; ";
    script +=
        "find_window() { wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Vantro$' | head -n1); "
        "[ -n \"$wid\" ]; }; "
        // The 800 x 600 picture is scaled to fit the window, centred.
        "point() { eval $(xdotool getwindowgeometry --shell \"$wid\"); pw=$WIDTH; ph=$((WIDTH * 600 / 800)); "
        "[ $ph -gt $HEIGHT ] && { ph=$HEIGHT; pw=$((HEIGHT * 800 / 600)); }; "
        "px=$(( (WIDTH - pw) / 2 + $1 * pw / 800 )); py=$(( (HEIGHT - ph) / 2 + $2 * ph / 600 )); }; "
        "press() { find_window && point $1 $2 && xdotool mousemove --window \"$wid\" $px $py && sleep 0.3 && "
        "xdotool click 1; }; "
        "click() { press $1 $2; sleep " + std::to_string(FadeWaitSeconds) + "; }; "
        "tap() { press $1 $2; sleep 0.2; }; "
        "\"$0\" & pid=$!; "
        "find_window || { echo 'no window' >&2; kill $pid; exit 3; }; "
        "xdotool windowfocus --sync \"$wid\"; sleep " + std::to_string(MenuWaitSeconds) + "; ";
    return script;
}

std::string Ending()
{
    return std::string("press ") + CloseButtonPoint + "; ended";
}

// `ended`, for every script: the program told to quit must end within QuitSeconds.
std::string QuitHelper()
{
    const std::string tenths = std::to_string(XvfbJourney::QuitSeconds * 10);
    return "ended() { for i in $(seq " + tenths + "); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done; "
           "if kill -0 $pid 2>/dev/null; then echo 'still running " + std::to_string(XvfbJourney::QuitSeconds) +
           " s after being told to quit' >&2; kill -KILL $pid; wait $pid; exit 9; fi; wait $pid; }; ";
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
    return fs::exists(WindowManager);
}

int XvfbJourney::Run(const fs::path& program, const std::string& actions, bool withWindowManager)
{
    const fs::path dir = program.parent_path();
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
    fs::remove(crashReport);
    std::vector<std::string> arguments{"-a", "-s", "-screen 0 " + screen, "sh", "-c", QuitHelper() + script};
    arguments.insert(arguments.end(), args.begin(), args.end());
    ProgramRun run(XvfbRun, arguments, env, errFile);
    const bool ended = run.Started() && run.Wait(limit);
    run.EndAll();
    if (fs::exists(crashReport))
        ADD_FAILURE() << "the program faulted: " << crashReport.string() << "\n" << ReadFileBytes(crashReport);
    if (!ended) {
        ADD_FAILURE() << "the journey did not end within " << limit.count() << " s:\n" << run.Stderr();
        return -1;
    }
    if (run.ExitCode() != 0)
        ADD_FAILURE() << "the journey ended with " << run.ExitCode() << ":\n" << run.Stderr();
    return run.ExitCode();
}

}  // namespace Zest::Test
