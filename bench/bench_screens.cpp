// One frame (an update and a full draw into an 800 x 600 picture) of the game's settings and
// ending screens with the real media: the options, the credits while their texts cross-fade, and
// the winner screen at its fullest, with three bursts of sparks (900) all in flight.
#include "framework/fonts/ImageFont.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "game/data/DemoSync.h"
#include "game/screens/CreditsScreen.h"
#include "game/screens/GameApp.h"
#include "game/screens/OptionsScreen.h"
#include "game/screens/WinnerScreen.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

using namespace Vantro;

constexpr int Width = GameApp::ScreenWidth;
constexpr int Height = GameApp::ScreenHeight;

// A headless application that reads the generated media of the build tree.
struct MediaApp {
    MediaApp()
    {
        std::filesystem::current_path(VANTRO_BUILD_DIR);
        app.smallFont = std::make_unique<Zest::ImageFont>(&app, "media/fonts/BabyKruffy14.txt");
        app.carsPicture = app.GetImage("media/game/Cars");
        frame.CreateBlank(Width, Height);
        app.updateCount = 1;  // never a hundredth: the winner's frames bring no burst of their own
    }

    // One update of `screen`, then its draw over the whole frame.
    void Frame(Zest::Widget& screen)
    {
        screen.Update();
        Zest::Graphics g(&frame);
        screen.Draw(&g);
    }

    GameApp app;
    Zest::MemoryImage frame;
};

void ReportFrames(benchmark::State& state)
{
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_OptionsScreen(benchmark::State& state)
{
    MediaApp media;
    OptionsScreen options(media.app);
    options.Resize(0, 0, Width, Height);
    options.SyncButtons();
    options.MouseMove(330, 420);  // the sound button shows its rollover
    for (auto _ : state) media.Frame(options);
    ReportFrames(state);
}
BENCHMARK(BM_OptionsScreen)->Unit(benchmark::kMillisecond);

void BM_CreditsScreenFading(benchmark::State& state)
{
    MediaApp media;
    CreditsScreen credits(media.app);
    credits.Resize(0, 0, Width, Height);
    for (auto _ : state) {
        // Half-way through the staff text's fade, every frame.
        credits.counter = 0;
        credits.fading = true;
        credits.alpha = 128;
        media.Frame(credits);
    }
    ReportFrames(state);
}
BENCHMARK(BM_CreditsScreenFading)->Unit(benchmark::kMillisecond);

void BM_WinnerScreenFullest(benchmark::State& state)
{
    MediaApp media;
    PassThroughSync sync;
    WinnerScreen winner(media.app, sync);
    winner.Resize(0, 0, Width, Height);
    for (int burst = 0; burst < 3; ++burst) winner.fireworks.Burst();
    const Fireworks fullest = winner.fireworks;
    for (auto _ : state) {
        winner.fireworks = fullest;
        media.Frame(winner);
    }
    state.counters["sparks"] = static_cast<double>(fullest.Sparks().Count());
    ReportFrames(state);
}
BENCHMARK(BM_WinnerScreenFullest)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
