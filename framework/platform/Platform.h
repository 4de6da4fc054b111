#pragma once

#include <string>

namespace Zest {

// Process-wide platform services. PlatformStartup must succeed before windows, events, cursors,
// the clipboard or message boxes are used; PlatformShutdown undoes it.
bool PlatformStartup(std::string& error);
void PlatformShutdown();

// True when the video driver cannot show anything (the dummy driver of headless runs).
bool PlatformIsHeadless();

// Whether the desktop may start its screen saver while we run. Linux offers no portable way to
// read the screen saver's time-out, the time of the last user input of the whole desktop, or
// whether the screen saver is running now; callers treat those as unknown.
bool ScreenSaverEnabled();

// Full path of the program file (from /proc/self/exe), and its folder; empty when unknown.
std::string ProgramPath();
std::string ProgramDirectory();
bool ChangeWorkingDirectory(const std::string& directory);

// Opens a URL with the desktop's handler (xdg-open), without waiting. False when it cannot start.
bool OpenUrlInShell(const std::string& url);

// The per-user folders of the XDG base-directory rules: $XDG_CONFIG_HOME (else ~/.config) and
// $XDG_RUNTIME_DIR (else /tmp).
std::string UserConfigDirectory();
std::string RuntimeDirectory();
// Where the program keeps what it writes for the user to find (crash reports, screenshots,
// demos): $XDG_STATE_HOME/vantro (else ~/.local/state/vantro). Not created here.
std::string UserStateDirectory();

// The calling thread's id as the system numbers it (for reports).
unsigned long CurrentThreadNumber();

}  // namespace Zest
