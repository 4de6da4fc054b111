// Saving the profiles where the disk is full or the folder read-only: the save fails with a reason
// the player can act on, the file saved before stays byte for byte, and once the fault is gone the
// next save goes through.
#include "game/data/ProfileStore.h"
#include "game/data/SaveFailureMessage.h"

#include "tests/support/ScratchMount.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>

namespace Vantro {
namespace {

namespace fs = std::filesystem;
using Zest::Test::ReadFileBytes;
using Zest::Test::ScratchMount;

// Size of the tmpfs that each case mounts afresh.
constexpr std::size_t TinyDiskBytes = 64 * 1024;

// Each error reads as one plain reason, however it is coded: EDQUOT in the generic category and
// no_space both give a full disk, and EROFS in the system category and permission_denied both give
// a read-only folder. The headline, the file path and the note about the older file appear for
// every case.
TEST(SaveFailureMessageTest, SaysWhyInPlainWordsAndWhere)
{
    struct Case {
        std::error_code error;
        const char* reason;
    } cases[] = {
        {std::make_error_code(std::errc::no_space_on_device), "The disk is full."},
        {std::error_code(EDQUOT, std::generic_category()), "The disk is full."},
        {std::error_code(EROFS, std::system_category()), "The folder is read-only"},
        {std::make_error_code(std::errc::permission_denied), "The folder is read-only"},
        {std::make_error_code(std::errc::io_error), "Input/output error."},
    };
    for (const Case& c : cases) {
        const std::string text = SaveFailureMessage("/home/ann/.local/share/vantro/profiles.xml", c.error, SaveMoment::LapEnd);
        // rfind with a start of 0 matches only at the front, so this checks that the text begins
        // with the headline.
        EXPECT_EQ(text.rfind("Your progress could not be saved.\n", 0), 0u) << text;
        EXPECT_NE(text.find(c.reason), std::string::npos) << text;
        EXPECT_NE(text.find("File: /home/ann/.local/share/vantro/profiles.xml"), std::string::npos) << text;
        EXPECT_NE(text.find("The file saved before is unchanged."), std::string::npos) << text;
    }
    // Only a lap's save is followed by more play.
    const std::error_code full = std::make_error_code(std::errc::no_space_on_device);
    // The ending depends on the moment: after a lap the game carries on, while at quit the
    // session's progress is lost.
    EXPECT_NE(SaveFailureMessage("p.xml", full, SaveMoment::LapEnd).find("The game goes on"), std::string::npos);
    EXPECT_NE(SaveFailureMessage("p.xml", full, SaveMoment::Quit).find("The progress of this session is lost."),
              std::string::npos);
}

// In each case the first save succeeds, a fault is added and the next save must fail with the
// exact errc, leaving the file unchanged and no temporary file behind. Once the fault is mended, a
// save succeeds and both players read back.
TEST(ProfileSaveFaultTest, AFullDiskOrAReadOnlyFolderKeepsTheOldFileAndTheNextSaveRecovers)
{
    struct Case {
        const char* what;
        std::errc error;
        std::function<bool(ScratchMount&)> fault;
        std::function<void(ScratchMount&)> mend;
    } cases[] = {
        {"full disk", std::errc::no_space_on_device, [](ScratchMount& disk) { return disk.Fill(); },
         [](ScratchMount& disk) { disk.Unfill(); }},
        {"read-only folder", std::errc::read_only_file_system, [](ScratchMount& disk) { return disk.SetReadOnly(true); },
         [](ScratchMount& disk) { disk.SetReadOnly(false); }},
    };
    for (const Case& c : cases) {
        // The mount lives only for one iteration, so no fault carries over from the previous case.
        ScratchMount disk(Zest::Test::ScratchDir() / "tiny-disk", TinyDiskBytes);
        // GTEST_SKIP ends the whole test, including any later case, when a tmpfs cannot be
        // mounted.
        if (!disk.Mounted()) GTEST_SKIP() << "mounting a tmpfs is not permitted here";
        const std::string file = (disk.Folder() / "profiles.xml").string();
        ProfileStore store(file);
        store.AddPlayer(std::make_unique<PlayerProfile>("Ann"));
        ASSERT_TRUE(store.Save()) << c.what;
        const std::string before = ReadFileBytes(file);
        // The second player is added after the snapshot, so the failing save has a change to
        // write, and the count of 2 at the end shows the change survived in memory.
        store.AddPlayer(std::make_unique<PlayerProfile>("Bob"));

        ASSERT_TRUE(c.fault(disk)) << c.what;
        EXPECT_FALSE(store.Save()) << c.what;
        // error_code compared with errc through the generic condition; the message is streamed to
        // show what came back instead.
        EXPECT_EQ(store.LastSaveError(), c.error) << c.what << ": " << store.LastSaveError().message();
        EXPECT_EQ(ReadFileBytes(file), before) << c.what;
        EXPECT_FALSE(fs::exists(file + ".tmp")) << c.what;

        c.mend(disk);
        EXPECT_TRUE(store.Save()) << c.what;
        // A successful save clears the error left by the failed one.
        EXPECT_FALSE(store.LastSaveError()) << c.what;
        ProfileStore reread(file);
        ASSERT_TRUE(reread.Load()) << c.what;
        EXPECT_EQ(reread.PlayerCount(), 2) << c.what;
    }
}

}  // namespace
}  // namespace Vantro
