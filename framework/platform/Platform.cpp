#include "framework/platform/Platform.h"

#include "framework/platform/PlatformWindow.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace Zest {

void SetWindowClass(const std::string& name)
{
    // SDL 2 reads these only from the environment (X11 WM_CLASS, Wayland app id), not as hints;
    // a value the user set is kept.
    setenv("SDL_VIDEO_X11_WMCLASS", name.c_str(), 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", name.c_str(), 0);
}

bool PlatformStartup(std::string& error)
{
    // Let SDL turn SIGINT and SIGTERM into a quit event: the program then closes as it does when
    // the desktop session ends.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "0");
    // The game draws its own picture and never wants the desktop compositor to be switched off.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        error = SDL_GetError();
        return false;
    }
    return true;
}

void PlatformShutdown()
{
    SDL_Quit();
}

bool PlatformIsHeadless()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    return !driver || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0;
}

bool ScreenSaverEnabled()
{
    return SDL_IsScreenSaverEnabled() == SDL_TRUE;
}

namespace {

// SDL holds the screen saver off through the desktop's D-Bus screen-saver service where there is
// one, else through the X server's MIT-SCREEN-SAVER suspension; but it lifts a hold only through
// D-Bus, so without that service the X server's suspension would stay for the rest of the run.
// Lifting it again through SDL's own connection undoes exactly that (the server keeps the
// suspension per connection, and lifting one that is not there changes nothing).
void LiftXScreenSaverSuspension(const PlatformWindow* window)
{
    auto* sdlWindow = window ? static_cast<SDL_Window*>(window->NativeWindow()) : nullptr;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!sdlWindow || !SDL_GetWindowWMInfo(sdlWindow, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    void* screenSaver = dlopen("libXss.so.1", RTLD_NOW | RTLD_LOCAL);
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    using SuspendFunction = void (*)(Display*, int);
    using FlushFunction = int (*)(Display*);
    const auto suspend = screenSaver ? reinterpret_cast<SuspendFunction>(dlsym(screenSaver, "XScreenSaverSuspend")) : nullptr;
    const auto flush = x11 ? reinterpret_cast<FlushFunction>(dlsym(x11, "XFlush")) : nullptr;
    if (suspend && flush) {
        suspend(info.info.x11.display, 0);
        flush(info.info.x11.display);
    }
    if (screenSaver)
        dlclose(screenSaver);
    if (x11)
        dlclose(x11);
}

}  // namespace

void AllowScreenSaver(bool allowed, const PlatformWindow* window)
{
    if (!allowed) {
        SDL_DisableScreenSaver();
        return;
    }
    SDL_EnableScreenSaver();
    LiftXScreenSaverSuspension(window);
}

std::string ProgramPath()
{
    std::string path(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (length <= 0)
        return {};
    path.resize(static_cast<std::size_t>(length));
    return path;
}

std::string ProgramDirectory()
{
    const std::string path = ProgramPath();
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash == 0 ? 1 : slash);
}

bool ChangeWorkingDirectory(const std::string& directory)
{
    return !directory.empty() && chdir(directory.c_str()) == 0;
}

bool OpenUrlInShell(const std::string& url)
{
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0)
        return false;
    // Reap the child when it ends so that it does not linger as a zombie.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) == -1 && errno == EINTR) {
        }
    }).detach();
    return true;
}

namespace {

std::string EnvOr(const char* name, const std::string& fallback)
{
    const char* value = std::getenv(name);
    return value && *value == '/' ? std::string(value) : fallback;
}

std::string HomeDirectory()
{
    const char* home = std::getenv("HOME");
    return home && *home ? home : "/tmp";
}

}  // namespace

std::string TakeEnvironmentVariable(const char* name)
{
    const char* value = std::getenv(name);
    std::string taken = value ? value : "";
    unsetenv(name);
    return taken;
}

std::string UserConfigDirectory()
{
    return EnvOr("XDG_CONFIG_HOME", HomeDirectory() + "/.config");
}

std::string UserDataDirectory()
{
    return EnvOr("XDG_DATA_HOME", HomeDirectory() + "/.local/share");
}

std::string UserStateDirectory()
{
    const char* home = std::getenv("HOME");
    return EnvOr("XDG_STATE_HOME", std::string(home && *home ? home : "/tmp") + "/.local/state") + "/vantro";
}

std::string RuntimeDirectory()
{
    return EnvOr("XDG_RUNTIME_DIR", "/tmp");
}

unsigned long CurrentThreadNumber()
{
    return static_cast<unsigned long>(syscall(SYS_gettid));
}

void NameCurrentThread(const char* name)
{
    pthread_setname_np(pthread_self(), name);
}

}  // namespace Zest
