#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace Zest::Test {

// A journey through the real program in a fresh Xvfb screen of ScreenWidth x ScreenHeight,
// driven by a shell script of xdotool commands. The script starts the program, waits for its
// window and the main menu, runs `actions`, then clicks the main menu's close button and checks
// that the program ends by itself.
//
// A journey waits for the game, not the clock: the program it starts is given ZEST_READY_FILE,
// where the game writes one line, the name of the widget that has the focus, each time a change
// of screen has finished (and when a race's countdown has ended): "MainMenuScreen",
// "OptionsScreen", "CourseSelectScreen", "EditWidget" (the name entry's field) ...
//
// Words every script may use (tests/e2e/journey.sh, which RunScript sources first):
//   start [ARGS]    starts "$program" (the script's "$0") with ARGS as "$pid", finds and focuses
//                   its window as "$wid" (exit 3 without one)
//   start_at_menu [ARGS]  start, then waits for the main menu (or the name entry over it)
//   ready [NAME...] waits for the next finished change of screen, with names for the next one to
//                   any of them; none within ReadySeconds, or the program gone, ends the journey
//                   with exit 4 and names what it waited for and what came
//   click X Y [NAME...]  clicks the game's point (X, Y), 800 x 600 window pixels mapped through
//                   the window's current size (windowed or full screen), then `ready NAME...`
//   tap X Y         the same click without waiting, for a click that stays on the same screen
//                   (the game takes events in order: the next click comes after it)
//   press X Y       the click alone; press_at X Y clicks the screen's (not the window's) point
//   find_window     finds the window again into "$wid" (switching the screen mode replaces it)
//   window_manager  starts openbox and waits until it manages the screen
//   ended           after the program was told to quit: see RunScript
// xdotool and "$wid" can be used directly as well.
struct XvfbJourney {
    static constexpr int ScreenWidth = 1024;
    static constexpr int ScreenHeight = 768;
    // How long the program may take to end once told to (close button, Alt+F4, SIGTERM).
    static constexpr int QuitSeconds = 8;
    // How long a journey waits for the next screen to be ready (a fade takes about a second).
    static constexpr int ReadySeconds = 30;

    // True when xvfb-run and xdotool are installed (the journey cannot run otherwise).
    static bool Available();
    // True when the window manager used by `withWindowManager` runs (and xprop, which tells when
    // it is up) are installed.
    static bool WindowManagerAvailable();

    // program: a copy made by InstallProgram; its folder receives config/, runtime/, data/ and
    // xvfb.err. withWindowManager: start a window manager first (full screen needs one).
    // Returns the script's exit code: 0 when the program ended by itself with 0; 3 no window; 4 a
    // screen that did not come; 9 still running after the close click; -1 the run did not end
    // within a minute and a half.
    // A non-zero code, or a crash.txt the program wrote, adds a test failure (see RunScript).
    static int Run(const std::filesystem::path& program, const std::string& actions, bool withWindowManager = false);

    // The ground every journey stands on. Runs `script` with sh in a fresh Xvfb screen of
    // `screen` ("WxHxD"), "$0" and "$1"... being `args`, with the variables of `env` and
    // ZEST_READY_FILE (`errFile` with ".ready" added), its standard error in `errFile`, after the
    // words above ("$program" is "$0"). The script starts the program as "$pid" and, once it has told
    // it to quit, calls `ended`: that gives the program QuitSeconds to end, else reports it
    // "still running" and exits 9; it returns the program's exit code.
    // The journey fails (a test failure naming the reason) when the script does not exit 0 or
    // within `limit`, or when the program wrote crash.txt in its state folder
    // (env's XDG_STATE_HOME). Whatever the run leaves behind (the program, a report window, the
    // X server) is killed before this returns. Returns the script's exit code, -1 on time-out.
    static int RunScript(const std::string& script, const std::vector<std::string>& args,
                         const std::map<std::string, std::string>& env, const std::filesystem::path& errFile,
                         const std::string& screen = "1024x768x24",
                         std::chrono::seconds limit = std::chrono::seconds(90));
};

}  // namespace Zest::Test
