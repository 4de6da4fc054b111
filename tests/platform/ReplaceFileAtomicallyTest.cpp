// Saving a file must never cost the file saved before: every way a replacement can fail keeps the
// old file byte for byte, leaves no temporary behind and says why.
#include "framework/platform/ReplaceFileAtomically.h"

#include "tests/support/ScratchMount.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <span>
#include <stdexcept>
#include <string>

namespace Zest {
namespace {

namespace fs = std::filesystem;
using Zest::Test::ReadFileBytes;
using Zest::Test::ScratchMount;

// A 64 KiB tmpfs per case is small enough for Fill to exhaust quickly, and small enough that the
// 256 KiB write below cannot fit.
constexpr std::size_t TinyDiskBytes = 64 * 1024;
// The embedded zero byte makes the old content 8 bytes long; building the string from the literal
// alone would stop after 3, and a zero mid-file also shows the comparisons are byte-exact.
const std::string OldBytes("old\0file", 8);

void WriteFile(const fs::path& path, const std::string& bytes)
{
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the caller looks at the file.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Every entry of a folder but the temporary: file bytes, folders and link targets.
std::map<std::string, std::string> Snapshot(const fs::path& folder, const fs::path& temporary)
{
    // A sorted map, so two snapshots compare equal only if they have the same entry names and the
    // same content for each.
    std::map<std::string, std::string> entries;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        // The temporary is left out here because whether it exists after the call is checked
        // separately, through temporaryStays.
        if (entry.path() == temporary) continue;
        const std::string name = entry.path().lexically_relative(folder).string();
        if (entry.is_symlink()) entries[name] = "-> " + fs::read_symlink(entry.path()).string();
        else if (entry.is_directory()) entries[name] = "folder";
        else entries[name] = ReadFileBytes(entry.path());
    }
    return entries;
}

TEST(ReplaceFileAtomicallyTest, EveryFailureKeepsTheOldFileRemovesTheTemporaryAndSaysWhy)
{
    const std::string small = "new";
    const std::string large(256 * 1024, 'n');  // past the C library's buffer: the write itself runs short
    const auto writeBytes = [](const std::string& bytes) {
        // The returned writer holds `bytes` by reference, so small and large must outlive every
        // call made through the cases.
        return [&bytes](std::FILE* file) { return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size(); };
    };
    struct Case {
        const char* what;
        std::errc reason;
        // Arranges the fault beside the old file `target`, on a disk of its own.
        std::function<bool(const fs::path& target, ScratchMount& disk)> fault;
        std::function<bool(std::FILE*)> write;
        bool temporaryStays;  // something not ours sat where the temporary goes
    } cases[] = {
        {"the temporary cannot be made", std::errc::is_a_directory,
         [](const fs::path& target, ScratchMount&) { return fs::create_directory(target.string() + ".tmp"); },
         writeBytes(small), true},
        {"a read-only folder", std::errc::read_only_file_system,
         [](const fs::path&, ScratchMount& disk) { return disk.SetReadOnly(true); }, writeBytes(small), false},
        {"a full disk, found on the flush", std::errc::no_space_on_device,
         [](const fs::path&, ScratchMount& disk) { return disk.Fill(); }, writeBytes(small), false},
        {"a full disk, found on a short write", std::errc::no_space_on_device,
         [](const fs::path&, ScratchMount& disk) { return disk.Fill(); }, writeBytes(large), false},
        {"the content cannot be made", std::errc::io_error, [](const fs::path&, ScratchMount&) { return true; },
         [](std::FILE* file) {
             // The writer puts some bytes out and then reports failure, which must come back as
             // io_error with the old file untouched.
             std::fputs("half", file);
             return false;
         }, false},
        {"the sync fails", std::errc::invalid_argument,
         [](const fs::path& target, ScratchMount&) {
             // The temporary path becomes a link to /dev/null, so the content goes to a device
             // that cannot be synced; the link must be gone afterwards.
             fs::create_symlink("/dev/null", target.string() + ".tmp");
             return true;
         },
         writeBytes(small), false},
        {"the rename fails", std::errc::is_a_directory,
         [](const fs::path& target, ScratchMount&) {
             // The target becomes a non-empty folder, so renaming the temporary onto it fails; the
             // snapshot includes the folder's file, which must survive.
             fs::remove(target);
             fs::create_directory(target);
             WriteFile(target / "inside", OldBytes);
             return true;
         },
         writeBytes(small), false},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh disk so that a filled or read-only disk from one case does not
        // leak into the next; if mounting is refused, the whole test is skipped.
        ScratchMount disk(Zest::Test::ScratchDir() / "writer-disk", TinyDiskBytes);
        if (!disk.Mounted()) GTEST_SKIP() << "mounting a tmpfs is not permitted here";
        const fs::path target = disk.Folder() / "saved.dat";
        const fs::path temporary = target.string() + ".tmp";
        WriteFile(target, OldBytes);
        // The fault is arranged after the old file is written, so Fill and SetReadOnly cannot stop
        // the old file from being made.
        ASSERT_TRUE(c.fault(target, disk)) << c.what;
        // The snapshot is taken after the fault, so whatever the fault itself created counts as
        // part of the state that must be kept.
        const auto before = Snapshot(disk.Folder(), temporary);

        std::error_code why;
        EXPECT_FALSE(ReplaceFileAtomically(target.string(), c.write, &why)) << c.what;
        EXPECT_EQ(why, c.reason) << c.what << ": " << why.message();
        EXPECT_EQ(Snapshot(disk.Folder(), temporary), before) << c.what;
        // symlink_status looks at the link itself, so the /dev/null link counts as present even
        // though its target is a device.
        EXPECT_EQ(fs::exists(fs::symlink_status(temporary)), c.temporaryStays) << c.what;
    }
}

TEST(ReplaceFileAtomicallyTest, ReplacesTheWholeFileOverALeftOverTemporary)
{
    const fs::path target = Zest::Test::ScratchDir() / "replaced.dat";
    WriteFile(target, OldBytes);
    WriteFile(target.string() + ".tmp", "left by a run that died while saving");
    // 100000 bytes where byte i is i*7 cut to a char, so the pattern keeps repeating and includes
    // zero bytes all through the file.
    std::string bytes(100000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);

    // `why` starts as io_error so the last check can show that a successful replace does not write
    // to it.
    std::error_code why = std::make_error_code(std::errc::io_error);
    // This overload takes a byte span rather than a writer callback.
    ASSERT_TRUE(ReplaceFileAtomically(target.string(), std::as_bytes(std::span(bytes)), &why));
    EXPECT_EQ(ReadFileBytes(target), bytes);
    EXPECT_FALSE(fs::exists(target.string() + ".tmp"));
    EXPECT_EQ(why, std::errc::io_error) << "a success leaves the caller's reason alone";
}

TEST(ReplaceFileAtomicallyTest, AWriterThatThrowsLeavesTheOldFileAndNoTemporary)
{
    const fs::path target = Zest::Test::ScratchDir() / "thrown.dat";
    WriteFile(target, OldBytes);
    // The exception is thrown after some output is written; it must reach the caller unchanged,
    // not be turned into a false result.
    const auto throwing = [](std::FILE* file) -> bool {
        std::fputs("half", file);
        throw std::runtime_error("out of memory while formatting");
    };
    EXPECT_THROW(ReplaceFileAtomically(target.string(), throwing), std::runtime_error);
    EXPECT_EQ(ReadFileBytes(target), OldBytes);
    // Even when the writer throws, the temporary must not be left behind.
    EXPECT_FALSE(fs::exists(target.string() + ".tmp"));
}

TEST(FileSyncTest, FlushesARegularFileAndRefusesWhatCannotBeSynced)
{
    struct Case {
        const char* name;  // null: no file
        bool synced;
    } cases[] = {{"synced.txt", true}, {"/dev/null", false}, {nullptr, false}};
    for (const Case& c : cases) {
        // "synced.txt" is relative, so it is created in the current working folder.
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
