// mediagen itself: a second run gives exactly the bytes of the tree the build made, and the
// contact sheet is written.
#include "tests/media/MediaFiles.h"

#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace Vantro::Test {
namespace {

namespace fs = std::filesystem;

// Quotes the program path so that spaces in it survive the shell. Arguments go to the shell as
// they are, so callers quote their own paths. Returns std::system's status, where 0 means success.
int RunMediagen(const std::string& arguments)
{
    const std::string command = std::string("\"") + MEDIAGEN_PROGRAM + "\" " + arguments;
    return std::system(command.c_str());
}

TEST(MediagenTest, SecondRunWritesTheSameBytes)
{
    const fs::path again = Zest::Test::ScratchDir() / "again";
    // Writes a fresh tree into scratch space rather than the build's media folder, so the two
    // trees can be compared.
    ASSERT_EQ(RunMediagen("\"" + again.string() + "\""), 0);
    int compared = 0;
    for (const auto& entry : fs::recursive_directory_iterator(again)) {
        if (!entry.is_regular_file())
            continue;
        const fs::path relative = fs::relative(entry.path(), again);
        const std::string built = Zest::Test::ReadFileBytes(MediaDir() / relative);
        // Compares bytes with the built tree's file at the same relative path.
        EXPECT_TRUE(built == Zest::Test::ReadFileBytes(entry.path())) << relative << " differs";
        ++compared;
    }
    // More than 150 files compared keeps an empty output run from passing.
    EXPECT_GT(compared, 150);
}

TEST(MediagenTest, WritesAContactSheetAndRefusesBadArguments)
{
    const fs::path sheet = Zest::Test::ScratchDir() / "sheet.png";
    ASSERT_EQ(RunMediagen("--contact-sheet \"" + sheet.string() + "\" \"" +
                  (Zest::Test::ScratchDir() / "pictures").string() + "\""), 0);
    const auto size = ReadPictureSize(sheet);
    ASSERT_TRUE(size.has_value());
    // The sheet must be at least 1480 pixels wide, the width of the widest fixed picture in the
    // tree test.
    EXPECT_GE(size->width, 1480);
    // The stderr redirect relies on a POSIX shell. Any nonzero status counts as a refusal.
    EXPECT_NE(RunMediagen("--no-such-option 2>/dev/null"), 0);
}

}  // namespace
}  // namespace Vantro::Test
