#include "game/data/DataFile.h"

#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace Vantro {
namespace {

namespace fs = std::filesystem;
using Zest::Test::ReadFileBytes;

bool WriteText(std::FILE* file, const char* text)
{
    return std::fputs(text, file) >= 0;
}

TEST(DataFileTest, ATemporaryFileThatCannotReachTheDiskNeverReplacesTheOldFile)
{
    std::ofstream("records.xml", std::ios::binary) << "old";
    // Everything written lands in a device that cannot be synced: without the flush to disk the
    // rename would swap the records for a link to nothing.
    fs::create_symlink("/dev/null", "records.xml.tmp");
    EXPECT_FALSE(ReplaceFileAtomically("records.xml", [](std::FILE* file) { return WriteText(file, "new"); }));
    EXPECT_EQ(ReadFileBytes("records.xml"), "old");
    EXPECT_FALSE(fs::is_symlink("records.xml.tmp"));

    EXPECT_TRUE(ReplaceFileAtomically("records.xml", [](std::FILE* file) { return WriteText(file, "new"); }));
    EXPECT_EQ(ReadFileBytes("records.xml"), "new");
    EXPECT_FALSE(fs::exists("records.xml.tmp"));
}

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
        fs::remove("looped.xml");
        if (c.link) fs::create_symlink(c.link, "looped.xml");
        const DataFileContents contents = ReadDataFileContents("looped.xml", nullptr);
        EXPECT_FALSE(contents.bytes) << c.what;
        EXPECT_EQ(contents.unreadable, c.unreadable) << c.what;
    }
    fs::remove("looped.xml");
    std::ofstream("looped.xml", std::ios::binary) << std::string("a\0b", 3);
    const DataFileContents contents = ReadDataFileContents("looped.xml", nullptr);
    EXPECT_EQ(contents.bytes, std::string("a\0b", 3));
    EXPECT_FALSE(contents.unreadable);
}

}  // namespace
}  // namespace Vantro
