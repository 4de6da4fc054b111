// Every test program runs headless inside a scratch folder of its own: the working directory,
// $XDG_CONFIG_HOME, $XDG_DATA_HOME, $XDG_STATE_HOME and $XDG_RUNTIME_DIR all point into it, so
// nothing a test writes lands outside it. The folder is removed when the program ends.
#include "tests/support/TestPaths.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace Zest::Test {

namespace {
std::filesystem::path gScratch;
}

std::filesystem::path ScratchDir()
{
    return gScratch;
}

}  // namespace Zest::Test

int main(int argc, char** argv)
{
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "vantro-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        perror("mkdtemp");
        return 1;
    }
    Zest::Test::gScratch = pattern;
    fs::create_directories(Zest::Test::gScratch / "config");
    fs::create_directories(Zest::Test::gScratch / "runtime");
    setenv("XDG_CONFIG_HOME", (Zest::Test::gScratch / "config").c_str(), 1);
    fs::create_directories(Zest::Test::gScratch / "data" / "vantro");
    setenv("XDG_DATA_HOME", (Zest::Test::gScratch / "data").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (Zest::Test::gScratch / "runtime").c_str(), 1);
    // Demos, crash reports and screenshots go to the state folder.
    setenv("XDG_STATE_HOME", (Zest::Test::gScratch / "state").c_str(), 1);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    fs::current_path(Zest::Test::gScratch);

    testing::InitGoogleMock(&argc, argv);
    const int result = RUN_ALL_TESTS();

    std::error_code ignored;
    fs::current_path(fs::temp_directory_path(), ignored);
    fs::remove_all(Zest::Test::gScratch, ignored);
    return result;
}
