// What a moving software cursor costs per drawn frame on an 800 x 600 screen of widgets: as an
// overlay redrawn over the cached copy of the rest, as an ordinary widget with transparent
// pixels (which makes everything under it redraw), and redrawing the whole screen every frame.
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetManager.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace Zest;

class PaintWidget : public Widget {
public:
    PaintWidget(Rect rect, Color paint) : color(paint) { Resize(rect); }
    void Draw(Graphics* g) override
    {
        g->SetColor(color);
        g->FillRect(0, 0, width, height);
    }
    Color color;
};

// A backdrop, a grid of 48 card-sized panels and a 32 x 32 cursor.
struct Scene {
    explicit Scene(bool cursorIsOverlay)
    {
        screen.CreateBlank(800, 600);
        screen.FillRect(Rect(0, 0, 800, 600), Color::Black, 0);
        manager.Resize(800, 600);
        manager.SetScreenImage(&screen);
        widgets.push_back(std::make_unique<PaintWidget>(Rect(0, 0, 800, 600), Color(0, 90, 40)));
        for (int row = 0; row < 6; ++row) {
            for (int column = 0; column < 8; ++column)
                widgets.push_back(std::make_unique<PaintWidget>(Rect(20 + column * 95, 20 + row * 95, 61, 74),
                                                                Color(240, 240, 230)));
        }
        for (auto& widget : widgets)
            manager.AddWidget(widget.get());
        cursor = std::make_unique<PaintWidget>(Rect(0, 0, 32, 32), Color(255, 255, 255, 200));
        cursor->hasTransparencies = true;
        cursor->mouseVisible = false;
        cursor->SetOverlay(cursorIsOverlay);
        manager.AddWidget(cursor.get());
        manager.DrawScreen();
    }
    void MoveCursor(int step) { cursor->Move((step * 7) % 760, (step * 3) % 560); }

    MemoryImage screen;
    WidgetManager manager;
    std::vector<std::unique_ptr<PaintWidget>> widgets;
    std::unique_ptr<PaintWidget> cursor;
};

void BM_CursorAsOverlay(benchmark::State& state)
{
    Scene scene(true);
    int step = 0;
    for (auto _ : state) {
        scene.MoveCursor(++step);
        benchmark::DoNotOptimize(scene.manager.DrawScreen());
    }
}
BENCHMARK(BM_CursorAsOverlay);

void BM_CursorAsOrdinaryWidget(benchmark::State& state)
{
    Scene scene(false);
    int step = 0;
    for (auto _ : state) {
        scene.MoveCursor(++step);
        benchmark::DoNotOptimize(scene.manager.DrawScreen());
    }
}
BENCHMARK(BM_CursorAsOrdinaryWidget);

void BM_WholeScreenEveryFrame(benchmark::State& state)
{
    Scene scene(false);
    int step = 0;
    for (auto _ : state) {
        scene.MoveCursor(++step);
        scene.manager.MarkAllDirty();
        benchmark::DoNotOptimize(scene.manager.DrawScreen());
    }
}
BENCHMARK(BM_WholeScreenEveryFrame);

}  // namespace

BENCHMARK_MAIN();
