#pragma once

#include <string>

namespace Zest {

class PlatformWindow;

// Process-wide platform services. PlatformStartup must succeed before windows, events, cursors,
// the clipboard or message boxes are used; PlatformShutdown undoes it.
bool PlatformStartup(std::string& error);
// The class the desktop groups our windows by (X11 WM_CLASS; a desktop entry's StartupWMClass
// names it). Takes effect from PlatformStartup on; SDL otherwise uses the program's file name,
// which differs between the build tree and an installed copy. It changes the environment, so
// call it before any thread starts: another thread's getenv may not overlap it.
void SetWindowClass(const std::string& name);
void PlatformShutdown();

// True when the video driver cannot show anything (the dummy driver of headless runs).
bool PlatformIsHeadless();

// Whether the desktop may start its screen saver while we run. Linux offers no portable way to
// read the screen saver's time-out, the time of the last user input of the whole desktop, or
// whether the screen saver is running now; callers treat those as unknown.
bool ScreenSaverEnabled();
// Lets the desktop start its screen saver (and blank the screen) while we run, or holds it off.
// The video subsystem starts with it held off. `window` (null allowed) is one of our windows: on
// X11, its server connection is the one the hold was placed through.
void AllowScreenSaver(bool allowed, const PlatformWindow* window);

// Full path of the program file (from /proc/self/exe), and its folder; empty when unknown.
std::string ProgramPath();
std::string ProgramDirectory();
bool ChangeWorkingDirectory(const std::string& directory);

// Opens a URL with the desktop's handler (xdg-open), without waiting. False when it cannot start.
bool OpenUrlInShell(const std::string& url);

// The value of an environment variable ("" when unset), which is then removed from the
// environment. Changes the environment: only before any thread starts.
std::string TakeEnvironmentVariable(const char* name);

// The per-user folders of the XDG base-directory rules: $XDG_CONFIG_HOME (else ~/.config),
// $XDG_DATA_HOME (else ~/.local/share) and $XDG_RUNTIME_DIR (else /tmp). A variable that is not an
// absolute path is ignored, as the rules require.
std::string UserConfigDirectory();
std::string UserDataDirectory();
std::string RuntimeDirectory();
// Where the program keeps what it writes for the user to find (crash reports, screenshots,
// demos): $XDG_STATE_HOME/vantro (else ~/.local/state/vantro). Not created here.
std::string UserStateDirectory();

// The calling thread's id as the system numbers it (for reports).
unsigned long CurrentThreadNumber();
// Names the calling thread for tools that list threads (top -H, /proc/PID/task/*/comm); the
// system keeps at most 15 characters.
void NameCurrentThread(const char* name);

}  // namespace Zest
