// The racing history's file: laps and best laps kept per player, a damaged or newer file set
// aside for a new one, a folder that cannot be written leaving the game without a history, and a
// process killed while writing losing at most the lap it was writing.
#include "game/data/LapHistory.h"

#include "tests/support/ScratchMount.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace Vantro {
namespace {

namespace fs = std::filesystem;
using Zest::Test::ReadFileBytes;
using Zest::Test::ScratchDir;
using Zest::Test::ScratchMount;

// A fresh folder for one test's history.
fs::path FreshFolder(const std::string& name)
{
    // Removing any earlier contents means each test starts with no database, journal or set-aside
    // file.
    const fs::path folder = ScratchDir() / "history" / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// Every field follows from number, so a lap can be rebuilt exactly for comparison. lapNumber
// cycles through 1 to 5, so number 7 gives 2.
HistoryLap Lap(const std::string& player, int number, int score = 100, bool won = true)
{
    HistoryLap lap;
    lap.when = 1'700'000'000 + number;
    lap.player = player;
    lap.course = 2;
    lap.difficulty = 1;
    lap.lapNumber = (number - 1) % 5 + 1;
    lap.won = won;
    lap.score = score;
    lap.timeHundredths = 4000 + number;
    lap.cardsLaid = 20;
    lap.computerCardsLeft = won ? 3 : 0;
    lap.forMedal = true;
    return lap;
}

void WriteFile(const fs::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary) << bytes;
}

// Opens the database directly with SQLite to change it behind LapHistory's back. A failed open
// ends the helper early through ASSERT_EQ.
void RunSql(const fs::path& file, const char* sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

TEST(LapHistoryTest, KeepsEachPlayersLapsInOrderAcrossReopeningAndForgetsOnePlayer)
{
    const std::string file = (FreshFolder("laps") / "history.db").string();
    HistoryLap odd = Lap("Ann", 3, 55, false);
    odd.course = 4;
    odd.difficulty = 2;
    odd.forMedal = false;
    {
        LapHistory history(file);
        ASSERT_TRUE(history.Available());
        EXPECT_EQ(history.TakeMessage(), "");
        history.AddLap(Lap("Ann", 1));
        history.AddLap(Lap("Bob", 1));
        history.AddLap(Lap("Ann", 2));
        history.AddLap(odd);
        // Names are matched exactly.
        history.AddLap(Lap("ann", 1));
        // A best lap is kept per player and per the two numbers after the name, here matching the
        // course and difficulty of the laps above.
        EXPECT_TRUE(history.OfferBestLap("Ann", 2, 1, 300, 4000, {1, 2, 3}));
        EXPECT_TRUE(history.OfferBestLap("Bob", 2, 1, 300, 4000, {7}));
    }
    LapHistory history(file);
    // The laps come back in the order they were added, compared field by field.
    EXPECT_EQ(history.Laps("Ann"), (std::vector<HistoryLap>{Lap("Ann", 1), Lap("Ann", 2), odd}));
    EXPECT_EQ(history.Laps("Bob"), (std::vector<HistoryLap>{Lap("Bob", 1)}));
    EXPECT_EQ(history.BestLapReplay("Ann", 2, 1), (std::vector<std::uint8_t>{1, 2, 3}));

    // Forgetting a player removes both their laps and their best laps, and leaves the other player
    // and the lowercase spelling untouched.
    history.ForgetPlayer("Ann");
    EXPECT_TRUE(history.Laps("Ann").empty());
    EXPECT_EQ(history.BestLapReplay("Ann", 2, 1), std::nullopt);
    EXPECT_EQ(history.Laps("Bob").size(), 1u);
    EXPECT_EQ(history.Laps("ann").size(), 1u);
    EXPECT_EQ(history.BestLapReplay("Bob", 2, 1), (std::vector<std::uint8_t>{7}));
    // A forgotten player starts again from nothing.
    history.AddLap(Lap("Ann", 9));
    // A temporary history reopens the file, so the lap after forgetting was written to disk.
    EXPECT_EQ(LapHistory(file).Laps("Ann"), (std::vector<HistoryLap>{Lap("Ann", 9)}));
}

TEST(LapHistoryTest, ABestLapIsReplacedOnlyByAHigherScoreOrTheSameScoreInAShorterTime)
{
    struct Case {
        int score;
        int time;
        bool kept;
    } cases[] = {
        {301, 9000, true},  {299, 100, false}, {300, 3999, true},
        {300, 4000, false}, {300, 4001, false},
    };
    const std::string file = (FreshFolder("best") / "history.db").string();
    LapHistory history(file);
    for (const Case& c : cases) {
        // Forgetting the player resets the slot, so each case starts from the same baseline.
        history.ForgetPlayer("Ann");
        ASSERT_TRUE(history.OfferBestLap("Ann", 0, 0, 300, 4000, {1}));
        // The return value tells whether the offered lap replaced the stored one.
        EXPECT_EQ(history.OfferBestLap("Ann", 0, 0, c.score, c.time, {2}), c.kept) << c.score << " " << c.time;
        // The stored replay byte shows which lap won: 2 for the new one, 1 for the baseline.
        EXPECT_EQ(history.BestLapReplay("Ann", 0, 0), (std::vector<std::uint8_t>{std::uint8_t(c.kept ? 2 : 1)}))
            << c.score << " " << c.time;
    }
    // Each course and difficulty keeps its own; an empty replay is kept as empty, not lost.
    EXPECT_TRUE(history.OfferBestLap("Ann", 0, 1, 10, 100, {}));
    EXPECT_EQ(history.BestLapReplay("Ann", 0, 1), std::vector<std::uint8_t>{});
    EXPECT_EQ(history.BestLapReplay("Ann", 1, 0), std::nullopt);
}

TEST(LapHistoryTest, ADamagedOrNewerFileIsSetAsideAndANewHistoryStarted)
{
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> spoil;
    } cases[] = {
        {"not a database", [](const fs::path& file) { WriteFile(file, std::string(3000, 'x')); }},
        {"newer schema", [](const fs::path& file) { RunSql(file, "PRAGMA user_version = 7;"); }},
        {"damaged pages",
         [](const fs::path& file) {
             std::string bytes = ReadFileBytes(file);
             // Past the header: the pages of the tables.
             for (std::size_t i = 100; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
             WriteFile(file, bytes);
         }},
    };
    for (const Case& c : cases) {
        const fs::path folder = FreshFolder("damaged");
        const fs::path file = folder / "history.db";
        // A stale set-aside file already exists, and it must be replaced by the newly spoiled one.
        WriteFile(folder / "history.db.bad", "an older one");
        {
            LapHistory first(file.string());
            // Fifty laps make the file long enough that pages lie past the header for the spoiler
            // to overwrite.
            for (int n = 1; n <= 50; ++n) first.AddLap(Lap("Ann", n));
        }
        // Removing the journal and shared-memory files leaves only the main file, so the spoiled
        // bytes are all there is to open.
        fs::remove(folder / "history.db-wal");
        fs::remove(folder / "history.db-shm");
        c.spoil(file);
        const std::string spoiled = ReadFileBytes(file);
        // An unrelated file in the same folder checks that setting the history aside touches
        // nothing else.
        WriteFile(folder / "profiles.xml", "<Profiles />");

        LapHistory history(file.string());
        ASSERT_TRUE(history.Available()) << c.what;
        const std::string told = history.TakeMessage();
        EXPECT_NE(told.find("could not be read"), std::string::npos) << c.what << ": " << told;
        EXPECT_NE(told.find(file.string() + ".bad"), std::string::npos) << c.what << ": " << told;
        // The message is handed out once, and a second take is empty.
        EXPECT_EQ(history.TakeMessage(), "") << c.what;
        EXPECT_EQ(ReadFileBytes(folder / "history.db.bad"), spoiled) << c.what;
        EXPECT_EQ(ReadFileBytes(folder / "profiles.xml"), "<Profiles />") << c.what;
        EXPECT_TRUE(history.Laps("Ann").empty()) << c.what;
        history.AddLap(Lap("Ann", 1));
        // The new history accepts laps and keeps them across reopening.
        EXPECT_EQ(LapHistory(file.string()).Laps("Ann").size(), 1u) << c.what;
    }
}

TEST(LapHistoryTest, TheJournalOfADamagedFileIsNotPlayedIntoTheNewOne)
{
    const fs::path live = FreshFolder("journal-live");
    const fs::path copy = FreshFolder("journal-copy");
    // A history still open holds its last writes in the journal beside the file (as after a
    // kill); here the last of them made it a file of a newer version.
    LapHistory open((live / "history.db").string());
    for (int n = 1; n <= 20; ++n) open.AddLap(Lap("Ann", n));
    RunSql(live / "history.db", "PRAGMA user_version = 7;");
    ASSERT_TRUE(fs::exists(live / "history.db-wal"));
    // Copying the file and its journal while they are still open gives the state a killed process
    // would leave behind.
    fs::copy_file(live / "history.db", copy / "history.db");
    fs::copy_file(live / "history.db-wal", copy / "history.db-wal");

    {
        LapHistory history((copy / "history.db").string());
        ASSERT_TRUE(history.Available());
        EXPECT_NE(history.TakeMessage(), "");
        EXPECT_TRUE(history.Laps("Ann").empty());
        history.AddLap(Lap("Bob", 1));
    }
    // Reopening gives no message and the other player's lap is there, so the old journal was not
    // replayed into the new file.
    LapHistory reopened((copy / "history.db").string());
    EXPECT_EQ(reopened.TakeMessage(), "");
    EXPECT_TRUE(reopened.Laps("Ann").empty());
    EXPECT_EQ(reopened.Laps("Bob").size(), 1u);
}

TEST(LapHistoryTest, RowsOutOfRangeAreLeftOutOfWhatIsRead)
{
    const fs::path file = FreshFolder("rows") / "history.db";
    LapHistory(file.string()).AddLap(Lap("Ann", 1));
    // Rows 2 to 6 each carry one out-of-range value: difficulty 9, lap 0, hundredths -4, cards
    // laid 99 and course -1. Row 7 is valid.
    RunSql(file,
           "INSERT INTO laps(id, at, player, course, difficulty, lap, won, score, hundredths, cards_laid,"
           " computer_left, for_medal) VALUES (2, 1, 'Ann', 1, 9, 1, 1, 10, 10, 5, 0, 1),"
           " (3, 1, 'Ann', 1, 1, 0, 1, 10, 10, 5, 0, 1), (4, 1, 'Ann', 1, 1, 1, 1, 10, -4, 5, 0, 1),"
           " (5, 1, 'Ann', 1, 1, 1, 1, 10, 10, 99, 0, 1), (6, 1, 'Ann', -1, 1, 1, 1, 10, 10, 5, 0, 1),"
           " (7, 1, 'Ann', 1, 1, 1, 1, 10, 10, 5, 0, 1);");
    LapHistory history(file.string());
    // Only the lap written through LapHistory and row 7 are read, and the second of them has
    // course 1.
    ASSERT_EQ(history.Laps("Ann").size(), 2u);
    EXPECT_EQ(history.Laps("Ann")[1].course, 1);
}

TEST(LapHistoryTest, AFolderThatCannotBeWrittenLeavesTheGameWithoutAHistoryAndOneMessage)
{
    // A small tmpfs of 256 KiB lets the test make the folder read-only and fill it.
    ScratchMount disk(ScratchDir() / "history-disk", 256 * 1024);
    if (!disk.Mounted()) GTEST_SKIP() << "mounting a tmpfs is not permitted here";
    const std::string file = (disk.Folder() / "history.db").string();
    {
        ASSERT_TRUE(disk.SetReadOnly(true));
        LapHistory history(file);
        // A read-only folder leaves the history unavailable from the start. It reports one message
        // that names the file, and sets nothing aside.
        EXPECT_FALSE(history.Available());
        const std::string told = history.TakeMessage();
        EXPECT_NE(told.find("cannot be written"), std::string::npos) << told;
        EXPECT_NE(told.find(file), std::string::npos) << told;
        history.AddLap(Lap("Ann", 1));
        // While unavailable, laps are dropped and every best-lap offer is refused.
        EXPECT_FALSE(history.OfferBestLap("Ann", 0, 0, 1, 1, {1}));
        EXPECT_TRUE(history.Laps("Ann").empty());
        EXPECT_EQ(history.TakeMessage(), "");
        EXPECT_FALSE(fs::exists(file + ".bad"));
        ASSERT_TRUE(disk.SetReadOnly(false));
    }
    // A disk that fills while the game runs: the laps written before stay, one message, no more writes.
    LapHistory history(file);
    ASSERT_TRUE(history.Available());
    history.AddLap(Lap("Ann", 1));
    ASSERT_TRUE(disk.Fill());
    // Each offer stores a 64 KiB replay. Up to 39 of them need far more than 256 KiB, so a write
    // must fail, and the loop stops as soon as one does.
    std::vector<std::uint8_t> big(64 * 1024, 5);
    for (int n = 2; n <= 40 && history.Available(); ++n) history.OfferBestLap("Ann", n, 0, n, 1, big);
    EXPECT_FALSE(history.Available());
    const std::string told = history.TakeMessage();
    EXPECT_NE(told.find("cannot be written"), std::string::npos) << told;
    history.AddLap(Lap("Ann", 2));
    // Writes after the failure add no further message.
    EXPECT_EQ(history.TakeMessage(), "");
    disk.Unfill();
    // Lap 1, written before the disk filled, survives, while lap 2 after the failure never reached
    // the file.
    EXPECT_EQ(LapHistory(file).Laps("Ann"), (std::vector<HistoryLap>{Lap("Ann", 1)}));
}

// A child writes laps 1, 2, ... and reports each on a pipe once AddLap has returned; it is
// killed at a random moment. The history must open without being set aside and hold laps 1..n
// in order, where n is the last reported lap or the one after it.
TEST(LapHistoryTest, AKillWhileWritingLosesNoLapWrittenBefore)
{
    constexpr int Kills = 20;
    const fs::path folder = FreshFolder("kill");
    const std::string file = (folder / "history.db").string();
    // The seed goes into every failure message so a failing run can be repeated.
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> killAfterMs(0, 60);
    // Laps already on disk, so each child continues the numbering from there and each round can
    // check laps 1 to held.
    int written = 0;
    int killedInTheLoop = 0;
    for (int round = 0; round < Kills; ++round) {
        int report[2];
        ASSERT_EQ(pipe(report), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child adds laps until the history becomes unavailable and writes each lap number to
        // the pipe after AddLap returns.
        if (child == 0) {
            close(report[0]);
            LapHistory history(file);
            for (int n = written + 1; history.Available(); ++n) {
                history.AddLap(Lap("Ann", n));
                // _exit skips the parent's static destructors and test framework handlers that the
                // forked child inherited. Code 3 marks a failed pipe write.
                if (write(report[1], &n, sizeof n) != sizeof n) _exit(3);
            }
            _exit(2);
        }
        close(report[1]);
        int first = 0;
        // Waiting for the first report makes sure the kill lands after the child has opened the
        // history and started writing.
        ASSERT_EQ(read(report[0], &first, sizeof first), static_cast<ssize_t>(sizeof first)) << "round " << round;
        std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        int reported = first;
        // After the child is dead, the pipe is drained to find the last lap it reported.
        for (int n = 0; read(report[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n);) reported = n;
        close(report[0]);
        // Only a kill that came after at least one more report counts as landing among the writes.
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL && reported > first) ++killedInTheLoop;

        LapHistory history(file);
        // An empty message means the file opened without being set aside.
        ASSERT_EQ(history.TakeMessage(), "") << "round " << round << ", seed " << seed;
        const std::vector<HistoryLap> laps = history.Laps("Ann");
        const int held = static_cast<int>(laps.size());
        // One extra lap is allowed for an AddLap that finished before the kill but whose report
        // was never written.
        EXPECT_TRUE(held == reported || held == reported + 1)
            << "round " << round << ": holds " << held << ", reported " << reported << ", seed " << seed;
        for (int n = 1; n <= held; ++n) ASSERT_EQ(laps[static_cast<std::size_t>(n - 1)], Lap("Ann", n)) << n;
        written = held;
    }
    // More than half of the rounds must have killed the child mid-loop, otherwise the test did not
    // exercise the case it is about.
    EXPECT_GT(killedInTheLoop, Kills / 2) << "kills that landed among the writes, seed " << seed;
}

}  // namespace
}  // namespace Vantro
