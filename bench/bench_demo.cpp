// Demo recording costs: records written and read per second and the bytes a minute of a race
// adds to a demo. The race is modelled on a recorded one (one card click a second, each after a
// pointer move, updates every 10 ms). A recorded race makes about 8 records a second, so the
// share of a core that recording takes is 8 over the records written per second.
#include "framework/app/DemoFile.h"
#include "framework/app/DemoStream.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using Zest::DemoStream;

constexpr int UpdatesPerSecond = 100;
constexpr int SecondsPerMinute = 60;

// One second of play: a click every second after a jump of the pointer, a few small moves.
void RecordOneSecond(DemoStream& demo, int& update, int second)
{
    const int x = 100 + (second * 97) % 600;
    const int y = 400 + (second * 53) % 200;
    update += 30;
    demo.RecordMouseMove(x, y);
    update += 5;
    demo.RecordMouseMove(x + 3, y - 2);
    demo.RecordButton(true, 1);
    update += 10;
    demo.RecordButton(false, 1);
    update += UpdatesPerSecond - 45;
}

DemoStream RecordedSeconds(int& update, int seconds)
{
    DemoStream demo(update);
    demo.mode = DemoStream::Mode::Record;
    for (int s = 0; s < seconds; ++s)
        RecordOneSecond(demo, update, s);
    return demo;
}

void BM_WriteRecords(benchmark::State& state)
{
    std::int64_t records = 0;
    for (auto _ : state) {
        int update = 0;
        DemoStream demo = RecordedSeconds(update, 600);
        records += demo.recordCount;
        benchmark::DoNotOptimize(demo.buffer.data.data());
    }
    state.counters["records_per_s"] = benchmark::Counter(static_cast<double>(records), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WriteRecords)->Unit(benchmark::kMillisecond);

void BM_ReadRecords(benchmark::State& state)
{
    int recordUpdate = 0;
    const DemoStream recorded = RecordedSeconds(recordUpdate, 600);
    std::int64_t records = 0;
    for (auto _ : state) {
        int update = 0;
        DemoStream player(update);
        player.mode = DemoStream::Mode::Play;
        player.buffer.SetData(recorded.buffer.GetData(), recorded.buffer.GetDataLen());
        for (; update <= recordUpdate; ++update)
            while (player.RecordDue()) {
                benchmark::DoNotOptimize(player.TakeInput());
                ++records;
            }
    }
    state.counters["records_per_s"] = benchmark::Counter(static_cast<double>(records), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReadRecords)->Unit(benchmark::kMillisecond);

// Bytes a minute of racing adds to a demo (the header included).
void BM_RaceMinute(benchmark::State& state)
{
    double bytes = 0;
    for (auto _ : state) {
        int update = 0;
        DemoStream demo = RecordedSeconds(update, SecondsPerMinute);
        Zest::DemoFile file;
        file.versionText = "1.0";
        file.length = update;
        file.stream = demo.buffer.data;
        bytes = static_cast<double>(file.Format().size());
    }
    state.counters["bytes_per_minute"] = bytes;
    state.counters["bytes_per_hour"] = bytes * SecondsPerMinute;
}
BENCHMARK(BM_RaceMinute)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
