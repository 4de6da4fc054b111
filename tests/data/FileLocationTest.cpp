/*
 * Checks where profile data goes and where media is looked for, inside a scratch tree rebuilt for
 * each test. PrepareProfileFile creates the target folder and copies the legacy profiles file
 * there only while the target is missing, going through a .tmp file. Failures are reported and no
 * half-written target is left behind. MediaRootCandidates lists the folders to try from the
 * program's directory, FindMediaRoot picks the first that has a media folder, and
 * MissingMediaMessage names all of them.
 */
#include "game/data/MediaLocation.h"
#include "game/data/ProfileLocation.h"

#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace Vantro {
namespace {

namespace fs = std::filesystem;
using Zest::Test::ReadFileBytes;

class FileLocationTest : public ::testing::Test {
protected:
    FileLocationTest()
    {
        // Start each test from an empty tree that holds only the old media folder.
        fs::remove_all(root);
        fs::create_directories(root / "old" / "media");
    }
    // Binary mode with truncation, so the file holds exactly the given text.
    static void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

    // Declared before legacy and target, so it is initialised before they are built from it.
    const fs::path root = Zest::Test::ScratchDir() / "locations";
    const fs::path legacy = root / "old" / "media" / "profiles.xml";
    const fs::path target = root / "data" / "vantro" / "profiles.xml";
};

TEST_F(FileLocationTest, TheOldProfileFileIsCopiedOnceAndNeverTouched)
{
    // The file name and its vantro folder are appended to the given data folder.
    EXPECT_EQ(ProfilePathIn("/home/ann/.local/share"), "/home/ann/.local/share/vantro/profiles.xml");
    Write(legacy, "<Profiles old/>");
    ASSERT_TRUE(PrepareProfileFile(target.string(), legacy.string()));
    EXPECT_EQ(ReadFileBytes(target), "<Profiles old/>");
    EXPECT_EQ(ReadFileBytes(legacy), "<Profiles old/>") << "the old file stays where it was";
    // A successful copy leaves no .tmp file behind.
    EXPECT_FALSE(fs::exists(target.string() + ".tmp"));

    // Later runs keep the player's newer progress, even when the old file changes.
    Write(target, "<Profiles new/>");
    Write(legacy, "<Profiles older/>");
    ASSERT_TRUE(PrepareProfileFile(target.string(), legacy.string()));
    EXPECT_EQ(ReadFileBytes(target), "<Profiles new/>");
}

TEST_F(FileLocationTest, WithoutAnOldFileOnlyTheFolderIsMade)
{
    // A missing old file is not an error: the folder is made and no profile file appears.
    ASSERT_TRUE(PrepareProfileFile(target.string(), (root / "nothing.xml").string()));
    EXPECT_TRUE(fs::is_directory(target.parent_path()));
    EXPECT_FALSE(fs::exists(target));

    fs::create_directories(root / "old" / "media" / "folder.xml");  // not a file: nothing to copy
    ASSERT_TRUE(PrepareProfileFile(target.string(), (root / "old" / "media" / "folder.xml").string()));
    EXPECT_FALSE(fs::exists(target));
}

TEST_F(FileLocationTest, FailuresAreReportedAndLeaveNoHalfFile)
{
    // A regular file stands where the data folder must be created, so creating the folder fails.
    Write(root / "blocker", "a file where the data folder should be");
    EXPECT_FALSE(PrepareProfileFile((root / "blocker" / "vantro" / "profiles.xml").string(), legacy.string()));

    Write(legacy, "<Profiles/>");
    fs::create_directories(target.parent_path());
    // A non-empty folder occupies the .tmp path, so the copy fails before any target exists.
    fs::create_directories(target.string() + ".tmp" + "/x");  // the temporary copy cannot be made
    EXPECT_FALSE(PrepareProfileFile(target.string(), legacy.string()));
    EXPECT_FALSE(fs::exists(target));
}

TEST_F(FileLocationTest, MediaIsFoundBesideTheProgramOrInTheInstalledShareFolder)
{
    const fs::path bin = root / "usr" / "bin";
    fs::create_directories(bin);
    const std::vector<std::string> candidates = MediaRootCandidates(bin.string());
    // One candidate beside the program and one under the installed share folder, as the message
    // checks below confirm.
    ASSERT_EQ(candidates.size(), 2U);

    // An empty string means no candidate holds a media folder.
    EXPECT_EQ(FindMediaRoot(candidates), "");
    const std::string message = MissingMediaMessage(candidates);
    EXPECT_NE(message.find((bin / "media").string()), std::string::npos) << message;
    EXPECT_NE(message.find((root / "usr" / "share" / "vantro" / "media").string()), std::string::npos) << message;

    fs::create_directories(root / "usr" / "share" / "vantro" / "media");
    // Compared through fs::canonical so only the folder reached counts, not how its path is
    // spelled.
    EXPECT_EQ(fs::canonical(FindMediaRoot(candidates)), fs::canonical(root / "usr" / "share" / "vantro"));

    fs::create_directories(bin / "media");  // a build tree: the program's own folder comes first
    // The result is the folder that contains media, not the media folder itself.
    EXPECT_EQ(FindMediaRoot(candidates), bin.string());
}

}  // namespace
}  // namespace Vantro
