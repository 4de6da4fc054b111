#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>
#include <sys/types.h>

namespace Zest::Test {

// The real program (or a shell around it) running as a child process in a process group of its
// own, its standard error kept in a file. Whatever of the group the test leaves running (the
// program, an X server, a report window) is killed when the run goes, pass or fail.
class ProgramRun {
public:
    // program: absolute path; env: variables set (or, with an empty value, removed) for the child.
    ProgramRun(const std::string& program, const std::vector<std::string>& args,
               const std::map<std::string, std::string>& env, const std::filesystem::path& stderrFile);
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    bool Started() const { return pid > 0; }
    // Signals the child only (not its group).
    void Signal(int signal) const;
    // Kills whatever is left of the child's process group and reaps the child.
    void EndAll();
    // Waits for the exit; false on time-out. exitCode is -1 when the child died from a signal.
    bool Wait(std::chrono::milliseconds timeout);
    int ExitCode() const { return exitCode; }
    // The signal that ended the child; 0 when it exited.
    int TermSignal() const { return termSignal; }
    std::string Stderr() const;

private:
    pid_t pid = -1;
    int exitCode = -1;
    int termSignal = 0;
    bool exited = false;
    std::filesystem::path stderrPath;
};

// A copy of the built program in a fresh folder ScratchDir()/name beside a media folder of its own: the built
// media linked in, but "media/profiles.xml" a real file there (`profiles`; none when empty): the
// file an older version kept there, which the program copies to its data folder on its first run.
// Returns the copy's path.
std::filesystem::path InstallProgram(const std::string& name, const std::string& profiles = "");

// The environment of a program copy started in folder `dir`: dummy sound, the dummy display when
// `headless` (else the X display of the caller, e.g. xvfb-run's), and every XDG folder inside
// `dir` (config/ and runtime/ are made).
std::map<std::string, std::string> ProgramEnvironment(const std::filesystem::path& dir, bool headless);

// Polls `condition` every 20 ms until it holds or the time-out passes.
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout);

}  // namespace Zest::Test
