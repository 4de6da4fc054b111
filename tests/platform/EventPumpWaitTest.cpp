// The event pump's wait on the real window system: it must end when an event comes, not when
// its time runs out. It needs an X server, so it runs as its own test under xvfb-run (see this
// folder's CMakeLists.txt) and is skipped on the dummy driver.
#include "framework/platform/Clock.h"
#include "framework/platform/EventPump.h"
#include "framework/platform/PlatformWindow.h"
#include "framework/platform/WindowMessage.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>

namespace Zest {
namespace {

TEST(EventPumpWaitTest, AKeyFromAnotherThreadEndsTheWaitOnTheWindowSystem)
{
    const char* driver = SDL_getenv("SDL_VIDEODRIVER");
    if (!driver || std::strcmp(driver, "x11") != 0)
        GTEST_SKIP() << "needs SDL_VIDEODRIVER=x11 and an X server";
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    {
        PlatformWindow window;
        ASSERT_TRUE(window.Create("wait", 64, 64, false, 0, 0)) << window.LastError();
        window.Show();
        EventPump pump(SystemClock());
        WindowMessage message;
        while (pump.Poll(message)) {
        }
        std::thread typist([] {
            SDL_Delay(100);
            SDL_Event key{};
            key.type = SDL_KEYDOWN;
            key.key.keysym.sym = SDLK_a;
            SDL_PushEvent(&key);
        });
        const std::int64_t start = SystemClock().NowMs();
        pump.WaitForInput(5000);
        const std::int64_t waited = SystemClock().NowMs() - start;
        typist.join();
        EXPECT_LT(waited, 2500) << "the wait ran out its time instead of ending on the key";
        bool keyArrived = false;
        while (pump.Poll(message))
            keyArrived |= message.kind == MessageKind::KeyDown;
        EXPECT_TRUE(keyArrived);
    }
    SDL_Quit();
}

}  // namespace
}  // namespace Zest
