// Saves that meet the worst: a process killed in the middle of saving, a full disk, a read-only
// data folder. The profile file is always a whole version that loads, and the player is told.
#include "tests/support/ProgramRun.h"
#include "game/data/ProfileStore.h"
#include "tests/e2e/probe/SaveVersions.h"
#include "tests/support/ScratchMount.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <regex>
#include <thread>

namespace Zest::Test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Vantro::ProfileStore;
using Vantro::Probe::FillVersion;
using Vantro::Probe::VersionOf;

// The last "saved <n>" the loop reported; `otherwise` when it reported none.
int LastReportedSave(const std::string& log, int otherwise)
{
    static const std::regex saved("saved ([0-9]+)\n");
    int last = otherwise;
    for (auto it = std::sregex_iterator(log.begin(), log.end(), saved); it != std::sregex_iterator(); ++it)
        last = std::stoi((*it)[1]);
    return last;
}

// The bytes a save of version `n` writes, made by this process in a file of its own.
std::string VersionBytes(int n)
{
    const fs::path file = ScratchDir() / "expected-version.xml";
    ProfileStore store(file.string());
    FillVersion(store, n);
    EXPECT_TRUE(store.Save());
    return ReadFileBytes(file);
}

TEST(ProfileSaveFaultRunTest, AKillDuringSavesLeavesTheOldOrTheNewFileByteForByte)
{
    constexpr int Kills = 25;
    constexpr int SavesPerRun = 200;
    const fs::path loop = BuildPath("tests/profile_save_loop");
    ASSERT_TRUE(fs::exists(loop)) << "build profile_save_loop first";
    const fs::path dir = ScratchDir() / "kill-saves";
    fs::create_directories(dir);
    const std::string file = (dir / "profiles.xml").string();
    {
        ProfileStore first(file);
        FillVersion(first, 0);
        ASSERT_TRUE(first.Save());
    }
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    // A save takes about 10 ms here (most of it the flush to disk).
    std::uniform_int_distribution<int> killAfterMs(0, 200);
    int version = 0;
    int killedInTheLoop = 0;
    for (int round = 0; round < Kills; ++round) {
        ProgramRun run(loop.string(), {file, std::to_string(SavesPerRun)}, {}, dir / "loop.err");
        ASSERT_TRUE(run.Started());
        // From the first save on, so a slow start of the process does not use up the delay.
        WaitFor([&] { return run.Stderr().find("saved ") != std::string::npos; }, 20s);
        std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs(random)));
        run.Signal(SIGKILL);
        ASSERT_TRUE(run.Wait(20s));
        const int reported = LastReportedSave(run.Stderr(), version);
        if (run.TermSignal() == SIGKILL && reported > version) ++killedInTheLoop;

        ProfileStore store(file);
        ASSERT_TRUE(store.Load()) << "round " << round << ", seed " << seed;
        const int now = VersionOf(store);
        EXPECT_TRUE(now == reported || now == reported + 1)
            << "round " << round << ": file holds " << now << ", last reported " << reported << ", seed " << seed;
        EXPECT_EQ(ReadFileBytes(file), VersionBytes(now)) << "round " << round << ", seed " << seed;
        version = now;
    }
    // Most kills must land among the saves, or the test proved nothing.
    EXPECT_GT(killedInTheLoop, Kills / 2) << "kills after the loop had saved something, seed " << seed;

    // Left alone, the loop makes all its saves from where the kills left the file.
    ProgramRun whole(loop.string(), {file, std::to_string(SavesPerRun)}, {}, dir / "loop.err");
    ASSERT_TRUE(whole.Wait(120s));
    EXPECT_EQ(whole.ExitCode(), 0) << whole.Stderr();
    ProfileStore store(file);
    ASSERT_TRUE(store.Load());
    EXPECT_EQ(VersionOf(store), version + SavesPerRun);
    EXPECT_EQ(ReadFileBytes(file), VersionBytes(version + SavesPerRun));
}

TEST(ProfileSaveFaultRunTest, TheGameTellsOfAFullDiskOrAReadOnlyFolderAndKeepsTheOldFile)
{
    constexpr std::size_t TinyDiskBytes = 64 * 1024;
    ASSERT_TRUE(fs::exists(BuildPath("Vantro"))) << "build the Vantro target first";
    struct Case {
        const char* what;
        const char* reason;
        std::function<bool(ScratchMount&)> fault;
    } cases[] = {
        {"full disk", "The disk is full.", [](ScratchMount& disk) { return disk.Fill(); }},
        {"read-only folder", "The folder is read-only", [](ScratchMount& disk) { return disk.SetReadOnly(true); }},
    };
    const fs::path program = InstallProgram("save-fault");
    const fs::path config = ScratchDir() / "save-fault-config";
    const fs::path runtime = ScratchDir() / "save-fault-runtime";
    fs::create_directories(runtime);
    for (const Case& c : cases) {
        ScratchMount disk(ScratchDir() / "save-fault-data", TinyDiskBytes);
        if (!disk.Mounted()) GTEST_SKIP() << "mounting a tmpfs is not permitted here";
        const fs::path file = disk.Folder() / "vantro" / "profiles.xml";
        fs::create_directories(file.parent_path());
        const std::string old = "<Profiles Current=\"0\"><Profile Name=\"Ann\" Played=\"1\" /></Profiles>";
        std::ofstream(file, std::ios::binary) << old;
        ASSERT_TRUE(c.fault(disk)) << c.what;
        fs::remove_all(config);
        fs::create_directories(config);

        const std::map<std::string, std::string> env = {
            {"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}, {"XDG_CONFIG_HOME", config.string()},
            {"XDG_RUNTIME_DIR", runtime.string()}, {"XDG_DATA_HOME", disk.Folder().string()}};
        ProgramRun run(program.string(), {}, env, ScratchDir() / "save-fault.err");
        ASSERT_TRUE(run.Started());
        // "InProgress" = 1 is written right after the settings are read: the program is up.
        ASSERT_TRUE(WaitFor([&] { return ReadFileBytes(config / "vantro" / "settings.reg").find(
                                             "\"InProgress\"=dword:00000001") != std::string::npos; },
                            20s)) << c.what << "\n" << run.Stderr();
        std::this_thread::sleep_for(300ms);
        run.Signal(SIGTERM);
        ASSERT_TRUE(run.Wait(20s)) << c.what;
        EXPECT_EQ(run.ExitCode(), 0) << c.what << "\n" << run.Stderr();
        const std::string told = run.Stderr();
        EXPECT_NE(told.find("Progress not saved"), std::string::npos) << c.what << "\n" << told;
        EXPECT_NE(told.find(c.reason), std::string::npos) << c.what << "\n" << told;
        EXPECT_EQ(ReadFileBytes(file), old) << c.what;
    }
}

}  // namespace
}  // namespace Zest::Test
