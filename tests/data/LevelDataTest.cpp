/*
 * Tests how LevelData reads each course's think time and move time from an XML file, and what its
 * two lookups return. The first five elements under the root fill courses 0 to 4 in order,
 * whatever they are called. An empty, broken or missing file still loads, and every lookup then
 * returns 0. A DemoSync can supply the file's bytes in place of the disk. The last test holds the
 * shipped file to limits that later play relies on.
 */
#include "game/data/LevelData.h"

#include "game/data/DemoSync.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>

namespace Vantro {
namespace {

TEST(LevelDataTest, FiveEntriesFillTheCoursesAndBothLookupsDefaultOutsideThem)
{
    // The comment node is not counted as a course, and F, a sixth element, changes nothing, so
    // course 4 keeps E's 200 and 2.0.
    std::ofstream("levels.xml") << "<Levels>\n<!-- a note -->\n<A thinktime='400' movetime='1'/>\n"
                                   "<B thinktime='350' movetime='1.25'/><C thinktime='300' movetime='1.5'/>"
                                   "<D thinktime='250' movetime='1.75'/><E thinktime='200' movetime='2.0'/>"
                                   "<F thinktime='1' movetime='9'/></Levels>";
    LevelData levels("levels.xml");
    EXPECT_TRUE(levels.Load());
    const int think[] = {400, 350, 300, 250, 200};
    const float move[] = {1.0f, 1.25f, 1.5f, 1.75f, 2.0f};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(levels.GetThinkTime(k), think[k]);
        EXPECT_FLOAT_EQ(levels.GetMoveTime(k), move[k]);
    }
    // Indices outside 0..4 return 800 and 0.5, not the zeros that a broken file gives for indices
    // inside the range.
    for (int outside : {-1, 5, 1000}) {
        EXPECT_EQ(levels.GetThinkTime(outside), 800);
        EXPECT_FLOAT_EQ(levels.GetMoveTime(outside), 0.5f);
    }
}

TEST(LevelDataTest, MissingOrBrokenFilesLeaveZerosAndStillLoad)
{
    // Each text fails a different way: empty, cut off, a think time with trailing letters (read as
    // 0, not 12), and a single element with no think time, so index 1 has no element at all.
    for (const char* text : {"", "<Levels><C thinktime='400'", "<C thinktime='12abc'/>", "<L><C movetime='2'/></L>"}) {
        // The store is built before the file is written, so the bytes are read by Load, not by the
        // constructor.
        LevelData levels("levels.xml");
        std::ofstream("levels.xml") << text;
        EXPECT_TRUE(levels.Load()) << text;
        EXPECT_EQ(levels.GetThinkTime(0), 0) << text;
        EXPECT_FLOAT_EQ(levels.GetMoveTime(1), 0.0f) << text;
    }
    LevelData missing("no-such-file.xml");
    EXPECT_TRUE(missing.Load());
    EXPECT_EQ(missing.GetThinkTime(0), 0);
}

TEST(LevelDataTest, FileBytesComeThroughTheDemoRoute)
{
    // SyncBytes overwrites whatever was read, so the missing file still yields course 0's think
    // time of 77.
    struct Replay : DemoSync {
        std::int64_t SyncLong(std::int64_t) override { return 1; }
        void SyncBytes(std::string& bytes) override { bytes = "<L><C thinktime='77' movetime='3'/></L>"; }
    } replay;
    LevelData levels("no-such-file.xml", &replay);
    levels.Load();
    EXPECT_EQ(levels.GetThinkTime(0), 77);
}

TEST(LevelDataTest, ShippedCoursesRiseInStrengthAndKeepThinkingThroughHardStallsAndFiveLaps)
{
    LevelData levels(Zest::Test::SourcePath("media/levels.xml").string());
    ASSERT_TRUE(levels.Load());
    for (int k = 0; k < 5; ++k) {
        // Hard halves it, four finished laps take 40 off, a stall halves it again.
        EXPECT_GE((levels.GetThinkTime(k) / 2 - 40) / 2, 1) << k;
        EXPECT_GT(levels.GetMoveTime(k), 0.0f) << k;
        if (k == 0) continue;
        // Think time must fall strictly from course to course, while move time may stay the same
        // but never drop.
        EXPECT_LT(levels.GetThinkTime(k), levels.GetThinkTime(k - 1)) << k;
        EXPECT_GE(levels.GetMoveTime(k), levels.GetMoveTime(k - 1)) << k;
    }
}

}  // namespace
}  // namespace Vantro
