/*
 * Checks that ReadDataFileContents tells a file that is simply absent (no bytes, not unreadable)
 * from one that exists but cannot be read (no bytes, unreadable). The cases use a link named
 * looped.xml in the working directory, pointing at nothing, at itself or at a path whose read
 * fails. A final real file with a NUL byte inside must come back whole.
 */
#include "game/data/DataFile.h"

#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace Vantro {
namespace {

namespace fs = std::filesystem;
using Zest::Test::ReadFileBytes;

TEST(DataFileTest, ReadingTellsAMissingFileFromOneThatCannotBeRead)
{
    struct Case {
        const char* what;
        const char* link;  // null: no file at all
        bool unreadable;
    } cases[] = {
        {"missing", nullptr, false},
        {"a link to a missing file", "no-such-file", false},
        {"a loop of links", "looped.xml", true},
        {"an I/O error", "/proc/self/mem", true},
    };
    for (const Case& c : cases) {
        // Removing first keeps the previous case's link from lingering. fs::remove deletes a link
        // itself, not its target.
        fs::remove("looped.xml");
        if (c.link) fs::create_symlink(c.link, "looped.xml");
        const DataFileContents contents = ReadDataFileContents("looped.xml", nullptr);
        EXPECT_FALSE(contents.bytes) << c.what;
        EXPECT_EQ(contents.unreadable, c.unreadable) << c.what;
    }
    fs::remove("looped.xml");
    // Three bytes with a NUL in the middle, to show the contents are not cut at the first NUL.
    std::ofstream("looped.xml", std::ios::binary) << std::string("a\0b", 3);
    const DataFileContents contents = ReadDataFileContents("looped.xml", nullptr);
    EXPECT_EQ(contents.bytes, std::string("a\0b", 3));
    EXPECT_FALSE(contents.unreadable);
}

}  // namespace
}  // namespace Vantro
