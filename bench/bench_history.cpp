// The racing history at 100 000 laps, all of one player (the worst case for the statistics page):
// reading the player's laps and computing the figures, adding one lap (a committed transaction
// that reaches the disk), and the size of the file. The history is made once in
// build/bench-scratch/history/ and reused; the limits are 50 ms, 5 ms and 20 MB.
#include "game/data/LapHistory.h"
#include "game/data/LapStatistics.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <random>

namespace {

namespace fs = std::filesystem;
using namespace Vantro;

constexpr int FixtureLaps = 100'000;
constexpr const char* Player = "Ann Longname-Racer";

fs::path HistoryFile()
{
    const fs::path folder = fs::path(VANTRO_BUILD_DIR) / "bench-scratch" / "history";
    fs::create_directories(folder);
    return folder / "history.db";
}

HistoryLap RandomLap(std::mt19937& random, std::int64_t when, int index)
{
    std::uniform_int_distribution<int> percent(0, 99);
    const bool won = percent(random) < 55;
    HistoryLap lap;
    lap.when = when;
    lap.player = Player;
    lap.course = index / 5 % 5;
    lap.difficulty = index / 25 % 3;
    lap.lapNumber = index % 5 + 1;
    lap.won = won;
    lap.score = 50 + percent(random) * 5;
    lap.timeHundredths = 2000 + percent(random) * 80;
    lap.cardsLaid = percent(random) < 3 ? 0 : 5 + percent(random) % 18;
    lap.computerCardsLeft = won ? 1 + percent(random) % 20 : 0;
    lap.forMedal = true;
    return lap;
}

// The schema comes from LapHistory itself; the rows go in with one transaction, which the
// game never does, only to make the fixture in seconds rather than minutes.
void MakeFixture(const fs::path& file)
{
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file.string() + suffix);
    { LapHistory made(file.string()); }
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO laps(at, player, course, difficulty, lap, won, score, hundredths, cards_laid,"
                       " computer_left, for_medal, id) VALUES(?,?,?,?,?,?,?,?,?,?,?,?)",
                       -1, &insert, nullptr);
    std::mt19937 random(7);
    for (int i = 0; i < FixtureLaps; ++i) {
        const HistoryLap lap = RandomLap(random, 1'600'000'000 + i * 90, i);
        const int values[] = {lap.course, lap.difficulty, lap.lapNumber, lap.won, lap.score, lap.timeHundredths,
                              lap.cardsLaid, lap.computerCardsLeft, lap.forMedal};
        sqlite3_bind_int64(insert, 1, lap.when);
        sqlite3_bind_text(insert, 2, Player, -1, SQLITE_STATIC);
        for (int v = 0; v < 9; ++v) sqlite3_bind_int(insert, v + 3, values[v]);
        sqlite3_bind_int(insert, 12, i + 1);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// The fixture, made again when missing or not of the expected size.
void EnsureFixture()
{
    const fs::path file = HistoryFile();
    if (fs::exists(file) && LapHistory(file.string()).Laps(Player).size() == FixtureLaps) return;
    MakeFixture(file);
}

std::uintmax_t BytesOnDisk()
{
    std::uintmax_t total = 0;
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::error_code error;
        const std::uintmax_t size = fs::file_size(HistoryFile().string() + suffix, error);
        if (!error) total += size;
    }
    return total;
}

void BM_FiguresOfAHundredThousandLaps(benchmark::State& state)
{
    EnsureFixture();
    const LapHistory history(HistoryFile().string());
    for (auto _ : state) {
        const LapFigures figures = ComputeFigures(history.Laps(Player));
        benchmark::DoNotOptimize(figures.byDifficulty.size());
    }
}
BENCHMARK(BM_FiguresOfAHundredThousandLaps)->Unit(benchmark::kMillisecond);

// Each added lap is taken out again afterwards (untimed) so the fixture keeps its size.
void BM_AddALapToAHundredThousand(benchmark::State& state)
{
    EnsureFixture();
    LapHistory history(HistoryFile().string());
    std::mt19937 random(11);
    HistoryLap lap = RandomLap(random, 1'700'000'000, 3);
    lap.player = "Bench Adder";
    for (auto _ : state) history.AddLap(lap);
    history.ForgetPlayer(lap.player);
}
BENCHMARK(BM_AddALapToAHundredThousand)->Unit(benchmark::kMillisecond);

struct Timing {
    double meanMs = 0;
    double worstMs = 0;
    double cpuMeanMs = 0;
};

template <typename Work>
Timing Time(int runs, Work work)
{
    Timing timing;
    for (int run = 0; run < runs; ++run) {
        const std::clock_t cpu = std::clock();
        const auto start = std::chrono::steady_clock::now();
        work();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        timing.meanMs += ms / runs;
        timing.worstMs = std::max(timing.worstMs, ms);
        timing.cpuMeanMs += static_cast<double>(std::clock() - cpu) * 1000.0 / CLOCKS_PER_SEC / runs;
    }
    return timing;
}

// The three limits, on the mean of several runs (the worst run is shown beside it: the machine
// may be shared).
bool CheckLimits()
{
    EnsureFixture();
    LapHistory history(HistoryFile().string());
    const Timing figures = Time(20, [&] { benchmark::DoNotOptimize(ComputeFigures(history.Laps(Player))); });
    std::mt19937 random(13);
    HistoryLap lap = RandomLap(random, 1'700'000'000, 4);
    lap.player = "Bench Adder";
    const Timing add = Time(100, [&] { history.AddLap(lap); });
    history.ForgetPlayer(lap.player);
    const double megabytes = static_cast<double>(BytesOnDisk()) / (1024.0 * 1024.0);
    const bool ok = figures.meanMs < 50 && add.meanMs < 5 && megabytes < 20;
    std::printf("History of %d laps of one player:\n"
                "  figures      mean %.1f ms (cpu %.1f ms), worst %.1f ms   limit 50 ms\n"
                "  a lap added  mean %.2f ms (cpu %.2f ms), worst %.2f ms   limit 5 ms\n"
                "  on disk      %.1f MB                                   limit 20 MB\n  %s\n",
                FixtureLaps, figures.meanMs, figures.cpuMeanMs, figures.worstMs, add.meanMs, add.cpuMeanMs,
                add.worstMs, megabytes, ok ? "within the limits" : "OVER A LIMIT");
    std::fflush(stdout);
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    const bool ok = CheckLimits();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return ok ? 0 : 1;
}
