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
// Shell helpers the actions may use:
//   click X Y      clicks the game's point (X, Y), 800 x 600 window pixels mapped through the
//                  window's current size (windowed or full screen), then waits out a cross-fade
//   tap X Y        the same click without the wait, for a click that stays on the same screen
//   find_window    finds the window again into "$wid" (switching the screen mode replaces it)
// xdotool and "$wid" (the game's window) can be used directly as well.
struct XvfbJourney {
    static constexpr int ScreenWidth = 1024;
    static constexpr int ScreenHeight = 768;
    // How long the program may take to end once told to (close button, Alt+F4, SIGTERM).
    static constexpr int QuitSeconds = 8;

    // True when xvfb-run and xdotool are installed (the journey cannot run otherwise).
    static bool Available();
    // True when the window manager used by `withWindowManager` runs are installed.
    static bool WindowManagerAvailable();

    // program: a copy made by InstallProgram; its folder receives config/, runtime/, data/ and
    // xvfb.err. withWindowManager: start a window manager first (full screen needs one).
    // Returns the script's exit code: 0 when the program ended by itself with 0; 3 no window;
    // 9 still running after the close click; -1 the run did not end within a minute and a half.
    // A non-zero code, or a crash.txt the program wrote, adds a test failure (see RunScript).
    static int Run(const std::filesystem::path& program, const std::string& actions, bool withWindowManager = false);

    // The ground every journey stands on. Runs `script` with sh in a fresh Xvfb screen of
    // `screen` ("WxHxD"), "$0" and "$1"... being `args`, with the variables of `env`, its
    // standard error in `errFile`. The script starts the program as "$pid" and, once it has told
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
