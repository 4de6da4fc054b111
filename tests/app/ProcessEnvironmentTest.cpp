// The process environment is read by every thread (SDL's threads among them), and glibc's setenv
// may not overlap another thread's getenv: only the entry function, before any thread starts,
// changes it.
#include "framework/app/ZestAppBase.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Zest {
namespace {

std::set<std::string> Variables()
{
    std::set<std::string> out;
    for (char** each = environ; *each; ++each)
        out.insert(*each);
    return out;
}

class StartedApp : public ZestAppBase {
public:
    StartedApp()
    {
        productName = "Env Probe";
        noSound = true;
    }
};

// In a child, as the application starts in the real program (windows, settings, sound devices).
TEST(ProcessEnvironmentTest, StartingAnApplicationChangesNoVariable)
{
    const pid_t child = fork();
    if (child == 0) {
        const std::set<std::string> before = Variables();
        {
            StartedApp app;
            app.Init();
        }
        const std::set<std::string> after = Variables();
        for (const std::string& variable : after)
            if (before.count(variable) == 0)
                std::cerr << "set by the start: " << variable << "\n";
        _exit(after == before ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the start changed the environment";
}

// What the entry function settles instead: the window class the desktop groups our windows by.
TEST(ProcessEnvironmentTest, PreparingTheProcessHandsTheWindowClassToTheWindowSystem)
{
    const pid_t child = fork();
    if (child == 0) {
        unsetenv("SDL_VIDEO_X11_WMCLASS");
        ZestAppBase::PrepareProcess("Env Probe");
        const char* value = std::getenv("SDL_VIDEO_X11_WMCLASS");
        _exit(value && std::string(value) == "env_probe" ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace Zest
