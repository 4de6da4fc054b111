/*
 * Tests for LibraryBinding and the classes that need closed music libraries. Constructing those
 * classes without their library ends the program with exit code 1 and a message. Bind resolves
 * symbols from the loaded library, maps decorated names onto plain ones, and treats a missing
 * symbol as fatal unless it is marked optional.
 */
#include "framework/audio/BassMusicInterface.h"
#include "framework/audio/DSoundManager.h"
#include "framework/audio/FModMusicInterface.h"
#include "framework/audio/LibraryBinding.h"

#include <gtest/gtest.h>

namespace Zest {
namespace {

// The closed music libraries are never installed here: choosing them ends the program with the
// library's message, as the framework has always done.
TEST(LibraryBindingDeathTest, MissingClosedLibrariesEndTheProgramWithTheirMessage)
{
    // The threadsafe style re-runs the test binary for each death check, so the exit cannot end
    // the test runner itself.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(BassMusicInterface music(nullptr), testing::ExitedWithCode(1), "Can't find bass\\.dll\\.");
    EXPECT_EXIT(FModMusicInterface music(nullptr), testing::ExitedWithCode(1), "Can't find fmod\\.dll\\.");
    EXPECT_EXIT(DSoundManager sounds(nullptr, true), testing::ExitedWithCode(1), "Can't find fmod\\.dll\\.");
}

TEST(LibraryBindingTest, FindsPlainAndDecoratedNamesAndReportsMissingOnes)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The first name is the one the error message shows, and the second is the library that is
    // loaded here.
    LibraryBinding maths("maths.dll", "libm.so.6");
    double (*cosine)(double) = nullptr;
    double (*decorated)(double) = nullptr;
    void (*optional)() = nullptr;
    maths.Bind(cosine, "cos");
    maths.Bind(decorated, "_cos@8");
    maths.Bind(optional, "no_such_function", false);
    ASSERT_TRUE(cosine && decorated);
    EXPECT_EQ(cosine(0.0), 1.0);
    // The decorated "_cos@8" resolves to the same address as the plain "cos".
    EXPECT_EQ(decorated, cosine);
    EXPECT_EQ(optional, nullptr);
    // A required symbol that is missing exits with code 1. The message names the first library
    // name, even though the second one was loaded.
    EXPECT_EXIT(maths.Bind(optional, "_FSOUND_Nothing@4"), testing::ExitedWithCode(1),
                "_FSOUND_Nothing@4 function not found in maths\\.dll");
}

}  // namespace
}  // namespace Zest
