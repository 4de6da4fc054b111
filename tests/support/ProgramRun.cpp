/*
 * Starts the program under test as a child with posix_spawn, using an environment built from the
 * parent's with the requested changes, standard error in a file and standard output discarded. The
 * child leads a new process group whose id is its pid, so EndAll can kill everything it started
 * with one signal before reaping it. Wait polls waitpid without blocking through WaitFor and
 * records how the child ended. InstallProgram and ProgramEnvironment prepare a private copy of the
 * program and the variables that keep its files inside one folder.
 */
#include "tests/support/ProgramRun.h"

#include "tests/support/TestPaths.h"

#include <csignal>
#include <fstream>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace Zest::Test {

namespace {

// Copies every parent variable whose name is not in `changes`, then adds each change with a
// non-empty value, so an empty value removes the variable; an entry without '=' is compared whole
// as its name.
std::vector<std::string> ChildEnvironment(const std::map<std::string, std::string>& changes)
{
    std::vector<std::string> out;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        if (changes.count(name) == 0)
            out.push_back(entry);
    }
    for (const auto& [name, value] : changes) {
        if (!value.empty())
            out.push_back(name + "=" + value);
    }
    return out;
}

// The pointers point into `strings`, which must outlive them and stay unchanged; the trailing null
// ends the array as argv and envp require.
std::vector<char*> Pointers(std::vector<std::string>& strings)
{
    std::vector<char*> out;
    for (std::string& s : strings)
        out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

}  // namespace

ProgramRun::ProgramRun(const std::string& program, const std::vector<std::string>& args,
                       const std::map<std::string, std::string>& env, const std::filesystem::path& stderrFile)
    : stderrPath(stderrFile)
{
    // argv[0] is the program's path itself.
    std::vector<std::string> argStrings{program};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<std::string> envStrings = ChildEnvironment(env);
    auto argv = Pointers(argStrings);
    auto envp = Pointers(envStrings);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptor 2 goes to the file, truncated, so Stderr shows only this run; descriptor 1 goes
    // to /dev/null.
    posix_spawn_file_actions_addopen(&actions, 2, stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // A group of its own: everything the child starts can be ended with it.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Group 0 makes the child's group id equal its pid, which is what kill(-pid) relies on.
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    // On failure pid becomes -1, so Started is false and EndAll and Signal do nothing.
    if (posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), envp.data()) != 0)
        pid = -1;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
}

ProgramRun::~ProgramRun()
{
    EndAll();
}

void ProgramRun::EndAll()
{
    if (pid <= 0)
        return;
    // No new process is given the id of a group that still has members: this reaches only ours.
    kill(-pid, SIGKILL);
    // Wait may already have reaped the child; reaping it twice is avoided.
    if (!exited) {
        waitpid(pid, nullptr, 0);
        exited = true;
    }
}

void ProgramRun::Signal(int signal) const
{
    if (pid > 0 && !exited)
        kill(pid, signal);
}

bool ProgramRun::Wait(std::chrono::milliseconds timeout)
{
    if (exited)
        return true;
    return WaitFor(
        [this] {
            int status = 0;
            // WNOHANG returns at once while the child runs, so WaitFor keeps polling until the
            // time-out.
            if (waitpid(pid, &status, WNOHANG) != pid)
                return false;
            exited = true;
            exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            termSignal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
            return true;
        },
        timeout);
}

std::string ProgramRun::Stderr() const
{
    return ReadFileBytes(stderrPath);
}

bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    // The condition is tested before the deadline is, so even a zero time-out checks it once.
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

std::map<std::string, std::string> ProgramEnvironment(const std::filesystem::path& dir, bool headless)
{
    std::filesystem::create_directories(dir / "config");
    std::filesystem::create_directories(dir / "runtime");
    // The empty SDL_VIDEODRIVER value removes the variable in ChildEnvironment, leaving the
    // caller's display setting to decide.
    return {{"SDL_AUDIODRIVER", "dummy"},
            {"SDL_VIDEODRIVER", headless ? "dummy" : ""},
            {"XDG_CONFIG_HOME", (dir / "config").string()},
            {"XDG_RUNTIME_DIR", (dir / "runtime").string()},
            {"XDG_DATA_HOME", (dir / "data").string()},
            {"XDG_STATE_HOME", (dir / "state").string()}};
}

std::filesystem::path InstallProgram(const std::string& name, const std::string& profiles)
{
    namespace fs = std::filesystem;
    const fs::path dir = ScratchDir() / name;
    fs::remove_all(dir);  // what an earlier run left (settings, saved players) would change the run
    fs::create_directories(dir / "media");
    fs::copy_file(BuildPath("Vantro"), dir / "Vantro", fs::copy_options::overwrite_existing);
    for (const fs::directory_entry& entry : fs::directory_iterator(BuildPath("media"))) {
        const fs::path link = dir / "media" / entry.path().filename();
        // symlink_status sees a link left behind even when its target is gone; profiles.xml is
        // skipped so the copy can hold its own or none.
        if (entry.path().filename() != "profiles.xml" && !fs::exists(fs::symlink_status(link)))
            fs::create_symlink(entry.path(), link);
    }
    if (!profiles.empty())
        std::ofstream(dir / "media" / "profiles.xml") << profiles;
    return dir / "Vantro";
}

}  // namespace Zest::Test
