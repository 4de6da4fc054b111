// Text drawing and measuring: a 40-character line in a two-layer bitmap font and in the system
// font, drawn onto an 800 x 600 display image. items_per_second counts glyphs (characters).
#include "framework/app/LoadImageFont.h"
#include "framework/fonts/ImageFont.h"
#include "framework/fonts/SysFont.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Zest;

// 40 characters, all of them in the two-layer test font.
const std::string kLine = "Test ABC est BAT sees CAB TeA BeeTs CATs";

std::unique_ptr<ImageFont> TwoLayerFont()
{
    return LoadImageFont(std::string(VANTRO_SOURCE_DIR) + "/tests/fonts/fixtures/two_layer.txt");
}

std::unique_ptr<DDImage> Screen()
{
    auto screen = std::make_unique<DDImage>();
    std::vector<std::uint32_t> pixels(800 * 600, 0xFF306090u);
    screen->SetPixels(pixels.data(), 800, 600);
    return screen;
}

void DrawLine(benchmark::State& state, Font& font, const std::string& line)
{
    auto screen = Screen();
    Graphics g(screen.get());
    int y = 20;
    for (auto _ : state) {
        font.DrawString(&g, 10, y, line, Color(255, 220, 0), g.GetClipRect());
        y = y >= 580 ? 20 : y + 1;
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(line.size()));
}

void BM_DrawLine_ImageFont(benchmark::State& state)
{
    auto font = TwoLayerFont();
    DrawLine(state, *font, kLine);
}
BENCHMARK(BM_DrawLine_ImageFont);

// The game's own font, when the media generator has made it.
void BM_DrawLine_GameFont(benchmark::State& state)
{
    const std::string path = std::string(VANTRO_BUILD_DIR) + "/media/fonts/BabyKruffy14.txt";
    if (!std::filesystem::exists(path)) {
        state.SkipWithError("media/fonts/BabyKruffy14.txt not generated");
        return;
    }
    ImageFont font(path, AppFontImageLoader(nullptr), AppFontErrorReporter(nullptr));
    DrawLine(state, font, "The quick brown fox jumps over 12 lazy do");
}
BENCHMARK(BM_DrawLine_GameFont);

void BM_DrawLine_SysFont(benchmark::State& state)
{
    SysFont font("Tahoma", 8);
    DrawLine(state, font, kLine);
}
BENCHMARK(BM_DrawLine_SysFont);

void BM_DrawLine_SysFont12(benchmark::State& state)
{
    SysFont font("SansSerif", 12);
    DrawLine(state, font, kLine);
}
BENCHMARK(BM_DrawLine_SysFont12);

void StringWidth(benchmark::State& state, Font& font)
{
    for (auto _ : state) benchmark::DoNotOptimize(font.StringWidth(kLine));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kLine.size()));
}

void BM_StringWidth_ImageFont(benchmark::State& state)
{
    auto font = TwoLayerFont();
    StringWidth(state, *font);
}
BENCHMARK(BM_StringWidth_ImageFont);

void BM_StringWidth_SysFont(benchmark::State& state)
{
    SysFont font("Tahoma", 8);
    StringWidth(state, font);
}
BENCHMARK(BM_StringWidth_SysFont);

// Scaling: a point size the layers were not drawn at makes scaled glyph images once.
void BM_PrepareScaled_ImageFont(benchmark::State& state)
{
    auto font = TwoLayerFont();
    int size = 9;
    for (auto _ : state) {
        font->SetPointSize(size);
        font->Prepare();
        size = size == 9 ? 11 : 9;
    }
}
BENCHMARK(BM_PrepareScaled_ImageFont);

}  // namespace

BENCHMARK_MAIN();
