/*
 * Tests the settings store behind ZestAppBase's registry calls. Each test derives a product name
 * from its own test name, which gives it a private settings.reg under the scratch config folder.
 * Values are written in a registry text format: a "WINE REGISTRY Version 2" header, then bracketed
 * key sections holding quoted strings and dword lines. ReadFromRegistry loads and range-limits the
 * application's fields, and WriteToRegistry saves them. The tests cover restarts, wrong types,
 * subkeys, mute counting, the in-progress marker, damaged or unreadable files, and a demo hook
 * that records store outcomes or replays them in place of the store.
 */
#include "framework/app/SettingsDemoHook.h"
#include "framework/app/ZestAppBase.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>

namespace Zest {
namespace {

namespace fs = std::filesystem;

// Each test gets its own product, hence its own settings file.
class SettingsStoreTest : public testing::Test {
protected:
    // Lower case, as the settings folder is named from it.
    std::string Product() const
    {
        // For example, ValuesSurviveARestart becomes "settings_valuesSurviveARestart" and is then
        // lower-cased to "settings_valuessurvivearestart".
        std::string name = std::string("settings_") + testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return name;
    }

    // Where the store is expected to keep this test's values; the tests read and write this file
    // directly.
    fs::path SettingsPath() const { return Zest::Test::ScratchDir() / "config" / Product() / "settings.reg"; }

    // The default key appears in the file as the section [SOFTWARE\\ZestAppFramework\\Test], with
    // its backslashes doubled.
    std::unique_ptr<ZestAppBase> MakeApp(const std::string& key = "ZestAppFramework\\Test") const
    {
        auto app = std::make_unique<ZestAppBase>();
        app->productName = Product();
        app->registryKey = key;
        return app;
    }

    // Replaces the settings file with exactly these bytes, creating its folders first.
    void WriteFile(const std::string& bytes) const
    {
        fs::create_directories(SettingsPath().parent_path());
        std::ofstream(SettingsPath(), std::ios::binary) << bytes;
    }
};

// With an empty key, every read and write fails. ReadFromRegistry still marks itself done and
// keeps the default 0.85 music volume, and no file is ever created.
TEST_F(SettingsStoreTest, EmptyKeyReadsAndWritesNothing)
{
    auto app = MakeApp("");
    EXPECT_FALSE(app->RegistryWriteInteger("MusicVolume", 10));
    int value = 0;
    EXPECT_FALSE(app->RegistryReadInteger("MusicVolume", value));
    app->ReadFromRegistry();
    app->WriteToRegistry();
    EXPECT_DOUBLE_EQ(app->musicVolume, 0.85);
    EXPECT_TRUE(app->readRegistryDone);
    EXPECT_FALSE(fs::exists(SettingsPath()));
}

TEST_F(SettingsStoreTest, ValuesSurviveARestart)
{
    auto first = MakeApp();
    first->ReadFromRegistry();
    first->musicVolume = 0.29;  // 29 x 0.01 is not exact in binary; it must still come back as 29
    first->sfxVolume = 0.5;
    first->windowed = false;
    first->preferredX = 120;
    first->preferredY = -30;
    first->waitForVSync = true;
    // The volumes are stored as whole percents, so 0.29 must round to 29 and not truncate to 28.
    first->WriteToRegistry();
    first.reset();

    auto second = MakeApp();
    second->ReadFromRegistry();
    EXPECT_DOUBLE_EQ(second->musicVolume, 0.29);
    EXPECT_DOUBLE_EQ(second->sfxVolume, 0.5);
    EXPECT_FALSE(second->windowed);
    EXPECT_EQ(second->preferredX, 120);
    EXPECT_EQ(second->preferredY, -30);
    EXPECT_TRUE(second->waitForVSync);
    // The second start reports a clean last run after the first one's WriteToRegistry.
    EXPECT_TRUE(second->lastRunClean);
}

// An integer read of a string value fails, so ReadFromRegistry keeps the default volume instead of
// taking 55. A string read of a dword value fails and leaves the caller's text unchanged.
TEST_F(SettingsStoreTest, ValueOfTheWrongTypeIsIgnored)
{
    auto app = MakeApp();
    ASSERT_TRUE(app->RegistryWriteString("MusicVolume", "55"));
    int value = 0;
    EXPECT_FALSE(app->RegistryReadInteger("MusicVolume", value));
    app->ReadFromRegistry();
    EXPECT_DOUBLE_EQ(app->musicVolume, 0.85);

    ASSERT_TRUE(app->RegistryWriteInteger("Name", 0x41414141));
    std::string text = "kept";
    EXPECT_FALSE(app->RegistryReadString("Name", text));
    EXPECT_EQ(text, "kept");
    // A value longer than the caller's buffer is refused, not cut short.
    ASSERT_TRUE(app->RegistryWriteString("Long", "12345"));
    std::uint8_t buffer[4] = {};
    // On entry, length gives the capacity of buffer (4 bytes), which is too short for "12345".
    std::uint32_t type = 0, length = sizeof buffer;
    EXPECT_FALSE(app->RegistryRead("Long", type, buffer, length));
}

// A backslash in the name selects a subkey. "Test3D\\RuntimeError" becomes the value RuntimeError
// in the section ...\\Test\\Test3D, so the bare name "RuntimeError" under the main key finds
// nothing.
TEST_F(SettingsStoreTest, NameWithABackslashLandsInASubkey)
{
    auto app = MakeApp();
    ASSERT_TRUE(app->RegistryWriteString("Test3D\\RuntimeError", "blend failed"));
    std::string text;
    EXPECT_TRUE(app->RegistryReadString("Test3D\\RuntimeError", text));
    EXPECT_EQ(text, "blend failed");
    EXPECT_FALSE(app->RegistryReadString("RuntimeError", text));
    const std::string file = Zest::Test::ReadFileBytes(SettingsPath());
    EXPECT_NE(file.find("[SOFTWARE\\\\ZestAppFramework\\\\Test\\\\Test3D]\n\"RuntimeError\"=\"blend failed\""),
              std::string::npos)
        << file;

    // Erasing a value uses the same name splitting, so it removes the value from the subkey.
    app->RegistryEraseValue("Test3D\\RuntimeError");
    EXPECT_FALSE(app->RegistryReadString("Test3D\\RuntimeError", text));

    // Only the last backslash separates the value's name.
    ASSERT_TRUE(app->RegistryWriteInteger("A\\B\\C", 7));
    // Here A\\B becomes the subkey and C the value, written as dword:00000007.
    EXPECT_NE(Zest::Test::ReadFileBytes(SettingsPath()).find("[SOFTWARE\\\\ZestAppFramework\\\\Test\\\\A\\\\B]\n\"C\"=dword:00000007"),
              std::string::npos);
}

// Only mutes made by the user are saved as Muted = 1; automatic mutes alone save 0. For example,
// one user mute and two automatic ones still save 1, and a restart comes back muted exactly when 1
// was saved.
TEST_F(SettingsStoreTest, MutedKeepsOnlyTheUsersMutes)
{
    struct Case {
        int userMutes;
        int autoMutes;
        int stored;
    };
    for (const Case c : {Case{0, 1, 0}, Case{1, 0, 1}, Case{1, 2, 1}, Case{0, 0, 0}}) {
        auto app = MakeApp();
        for (int i = 0; i < c.userMutes; ++i)
            app->Mute(false);
        for (int i = 0; i < c.autoMutes; ++i)
            app->Mute(true);
        app->WriteToRegistry();
        int value = -1;
        ASSERT_TRUE(app->RegistryReadInteger("Muted", value));
        EXPECT_EQ(value, c.stored) << c.userMutes << " user, " << c.autoMutes << " automatic";

        auto restarted = MakeApp();
        restarted->ReadFromRegistry();
        EXPECT_EQ(restarted->IsMuted(), c.stored == 1);
    }
}

// An automatic unmute only undoes an automatic mute, so the application stays muted until
// Unmute(false) clears the user's mute.
TEST_F(SettingsStoreTest, AutomaticUnmuteNeverCancelsAUserMute)
{
    auto app = MakeApp();
    app->Mute(false);
    app->Unmute(true);  // focus came back, but nothing was muted automatically
    EXPECT_TRUE(app->IsMuted());
    app->Mute(true);
    app->Unmute(true);
    EXPECT_TRUE(app->IsMuted());
    app->Unmute(false);
    EXPECT_FALSE(app->IsMuted());
}

// ReadFromRegistry writes InProgress = 1, so a second start that reads 1 reports lastRunClean
// false. Shutdown writes InProgress back to 0. A screen-saver run reads the settings without
// setting the marker.
TEST_F(SettingsStoreTest, RunThatNeverShutDownLeavesInProgressSet)
{
    auto running = MakeApp();
    running->ReadFromRegistry();
    int value = 0;
    ASSERT_TRUE(running->RegistryReadInteger("InProgress", value));
    EXPECT_EQ(value, 1);

    // A second start while the first never wrote its clean shutdown (as after a kill).
    auto next = MakeApp();
    next->ReadFromRegistry();
    EXPECT_FALSE(next->lastRunClean);

    next->Shutdown();
    ASSERT_TRUE(next->RegistryReadInteger("InProgress", value));
    EXPECT_EQ(value, 0);

    // A screen-saver run does not count as a run in progress.
    auto saver = MakeApp();
    saver->isScreenSaver = true;
    saver->ReadFromRegistry();
    ASSERT_TRUE(saver->RegistryReadInteger("InProgress", value));
    EXPECT_EQ(value, 0);
}

// Stored volumes are percents limited to 0..100, so 5000 gives 1.0 and -7 gives 0.0. Any nonzero
// Muted value gives a mute count of one.
TEST_F(SettingsStoreTest, OutOfRangeValuesAreKeptInRange)
{
    auto app = MakeApp();
    app->RegistryWriteInteger("MusicVolume", 5000);
    app->RegistryWriteInteger("SfxVolume", -7);
    app->RegistryWriteInteger("Muted", 1000);
    app->ReadFromRegistry();
    EXPECT_DOUBLE_EQ(app->musicVolume, 1.0);
    EXPECT_DOUBLE_EQ(app->sfxVolume, 0.0);
    EXPECT_EQ(app->muteCount, 1);
}

// The six cases are a binary file, a truncated dword, a file with no header, a value before any
// section, a junk line and an unterminated string. For each one the reader falls back to defaults,
// and the next write moves the original bytes unchanged to .bad and writes a fresh file. That
// fresh file reads back cleanly with the default SfxVolume of 85.
TEST_F(SettingsStoreTest, DamagedFileGivesDefaultsAndIsKeptAside)
{
    const std::string cases[] = {
        std::string("\x89PNG\r\n\x1a\n\0\0garbage", 18),
        "WINE REGISTRY Version 2\n\n[SOFTWARE\\\\ZestAppFramework\\\\Test]\n\"MusicVolume\"=dword:000",
        "[SOFTWARE\\\\ZestAppFramework\\\\Test]\n\"MusicVolume\"=dword:00000010\n",
        "WINE REGISTRY Version 2\n\"MusicVolume\"=dword:00000010\n",
        "WINE REGISTRY Version 2\n[SOFTWARE\\\\ZestAppFramework\\\\Test]\n\"MusicVolume\"=dword:00000010\nthis is not a value\n",
        "WINE REGISTRY Version 2\n[SOFTWARE\\\\ZestAppFramework\\\\Test]\n\"MusicVolume\"=\"unterminated\n",
    };
    for (const std::string& bytes : cases) {
        WriteFile(bytes);
        // Clears the previous case's .bad file, so each case checks its own copy.
        fs::remove(SettingsPath().string() + ".bad");
        auto app = MakeApp();
        app->ReadFromRegistry();
        EXPECT_DOUBLE_EQ(app->musicVolume, 0.85) << bytes;
        app->WriteToRegistry();

        EXPECT_EQ(Zest::Test::ReadFileBytes(SettingsPath().string() + ".bad"), bytes);
        auto restarted = MakeApp();
        restarted->ReadFromRegistry();
        EXPECT_TRUE(restarted->lastRunClean) << "the rewritten file must read back cleanly";
        int value = 0;
        EXPECT_TRUE(restarted->RegistryReadInteger("SfxVolume", value));
        EXPECT_EQ(value, 85);
    }
}

TEST_F(SettingsStoreTest, UnreadableFileGivesDefaultsAndIsLeftAlone)
{
    // A folder in place of the file: it opens but cannot be read (permissions would not stop root).
    fs::create_directories(SettingsPath());
    auto app = MakeApp();
    app->ReadFromRegistry();
    EXPECT_DOUBLE_EQ(app->musicVolume, 0.85);
    // A folder in the file's place makes writes fail; WriteToRegistry leaves the folder as it is
    // and leaves no .tmp file beside it.
    EXPECT_FALSE(app->RegistryWriteInteger("MusicVolume", 10));
    app->WriteToRegistry();
    EXPECT_TRUE(fs::is_directory(SettingsPath()));
    EXPECT_FALSE(fs::exists(SettingsPath().string() + ".tmp"));
}

}  // namespace
}  // namespace Zest

namespace Zest {
namespace {

// A demo stand-in: records outcomes, or replays the queued ones.
class FakeDemo : public SettingsDemoHook {
public:
    // Returns false while not playing, so the store carries out the real write; while playing it
    // supplies replayedWrite (false by default) as the outcome.
    bool ReplayWrite(bool& result) override
    {
        if (!playing)
            return false;
        result = replayedWrite;
        return true;
    }
    bool ReplayRead(bool& result, std::uint32_t& type, std::vector<std::uint8_t>& data) override
    {
        if (!playing)
            return false;
        result = true;
        type = RegDword;
        // When read as a little-endian 32-bit dword, these four bytes give 42.
        data = {42, 0, 0, 0};
        return true;
    }
    void RecordWrite(bool result) override { writes.push_back(result); }
    void RecordRead(bool result, std::uint32_t type, const std::vector<std::uint8_t>& data) override
    {
        // Logs each read as "type:size", or "miss" when it failed.
        reads.push_back(result ? std::to_string(type) + ":" + std::to_string(data.size()) : "miss");
    }

    bool playing = false;
    bool replayedWrite = false;
    std::vector<bool> writes;
    std::vector<std::string> reads;
};

// The first read fails on an empty store ("miss"). The write of 7 succeeds, and the read that
// follows logs type 4 with 4 bytes. While playing, reads return 42 and writes report failure
// without touching the file, so once the hook is removed the store still holds 7.
TEST_F(SettingsStoreTest, DemoRecordsEveryOutcomeAndPlaybackReplacesTheStore)
{
    auto app = MakeApp();
    FakeDemo demo;
    app->settingsDemoHook = &demo;
    int value = 0;
    EXPECT_FALSE(app->RegistryReadInteger("MusicVolume", value));
    EXPECT_TRUE(app->RegistryWriteInteger("MusicVolume", 7));
    EXPECT_TRUE(app->RegistryReadInteger("MusicVolume", value));
    EXPECT_EQ(demo.reads, (std::vector<std::string>{"miss", "4:4"}));
    EXPECT_EQ(demo.writes, std::vector<bool>{true});

    demo.playing = true;
    EXPECT_TRUE(app->RegistryReadInteger("SfxVolume", value));
    EXPECT_EQ(value, 42) << "the recorded value, not the store's";
    EXPECT_FALSE(app->RegistryWriteInteger("MusicVolume", 99)) << "the recorded failure";
    app->settingsDemoHook = nullptr;
    EXPECT_TRUE(app->RegistryReadInteger("MusicVolume", value));
    EXPECT_EQ(value, 7) << "playback never touched the file";
}

}  // namespace
}  // namespace Zest
