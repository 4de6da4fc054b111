#include "framework/platform/MessageBox.h"

#include "framework/platform/CodePage.h"
#include "framework/platform/PlatformWindow.h"

#include <SDL.h>

#include <atomic>
#include <cstdio>
#include <thread>
#include <cstring>
#include <vector>

namespace Zest {

namespace {

constexpr Uint32 kServeIntervalMs = 20;

// SDL keeps each thread's error text until the thread calls SDL_TLSCleanup, which SDL does only
// for threads it started itself. Boxes are also put up from the loading thread and from threads
// of their own, so any thread that reaches one frees that state when it ends.
struct SdlThreadStateRelease {
    ~SdlThreadStateRelease() { SDL_TLSCleanup(); }
};

void ReleaseSdlStateAtThreadEnd()
{
    static thread_local const SdlThreadStateRelease release;
}

bool CanShowBoxes()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0;
}

std::vector<SDL_MessageBoxButtonData> ButtonsFor(int flags)
{
    const auto ret = SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
    const auto esc = SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    if ((flags & 0x0F) == MbYesNo)
        return {{ret, IdYes, "Yes"}, {esc, IdNo, "No"}};
    if ((flags & 0x0F) == MbOkCancel)
        return {{ret, IdOk, "OK"}, {esc, IdCancel, "Cancel"}};
    return {{ret | esc, IdOk, "OK"}};
}

Uint32 IconFor(int flags)
{
    switch (flags & 0xF0) {
    case MbIconError:
        return SDL_MESSAGEBOX_ERROR;
    case MbIconWarning:
        return SDL_MESSAGEBOX_WARNING;
    default:
        return SDL_MESSAGEBOX_INFORMATION;
    }
}

}  // namespace

int ShowMessageBox(const PlatformWindow* parent, const std::string& title, const std::string& text, int flags)
{
    ReleaseSdlStateAtThreadEnd();
    const auto buttons = ButtonsFor(flags);
    if (CanShowBoxes()) {
        const std::string utf8Title = Cp1252ToUtf8(title);
        const std::string utf8Text = Cp1252ToUtf8(text);
        SDL_MessageBoxData data{};
        data.flags = IconFor(flags);
        data.window = parent ? static_cast<SDL_Window*>(parent->NativeWindow()) : nullptr;
        data.title = utf8Title.c_str();
        data.message = utf8Text.c_str();
        data.numbuttons = static_cast<int>(buttons.size());
        data.buttons = buttons.data();
        int answer = 0;
        if (SDL_ShowMessageBox(&data, &answer) == 0 && answer > 0)
            return answer;
    }
    std::fprintf(stderr, "[%s] %s\n", title.c_str(), text.c_str());
    return buttons.front().buttonid;
}

void ShowErrorBoxWithButton(const std::string& title, const std::string& text, const std::string& button)
{
    ReleaseSdlStateAtThreadEnd();
    if (CanShowBoxes()) {
        const std::string utf8Title = Cp1252ToUtf8(title);
        const std::string utf8Text = Cp1252ToUtf8(text);
        const std::string utf8Button = Cp1252ToUtf8(button);
        const SDL_MessageBoxButtonData only{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT,
                                            IdOk, utf8Button.c_str()};
        SDL_MessageBoxData data{};
        data.flags = SDL_MESSAGEBOX_ERROR;
        data.title = utf8Title.c_str();
        data.message = utf8Text.c_str();
        data.numbuttons = 1;
        data.buttons = &only;
        // The box runs on a thread of its own while this one keeps serving the window system,
        // so that what this process put on the clipboard can be pasted meanwhile.
        std::atomic<bool> done{false};
        int status = -1;
        std::thread box([&] {
            ReleaseSdlStateAtThreadEnd();
            int answer = 0;
            status = SDL_ShowMessageBox(&data, &answer);
            done = true;
        });
        while (!done) {
            SDL_PumpEvents();
            SDL_Delay(kServeIntervalMs);
        }
        box.join();
        if (status == 0)
            return;
    }
    std::fprintf(stderr, "[%s] %s\n", title.c_str(), text.c_str());
}

}  // namespace Zest
