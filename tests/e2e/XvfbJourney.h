#pragma once

#include <filesystem>
#include <string>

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

    // True when xvfb-run and xdotool are installed (the journey cannot run otherwise).
    static bool Available();
    // True when the window manager used by `withWindowManager` runs are installed.
    static bool WindowManagerAvailable();

    // program: a copy made by InstallProgram; its folder receives config/, runtime/, data/ and
    // xvfb.err. withWindowManager: start a window manager first (full screen needs one).
    // Returns the script's exit code: 0 when the program ended by itself with 0; 3 no window;
    // 9 still running after the close click; -1 the run did not end within a minute and a half.
    // A non-zero code adds a test failure with the run's standard error.
    static int Run(const std::filesystem::path& program, const std::string& actions, bool withWindowManager = false);
};

}  // namespace Zest::Test
