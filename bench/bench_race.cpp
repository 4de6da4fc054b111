// How fast the race simulates headless (laps a second, the computer against a scripted player),
// and, for tuning media/levels.xml, how long the computer alone needs to empty its hand on each
// course and difficulty (the player only flips when the computer is stuck and never lays a card),
// and how many first laps a steady scripted player wins against it.
#include "game/data/LevelData.h"
#include "game/data/ProfileStore.h"
#include "game/match/GameBoard.h"
#include "game/match/Race.h"
#include "tests/match/ScriptedPlayer.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

using namespace Vantro;

constexpr int MaxLapUpdates = 100 * 60 * 30;  // half an hour of race: a lap that never ends

struct Table {
    explicit Table(const LevelData& levels, int course, int difficulty)
        : store("bench-profiles.xml"), race(Services(), nullptr, &levels), board(race)
    {
        store.difficulty = difficulty;
        race.profiles = &store;
        race.StartCourse(course);
        race.profiles = nullptr;  // no file writes at lap ends
    }

    RaceServices Services()
    {
        RaceServices services;
        services.calendarSeconds = [this] { return second++; };
        return services;
    }

    // Runs one lap from the deal to its end; returns its length in updates (MaxLapUpdates if it
    // did not end). `reaction` 0 means a player who only flips.
    int RunLap(int reaction)
    {
        race.NewLap();
        race.ResumeRace();
        Test::ScriptedPlayer player(race, board, reaction > 0 ? reaction : 1);
        for (int update = 0; update < MaxLapUpdates; ++update) {
            board.Update();
            if (race.state.lapRecorded) return update + 1;
            if (reaction > 0) {
                player.Update();
            } else if (race.leftSide.active) {
                board.MouseDown(race.leftSide.x + 5, race.leftSide.y + 5, 1);
            }
        }
        return MaxLapUpdates;
    }

    std::int64_t second = 1000;
    ProfileStore store;
    Race race;
    GameBoard board;
};

const LevelData& ShippedLevels()
{
    static LevelData levels(VANTRO_SOURCE_DIR "/media/levels.xml");
    static bool loaded = levels.Load();
    (void)loaded;
    return levels;
}

void BM_LapComputerAgainstScriptedPlayer(benchmark::State& state)
{
    Table table(ShippedLevels(), static_cast<int>(state.range(0)), 1);
    std::int64_t updates = 0;
    for (auto _ : state) updates += table.RunLap(40);
    state.SetItemsProcessed(state.iterations());
    state.counters["laps/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["updates/s"] = benchmark::Counter(static_cast<double>(updates), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LapComputerAgainstScriptedPlayer)->Arg(0)->Arg(4)->Unit(benchmark::kMicrosecond);

// Seconds of race the computer needs to empty its hand alone, averaged over `deals` deals.
void PrintComputerAloneTimes()
{
    const int deals = 40;
    const char* names[] = {"Easy", "Normal", "Hard"};
    std::printf("Computer alone, seconds to empty its hand (first lap, mean of %d deals; min - max):\n", deals);
    std::printf("%-8s %-7s %9s %8s %8s %8s %8s\n", "course", "level", "think", "move", "mean", "min", "max");
    for (int course = 0; course < LevelData::CourseCount; ++course) {
        for (int difficulty = 0; difficulty < 3; ++difficulty) {
            Table table(ShippedLevels(), course, difficulty);
            const int think = table.race.strength.thinkTime;
            const float move = table.race.strength.moveSpeed;
            double total = 0.0, low = 1e9, high = 0.0;
            for (int deal = 0; deal < deals; ++deal) {
                table.race.strength.thinkTime = think;  // every deal as a first lap
                table.race.strength.moveSpeed = move;
                const double seconds = table.RunLap(0) / 100.0;
                total += seconds;
                low = std::min(low, seconds);
                high = std::max(high, seconds);
            }
            std::printf("%-8d %-7s %9d %8.2f %8.1f %8.1f %8.1f\n", course, names[difficulty], think, move,
                        total / deals, low, high);
        }
    }
    std::fflush(stdout);
}

// Share of first laps a steady player wins: one card every 1.5 seconds, flipping when it can.
void PrintSteadyPlayerWins()
{
    const int deals = 100;
    const char* names[] = {"Easy", "Normal", "Hard"};
    std::printf("\nFirst laps won by a player laying a card every 1.5 s (%d deals each):\n", deals);
    std::printf("%-7s %6s %6s %6s %6s %6s\n", "level", "c0", "c1", "c2", "c3", "c4");
    for (int difficulty = 0; difficulty < 3; ++difficulty) {
        std::printf("%-7s", names[difficulty]);
        for (int course = 0; course < LevelData::CourseCount; ++course) {
            Table table(ShippedLevels(), course, difficulty);
            const int think = table.race.strength.thinkTime;
            const float move = table.race.strength.moveSpeed;
            int won = 0;
            for (int deal = 0; deal < deals; ++deal) {
                table.race.strength.thinkTime = think;
                table.race.strength.moveSpeed = move;
                table.RunLap(150);
                const RaceState& state = table.race.state;
                won += state.CountCards(state.playerHand) == 0 && state.CountCards(state.computerHand) > 0;
            }
            std::printf(" %5d%%", won * 100 / deals);
        }
        std::printf("\n");
    }
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    PrintComputerAloneTimes();
    PrintSteadyPlayerWins();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
