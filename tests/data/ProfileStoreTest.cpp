/*
 * Tests ProfileStore's load and save of the profiles XML file, each test in a media folder that is
 * emptied first. A hand-written fixture must come back byte for byte, and saved highs combine the
 * stored best with the recorded laps. Odd or broken input loads as safe defaults without dropping
 * players held in memory. A damaged file is copied to .bad before the first save replaces it, a
 * failed write keeps the old file, and a file that exists but cannot be read is never overwritten.
 * Players are picked by exact name, and removal ignores bad indices.
 */
#include "game/data/ProfileStore.h"

#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace Vantro {
namespace {

namespace fs = std::filesystem;
using Zest::Test::ReadFileBytes;
using Zest::Test::SourcePath;

class ProfileStoreTest : public ::testing::Test {
protected:
    ProfileStoreTest()
    {
        // Wipes any profiles.xml, .tmp or .bad left by an earlier test, so each test starts with
        // no file.
        fs::remove_all("media");
        fs::create_directories("media");
    }

    static void Write(const std::string& text, const std::string& name = "media/profiles.xml")
    {
        // Binary mode writes the bytes exactly as given, which the byte-for-byte comparisons need.
        std::ofstream(name, std::ios::binary) << text;
    }

    // Built before any Write; the file is read only when Load is called.
    ProfileStore store{"media/profiles.xml"};
};

TEST_F(ProfileStoreTest, LoadThenSaveGivesTheHandWrittenFileBackByteForByte)
{
    const std::string fixture = ReadFileBytes(SourcePath("tests/data/fixtures/profiles.xml"));
    ASSERT_FALSE(fixture.empty());
    Write(fixture);
    ASSERT_TRUE(store.Load());

    EXPECT_EQ(store.current, 1);
    EXPECT_EQ(store.difficulty, 2);
    EXPECT_FALSE(store.soundOff);
    EXPECT_TRUE(store.musicOff);
    EXPECT_EQ(store.musicVolume, 85);
    EXPECT_EQ(store.soundVolume, 70);
    ASSERT_EQ(store.PlayerCount(), 2);
    const PlayerProfile& ann = store.GetPlayer(0);
    EXPECT_EQ(ann.LapCounter(0), 5);
    EXPECT_EQ(ann.HighScore(0), 1500);
    EXPECT_EQ(ann.courses[0].laps[0].minutes, 1);  // Time 95 is 1:35
    EXPECT_EQ(ann.courses[0].laps[0].seconds, 35);
    EXPECT_EQ(ann.courses[0].LapsWon(), 4);
    // Medals are not stored: they are recomputed from the laps as the file is read.
    EXPECT_TRUE(ann.Silver(0));
    EXPECT_FALSE(ann.Gold(0));
    EXPECT_FALSE(ann.courses[1].unlocked);
    // The name holds XML special characters, so the byte match at save also shows that they are
    // escaped back the same way.
    EXPECT_EQ(store.GetPlayer(1).name, "Bob & Co <3>");
    EXPECT_FALSE(store.GetPlayer(1).played);

    ASSERT_TRUE(store.Save());
    // Equality needs Save to reproduce the fixture's layout, attribute order and whitespace
    // exactly.
    EXPECT_EQ(ReadFileBytes("media/profiles.xml"), fixture);
    EXPECT_FALSE(fs::exists("media/profiles.xml.tmp"));
    // A good load leaves nothing to keep aside, so no .bad copy is made.
    EXPECT_FALSE(fs::exists("media/profiles.xml.bad"));
}

TEST_F(ProfileStoreTest, SavedHighIsTheGreaterOfTheBestAndTheLapsNowRecorded)
{
    Write("<Profiles><Profile Name='A'><Courses High='10'><Lap Score='30'/><Lap Score='24'/></Courses>"
          "<Courses High='99'><Lap Score='5'/></Courses></Profile></Profiles>");
    ASSERT_TRUE(store.Load());
    // Load keeps the stored High of 10 as read, even though the laps add up to more.
    EXPECT_EQ(store.GetPlayer(0).HighScore(0), 10);
    ASSERT_TRUE(store.Save());
    ProfileStore again("media/profiles.xml");
    ASSERT_TRUE(again.Load());
    // Save writes the greater of the stored High and the sum of the laps: 30 + 24 = 54 beats 10,
    // while for course 1, 99 beats 5.
    EXPECT_EQ(again.GetPlayer(0).HighScore(0), 54);
    EXPECT_EQ(again.GetPlayer(0).HighScore(1), 99);
}

TEST_F(ProfileStoreTest, OddFilesLoadAsTheHarmlessChoices)
{
    // Empty, cut-off and plain-text files fail. A lone comment, or a declaration before the root,
    // loads with no players. Root and course tag names are not checked, and comments and text
    // between courses are skipped. In the last case Lap='x' reads as 0, a negative Time as 0, and
    // a score past int range clamps to 2147483647.
    struct Case {
        const char* text;
        bool loads;
        int players;
        int lapCounter;  // of the first player's course 1 (-1: no player)
        int score;       // of its lap 0
    } cases[] = {
        {"", false, 0, -1, 0},
        {"<Profiles Current='0'><Profile Name='A'", false, 0, -1, 0},
        {"just text", false, 0, -1, 0},
        {"<!-- only a comment -->", true, 0, -1, 0},
        {"<?xml version='1.0'?><Profiles><Profile Name='A'/></Profiles>", true, 0, -1, 0},
        {"<P><Profile Name='A'><C/><C Lap='3'><Lap Score='7'/></C></Profile></P>", true, 1, 3, 7},
        {"<P><Profile><!-- c --><C/>text<C Lap='2'><!-- c --><Lap Score='8'/></C></Profile></P>", true, 1, 2, 8},
        {"<P><Profile><C/><C Lap='x'><Lap Time='-5' Score='99999999999'/></C><C/><C/><C/><C Lap='9'/></Profile></P>",
         true, 1, 0, 2147483647},
    };
    for (const Case& c : cases) {
        // A fresh store per case keeps players from one case out of the next.
        ProfileStore fresh("media/profiles.xml");
        Write(c.text);
        EXPECT_EQ(fresh.Load(), c.loads) << c.text;
        ASSERT_EQ(fresh.PlayerCount(), c.players) << c.text;
        if (c.players == 0) continue;
        const PlayerProfile& player = fresh.GetPlayer(0);
        EXPECT_EQ(player.LapCounter(1), c.lapCounter) << c.text;
        EXPECT_EQ(player.courses[1].LapScore(0), c.score) << c.text;
        // Neither a missing Time nor Time='-5' yields anything but 0.
        EXPECT_EQ(player.courses[1].LapTime(0), 0) << c.text;
        EXPECT_FALSE(player.played) << "a missing Played reads as 0: " << c.text;
    }
}

TEST_F(ProfileStoreTest, MissingFileGivesDefaultsAndAFailedLoadKeepsThePlayersInMemory)
{
    // With no file, Load fails and fields take defaults: difficulty 1, music volume 0.
    EXPECT_FALSE(store.Load());
    EXPECT_EQ(store.difficulty, 1);
    EXPECT_EQ(store.musicVolume, 0);
    store.AddPlayer(std::make_unique<PlayerProfile>("Ann"));
    Write("<broken");
    // The failed load leaves the player added in memory in place rather than clearing the list.
    EXPECT_FALSE(store.Load());
    EXPECT_EQ(store.PlayerCount(), 1);
}

TEST_F(ProfileStoreTest, AnUnreadableFileIsKeptAsideBeforeTheFirstSaveReplacesIt)
{
    const std::string damaged = "<Profiles Current='0'><Profile Name='Ann'><Courses Lap='3' Hi";
    Write(damaged);
    EXPECT_FALSE(store.Load());
    store.AddPlayer(std::make_unique<PlayerProfile>("New"));
    // This save succeeds even though the load failed, because the damaged bytes are first copied
    // to .bad.
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadFileBytes("media/profiles.xml.bad"), damaged);
    ProfileStore reread("media/profiles.xml");
    ASSERT_TRUE(reread.Load());
    EXPECT_EQ(reread.GetPlayer(0).name, "New");
    // A file whose first node is not an element reads as empty, but what it holds is kept.
    const std::string declared = "<?xml version='1.0'?><Profiles><Profile Name='Ann'/></Profiles>";
    Write(declared);
    ProfileStore other("media/profiles.xml");
    // Load succeeds yet the content is treated as unread, so the save at 482 still keeps it aside.
    EXPECT_TRUE(other.Load()) << "read as an empty file";
    EXPECT_EQ(other.PlayerCount(), 0);
    ASSERT_TRUE(other.Save());
    EXPECT_EQ(ReadFileBytes("media/profiles.xml.bad"), declared);

    // Later saves leave the kept copy alone.
    Write("<also broken", "media/profiles.xml.bad");
    // This store has saved once already, so this save does not overwrite the .bad file.
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadFileBytes("media/profiles.xml.bad"), "<also broken");
}

TEST_F(ProfileStoreTest, AFailedWriteLeavesTheOldFileWhole)
{
    Write("<Profiles><Profile Name='Ann'/></Profiles>");
    ASSERT_TRUE(store.Load());
    store.GetPlayer(0).name = "Changed";
    fs::create_directories("media/profiles.xml.tmp");  // the temporary file cannot be created
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(ReadFileBytes("media/profiles.xml"), "<Profiles><Profile Name='Ann'/></Profiles>");
    fs::remove("media/profiles.xml.tmp");
    // Once the folder is gone, the next save works; the earlier failure does not block later
    // saves.
    EXPECT_TRUE(store.Save());
    ProfileStore reread("media/profiles.xml");
    ASSERT_TRUE(reread.Load());
    EXPECT_EQ(reread.GetPlayer(0).name, "Changed");

    ProfileStore nowhere("no/such/folder/profiles.xml");
    // A missing parent folder is not created; the save just fails.
    EXPECT_FALSE(nowhere.Save());
}

TEST_F(ProfileStoreTest, AFileThatExistsButCannotBeReadIsNeverReplaced)
{
    // Tests may run as root, which reads past permissions: these files fail for other reasons.
    struct Case {
        const char* what;
        std::function<void()> make;
    } cases[] = {
        {"a loop of links (open fails)", [] { fs::create_symlink("profiles.xml", "media/profiles.xml"); }},
        {"a read that fails with an I/O error", [] { fs::create_symlink("/proc/self/mem", "media/profiles.xml"); }},
        {"a folder", [] { fs::create_directory("media/profiles.xml"); }},
    };
    for (const Case& c : cases) {
        // remove_all because the previous case may have left a folder here.
        fs::remove_all("media/profiles.xml");
        c.make();
        // symlink_status looks at the link itself, not at what it points to, so the check below
        // sees whether the link was replaced.
        const fs::file_status before = fs::symlink_status("media/profiles.xml");
        ProfileStore unreadable("media/profiles.xml");
        EXPECT_FALSE(unreadable.Load()) << c.what;
        unreadable.AddPlayer(std::make_unique<PlayerProfile>("New"));
        // Unlike a damaged file, these bytes could not be read and kept aside, so Save refuses
        // rather than replace them.
        EXPECT_FALSE(unreadable.Save()) << c.what;
        EXPECT_TRUE(unreadable.LastSaveError()) << c.what << ": the player is told why";
        EXPECT_EQ(fs::symlink_status("media/profiles.xml").type(), before.type()) << c.what << ": left alone";
        EXPECT_FALSE(fs::exists("media/profiles.xml.tmp")) << c.what;
    }
    // Once a later load reads the file, saving works again.
    fs::remove_all("media/profiles.xml");
    Write("<Profiles/>");
    ProfileStore store("media/profiles.xml");
    ASSERT_TRUE(store.Load());
    EXPECT_TRUE(store.Save());
}

TEST_F(ProfileStoreTest, SelectByNameTakesTheExactNameElseTheLastPlayer)
{
    // With no players the lookup returns null and current stays 0.
    EXPECT_EQ(store.SelectPlayerByName("Ann"), nullptr);
    EXPECT_EQ(store.current, 0);
    for (const char* name : {"Ann", "Bob", "Cy"}) store.AddPlayer(std::make_unique<PlayerProfile>(name));
    struct Case {
        std::string name;
        int index;
    } cases[] = {{"Bob", 1}, {"Ann", 0}, {"bob", 2}, {"Bo", 2}, {"Bob ", 2}, {std::string("Bob\0", 4), 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(store.SelectPlayerByName(c.name), &store.GetPlayer(c.index)) << c.name;
        EXPECT_EQ(store.current, c.index);
    }
    store.RemovePlayer(1);
    // Index 7 is out of range and removes nothing; removing 1 shifts Cy down to index 1.
    store.RemovePlayer(7);
    EXPECT_EQ(store.PlayerCount(), 2);
    EXPECT_EQ(store.GetPlayer(1).name, "Cy");
}

}  // namespace
}  // namespace Vantro
