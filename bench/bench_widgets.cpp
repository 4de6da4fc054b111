// What a moving software cursor costs per drawn frame on an 800 x 600 screen of widgets: as an
// overlay redrawn over the cached copy of the rest, as an ordinary widget with transparent
// pixels (which makes everything under it redraw), and redrawing the whole screen every frame;
// a still screen that asks to be redrawn, with the repeated pass recognised and done anyway.
// Then the stock widgets, one update and one draw per iteration on a display image in the
// 10-point system font: a 1,000-line list with its scrollbar scrolled by one line, and a
// 14-character text field typed into (cleared when full) with its cursor blinking.
#include "framework/fonts/SysFont.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/widgets/EditWidget.h"
#include "framework/widgets/ListWidget.h"
#include "framework/widgets/ScrollbarWidget.h"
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

// A still screen that marks itself dirty on every update, as the game's menus do: the pass is
// recorded, found to repeat the last one, and not done; against doing it every time, which is
// what marking everything dirty still forces.
void BM_StillScreenRepeated(benchmark::State& state)
{
    Scene scene(false);
    for (auto _ : state) {
        scene.widgets.front()->MarkDirty();
        benchmark::DoNotOptimize(scene.manager.DrawScreen());
    }
}
BENCHMARK(BM_StillScreenRepeated);

void BM_StillScreenDrawnAgain(benchmark::State& state)
{
    Scene scene(false);
    for (auto _ : state) {
        scene.manager.MarkAllDirty();
        benchmark::DoNotOptimize(scene.manager.DrawScreen());
    }
}
BENCHMARK(BM_StillScreenDrawnAgain);

// An 800 x 600 display screen with a backdrop, as a screen of the game has.
struct StockScene {
    StockScene()
    {
        std::vector<std::uint32_t> pixels(800 * 600, 0xFF306090u);
        screen.SetPixels(pixels.data(), 800, 600);
        manager.Resize(800, 600);
        manager.SetScreenImage(&screen);
        manager.AddWidget(&backdrop);
    }
    ~StockScene() { manager.RemoveWidget(&backdrop); }
    void Frame()
    {
        manager.UpdateFrame();
        benchmark::DoNotOptimize(manager.DrawScreen());
    }

    DDImage screen;
    WidgetManager manager;
    PaintWidget backdrop{Rect(0, 0, 800, 600), Color(0, 90, 40)};
    SysFont font{"SansSerif", 10};
};

void BM_ListScrolledLineByLine(benchmark::State& state)
{
    constexpr int kLines = 1000;
    StockScene scene;
    ListWidget list(1, &scene.font, nullptr);
    ScrollbarWidget bar(2, &list);
    list.scrollbar = &bar;
    scene.manager.AddWidget(&list);
    scene.manager.AddWidget(&bar);
    list.Resize(200, 150, 300, 300);
    bar.ResizeScrollbar(500, 150, 16, 300);
    for (int i = 0; i < kLines; ++i)
        list.AddLine("Player number " + std::to_string(i), false);
    list.SetSelect(3);
    scene.Frame();
    for (auto _ : state) {
        bar.SetValue(bar.AtBottom() ? 0 : bar.value + 1);
        scene.Frame();
    }
    scene.manager.RemoveWidget(&bar);
    scene.manager.RemoveWidget(&list);
}
BENCHMARK(BM_ListScrolledLineByLine);

void BM_EditFieldTyped(benchmark::State& state)
{
    constexpr int kMaxChars = 14;
    constexpr int kBackspace = 8;
    StockScene scene;
    EditWidget edit(1, nullptr);
    edit.maxChars = kMaxChars;
    edit.SetFont(&scene.font);
    scene.manager.AddWidget(&edit);
    edit.Resize(300, 280, 200, 24);
    scene.manager.SetFocus(&edit);
    scene.Frame();
    int typed = 0;
    for (auto _ : state) {
        if (static_cast<int>(edit.text.size()) == kMaxChars) {
            edit.SetText(edit.text);  // select everything; the backspace clears it
            scene.manager.KeyDown(kBackspace);
        } else {
            scene.manager.KeyChar(static_cast<unsigned char>('a' + typed++ % 26));
        }
        scene.Frame();
    }
    scene.manager.RemoveWidget(&edit);
}
BENCHMARK(BM_EditFieldTyped);

}  // namespace

BENCHMARK_MAIN();
