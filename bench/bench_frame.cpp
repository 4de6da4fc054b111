// Where the processor time of a running race goes, one second of play at a time: the update
// steps (100 a second: the race, the computer, the widgets), the draws of what changed, and the
// presentations (upload of the changed areas, copy, show), each as milliseconds of processor time
// per second of play, and their sum as a share of one core. The race is the computer against a
// steady scripted player on the game's media; frames are drawn and presented at most once per
// refresh of the display, as the main loop does. Run it under xvfb-run for a real X server;
// without one SDL's dummy video driver stands in (no presentation cost worth the name).
#include "bench/ScreenHarness.h"

#include "framework/app/PlatformBackends.h"
#include "framework/graphics/DDInterface.h"
#include "framework/platform/SdlDisplay.h"

#include <benchmark/benchmark.h>

#include <ctime>

namespace {

using Vantro::Bench::ScreenHarness;

constexpr int kUpdatesPerSecond = 100;
constexpr int kWarmUpUpdates = 1000;  // into the lap before measuring

// Processor time of the whole process (every thread), in milliseconds.
double ProcessMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct Split {
    double update = 0, draw = 0, present = 0;
    int presents = 0;
};

// One second of play: every update, and a draw (and a presentation when anything changed) on
// the updates where a refresh has passed since the last one.
void PlayOneSecond(ScreenHarness& h, Zest::DDInterface& display, Vantro::Test::ScriptedPlayer& player, Split& split)
{
    const int updatesPerFrame = (1000 / display.refreshRate + 9) / 10;
    for (int u = 0; u < kUpdatesPerSecond; ++u) {
        double t = ProcessMs();
        h.app->widgetManager->UpdateFrame();
        player.Update();
        split.update += ProcessMs() - t;
        if (u % updatesPerFrame != 0)
            continue;
        t = ProcessMs();
        const bool drew = h.app->widgetManager->DrawScreen();
        split.draw += ProcessMs() - t;
        if (!drew && !display.HasChanges())
            continue;
        t = ProcessMs();
        display.Redraw();
        split.present += ProcessMs() - t;
        ++split.presents;
    }
}

void BM_RaceSecond(benchmark::State& state)
{
    ScreenHarness harness;
    void* window = Zest::CreateTestWindow(ScreenHarness::Width, ScreenHarness::Height, true);
    if (!window) {
        state.SkipWithError("no window");
        return;
    }
    {
        Zest::DDInterface display(Zest::CreateDisplayBackend());
        if (display.Init(window, true) != Zest::DDInterface::RESULT_OK) {
            state.SkipWithError(("display: " + display.errorString).c_str());
        } else {
            Vantro::GameBoard& board = harness.Board();
            harness.RunRace(kWarmUpUpdates);
            Zest::WidgetManager& manager = *harness.app->widgetManager;
            manager.SetScreenImage(display.GetScreenImage());
            // The race board alone on screen, as during a race.
            for (Zest::Widget* widget : manager.GetWidgets())
                widget->visible = false;
            manager.AddWidget(&board);
            board.visible = true;
            manager.MarkAllDirty();
            Vantro::Test::ScriptedPlayer player(*harness.app->race, board, 40);
            Split split;
            for (auto _ : state)
                PlayOneSecond(harness, display, player, split);
            const double seconds = static_cast<double>(state.iterations());
            state.counters["update_ms_per_s"] = split.update / seconds;
            state.counters["draw_ms_per_s"] = split.draw / seconds;
            state.counters["present_ms_per_s"] = split.present / seconds;
            state.counters["presents_per_s"] = split.presents / seconds;
            state.counters["cpu_percent_of_one_core"] = (split.update + split.draw + split.present) / seconds / 10.0;
            manager.RemoveWidget(&board);
            manager.SetScreenImage(&harness.screen);
        }
        display.Close();
    }
    Zest::DestroyTestWindow(window);
}

}  // namespace

BENCHMARK(BM_RaceSecond)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->MinTime(2.0);

BENCHMARK_MAIN();
