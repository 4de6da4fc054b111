/*
 * Checks that FlushFileToDisk returns true for a regular file just written and false for a device
 * file and for a null stream; each named file is opened for writing and given a few bytes first.
 */
#include "framework/platform/FileSync.h"

#include <gtest/gtest.h>

namespace Zest {
namespace {

TEST(FileSyncTest, FlushesARegularFileAndRefusesWhatCannotBeSynced)
{
    struct Case {
        const char* name;  // null: no file
        bool synced;
    } cases[] = {{"synced.txt", true}, {"/dev/null", false}, {nullptr, false}};
    for (const Case& c : cases) {
        std::FILE* file = c.name ? std::fopen(c.name, "wb") : nullptr;
        if (c.name) {
            ASSERT_NE(file, nullptr) << c.name;
        }
        if (file) std::fputs("bytes", file);
        EXPECT_EQ(FlushFileToDisk(file), c.synced) << (c.name ? c.name : "null");
        if (file) std::fclose(file);
    }
}

}  // namespace
}  // namespace Zest
