#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

namespace Zest::Test {

// A test that pushes SDL events: SDL's video and event parts are up for the suite, and every test
// starts on an empty queue.
class SdlEventsTest : public testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError(); }
    static void TearDownTestSuite() { SDL_Quit(); }

    void SetUp() override
    {
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
};

}  // namespace Zest::Test
