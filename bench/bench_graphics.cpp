// Drawing kernels of in-memory images beside pixman and SDL's own blitter, on the same 800 x 600
// pictures in the same run. items_per_second is pixels per second (frames for FullFrame).
#include "framework/graphics/DDImage.h"
#include "framework/graphics/DDInterface.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/platform/SdlDisplay.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace {

using Zest::Color;
using Zest::Graphics;
using Zest::MemoryImage;
using Zest::Rect;

constexpr int kW = 800;
constexpr int kH = 600;
// Kept as a double so Items can multiply it by the iteration count without integer overflow: 800 ×
// 600 = 480,000 pixels a round.
constexpr double kPixels = double{kW} * kH;

// A sprite-like picture: runs of transparent (about 40 %) and opaque (about 50 %) pixels, with
// partly transparent pixels (about 10 %) at the edges of the opaque runs.
std::vector<std::uint32_t> SpritePixels(int w, int h, unsigned seed)
{
    // The seed fixes the picture, and the zest, pixman and SDL variants of one kernel pass the
    // same seed, so all three draw the same pixels in one run.
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> length(6, 30);
    std::vector<std::uint32_t> p(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        std::uint32_t* row = p.data() + static_cast<std::size_t>(y) * w;
        int x = 0;
        while (x < w) {
            // A drawn length of 6 to 30 becomes 4 to 24 here, so transparent runs are shorter than
            // the opaque runs that follow.
            for (int n = length(rng) * 4 / 5; n > 0 && x < w; --n)
                row[x++] = 0;
            // Edge alpha is 40 to 219 with a random colour in straight, not premultiplied, form;
            // the x < w test stops a row that ends mid-run from writing past it.
            const auto edge = [&] { if (x < w) row[x++] = (static_cast<std::uint32_t>(40 + rng() % 180) << 24) | (rng() & 0xFFFFFF); };
            edge();
            for (int n = length(rng); n > 0 && x < w; --n)
                row[x++] = 0xFF000000u | (rng() & 0xFFFFFF);
            edge();
        }
    }
    return p;
}

std::vector<std::uint32_t> Uniform(int w, int h, std::uint32_t value)
{
    return std::vector<std::uint32_t>(static_cast<std::size_t>(w) * h, value);
}

// Turns straight ARGB into the premultiplied form pixman's a8r8g8b8 uses, rounding to nearest:
// 0x80FF0000 gives (255 × 128 + 127) / 255 = 128, so 0x80800000. Opaque pixels come back
// unchanged.
std::vector<std::uint32_t> Premultiplied(std::vector<std::uint32_t> p)
{
    for (std::uint32_t& v : p) {
        const std::uint32_t a = v >> 24;
        const auto c = [&](int s) { return (((v >> s) & 0xFF) * a + 127) / 255; };
        v = (a << 24) | (c(16) << 16) | (c(8) << 8) | c(0);
    }
    return p;
}

MemoryImage Image(const std::vector<std::uint32_t>& p, int w, int h)
{
    MemoryImage image;
    image.SetPixels(p.data(), w, h);
    return image;
}

// Owns the pixels because pixman_image_create_bits draws into the caller's memory rather than its
// own; bits is declared first so it outlives the image, and the stride is w × 4 bytes.
struct Pixman {
    std::vector<std::uint32_t> bits;
    pixman_image_t* image;
    Pixman(std::vector<std::uint32_t> p, int w, int h) : bits(std::move(p))
    {
        image = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, bits.data(), w * 4);
    }
    ~Pixman() { pixman_image_unref(image); }
};

// Same pattern for SDL: a surface made from caller pixels uses them in place, and SDL_FreeSurface
// leaves them alone. ARGB8888 matches 0xAARRGGBB values, and SDL takes straight alpha, so nothing
// is premultiplied here.
struct Surface {
    std::vector<std::uint32_t> bits;
    SDL_Surface* surface;
    Surface(std::vector<std::uint32_t> p, int w, int h) : bits(std::move(p))
    {
        surface = SDL_CreateRGBSurfaceWithFormatFrom(bits.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
    }
    ~Surface() { SDL_FreeSurface(surface); }
};

void Items(benchmark::State& state, double perIteration)
{
    // Google Benchmark turns items processed into items_per_second, here pixels per second.
    state.SetItemsProcessed(static_cast<std::int64_t>(static_cast<double>(state.iterations()) * perIteration));
}

// ---- Normal blit onto an opaque destination --------------------------------------------------

void BlitOpaqueDest_zest(benchmark::State& state)
{
    MemoryImage src = Image(SpritePixels(kW, kH, 1), kW, kH);
    MemoryImage dst = Image(Uniform(kW, kH, 0xFF204060), kW, kH);
    // Blending onto an opaque destination leaves it opaque, so every round meets the same kind of
    // destination and no reset is needed.
    for (auto _ : state)
        dst.BlitImage(&src, 0, 0, Rect(0, 0, kW, kH), Color::White, 0);
    Items(state, kPixels);
}

void BlitOpaqueDest_pixman(benchmark::State& state)
{
    // The destination stays straight: with alpha 0xFF premultiplying changes nothing.
    Pixman src(Premultiplied(SpritePixels(kW, kH, 1)), kW, kH);
    Pixman dst(Uniform(kW, kH, 0xFF204060), kW, kH);
    for (auto _ : state)
        pixman_image_composite32(PIXMAN_OP_OVER, src.image, nullptr, dst.image, 0, 0, 0, 0, 0, 0, kW, kH);
    Items(state, kPixels);
}

void BlitOpaqueDest_sdl(benchmark::State& state)
{
    Surface src(SpritePixels(kW, kH, 1), kW, kH);
    Surface dst(Uniform(kW, kH, 0xFF204060), kW, kH);
    // Alpha blending is set explicitly so SDL composites per pixel, the same operation as the
    // other two variants.
    SDL_SetSurfaceBlendMode(src.surface, SDL_BLENDMODE_BLEND);
    for (auto _ : state)
        SDL_BlitSurface(src.surface, nullptr, dst.surface, nullptr);
    Items(state, kPixels);
}

// ---- Normal blit onto a translucent destination -------------------------------------------------

void BlitTranslucentDest_zest(benchmark::State& state)
{
    MemoryImage src = Image(SpritePixels(kW, kH, 2), kW, kH);
    MemoryImage dst = Image(Uniform(kW, kH, 0x80204060), kW, kH);
    for (auto _ : state) {
        // Blending raises the destination's alpha, so without this untimed reset later rounds
        // would blend onto a more and more opaque destination.
        state.PauseTiming();
        dst.SetPixels(Uniform(kW, kH, 0x80204060).data(), kW, kH);
        state.ResumeTiming();
        dst.BlitImage(&src, 0, 0, Rect(0, 0, kW, kH), Color::White, 0);
    }
    Items(state, kPixels);
}

void BlitTranslucentDest_pixman(benchmark::State& state)
{
    Pixman src(Premultiplied(SpritePixels(kW, kH, 2)), kW, kH);
    Pixman dst(Premultiplied(Uniform(kW, kH, 0x80204060)), kW, kH);
    for (auto _ : state) {
        state.PauseTiming();
        // 0x80102030 is the premultiplied 0x80204060: 0x20 × 128 / 255 rounds to 0x10, 0x40 to
        // 0x20, 0x60 to 0x30. assign at the same size keeps the buffer, so pixman's pointer stays
        // valid.
        dst.bits.assign(dst.bits.size(), 0x80102030);
        state.ResumeTiming();
        pixman_image_composite32(PIXMAN_OP_OVER, src.image, nullptr, dst.image, 0, 0, 0, 0, 0, 0, kW, kH);
    }
    Items(state, kPixels);
}

void BlitTranslucentDest_sdl(benchmark::State& state)
{
    Surface src(SpritePixels(kW, kH, 2), kW, kH);
    Surface dst(Uniform(kW, kH, 0x80204060), kW, kH);
    SDL_SetSurfaceBlendMode(src.surface, SDL_BLENDMODE_BLEND);
    for (auto _ : state) {
        state.PauseTiming();
        dst.bits.assign(dst.bits.size(), 0x80204060);
        state.ResumeTiming();
        SDL_BlitSurface(src.surface, nullptr, dst.surface, nullptr);
    }
    Items(state, kPixels);
}

// ---- Tinted blit ----------------------------------------------------------------------------

void BlitTinted_zest(benchmark::State& state)
{
    MemoryImage src = Image(SpritePixels(kW, kH, 3), kW, kH);
    MemoryImage dst = Image(Uniform(kW, kH, 0xFF204060), kW, kH);
    for (auto _ : state)
        dst.BlitImage(&src, 0, 0, Rect(0, 0, kW, kH), Color(200, 150, 100, 255), 0);
    Items(state, kPixels);
}

void BlitTinted_pixman(benchmark::State& state)
{
    Pixman src(Premultiplied(SpritePixels(kW, kH, 3)), kW, kH);
    Pixman dst(Uniform(kW, kH, 0xFF204060), kW, kH);
    // pixman colours are 16-bit, and × 257 maps 8-bit to 16-bit (200 to 0xC8C8). With component
    // alpha each source channel is scaled by its own tint channel.
    const pixman_color_t tint{200 * 257, 150 * 257, 100 * 257, 0xFFFF};
    pixman_image_t* mask = pixman_image_create_solid_fill(&tint);
    pixman_image_set_component_alpha(mask, 1);
    for (auto _ : state)
        pixman_image_composite32(PIXMAN_OP_OVER, src.image, mask, dst.image, 0, 0, 0, 0, 0, 0, kW, kH);
    pixman_image_unref(mask);
    Items(state, kPixels);
}

void BlitTinted_sdl(benchmark::State& state)
{
    Surface src(SpritePixels(kW, kH, 3), kW, kH);
    Surface dst(Uniform(kW, kH, 0xFF204060), kW, kH);
    SDL_SetSurfaceBlendMode(src.surface, SDL_BLENDMODE_BLEND);
    // The colour mod multiplies each source channel by value / 255, the same tint as the other two
    // variants.
    SDL_SetSurfaceColorMod(src.surface, 200, 150, 100);
    for (auto _ : state)
        SDL_BlitSurface(src.surface, nullptr, dst.surface, nullptr);
    Items(state, kPixels);
}

// ---- Additive blit --------------------------------------------------------------------------

void BlitAdditive_zest(benchmark::State& state)
{
    MemoryImage src = Image(SpritePixels(kW, kH, 4), kW, kH);
    // A dark destination leaves more room before added channels clip at 255.
    MemoryImage dst = Image(Uniform(kW, kH, 0xFF102030), kW, kH);
    for (auto _ : state)
        dst.BlitImage(&src, 0, 0, Rect(0, 0, kW, kH), Color::White, 1);
    Items(state, kPixels);
}

void BlitAdditive_pixman(benchmark::State& state)
{
    Pixman src(Premultiplied(SpritePixels(kW, kH, 4)), kW, kH);
    Pixman dst(Uniform(kW, kH, 0xFF102030), kW, kH);
    for (auto _ : state)
        pixman_image_composite32(PIXMAN_OP_ADD, src.image, nullptr, dst.image, 0, 0, 0, 0, 0, 0, kW, kH);
    Items(state, kPixels);
}

void BlitAdditive_sdl(benchmark::State& state)
{
    Surface src(SpritePixels(kW, kH, 4), kW, kH);
    Surface dst(Uniform(kW, kH, 0xFF102030), kW, kH);
    SDL_SetSurfaceBlendMode(src.surface, SDL_BLENDMODE_ADD);
    for (auto _ : state)
        SDL_BlitSurface(src.surface, nullptr, dst.surface, nullptr);
    Items(state, kPixels);
}

// ---- Translucent fill -----------------------------------------------------------------------

void FillAlpha_zest(benchmark::State& state)
{
    MemoryImage dst = Image(Uniform(kW, kH, 0xFF204060), kW, kH);
    for (auto _ : state)
        dst.FillRect(Rect(0, 0, kW, kH), Color(255, 0, 0, 128), 0);
    Items(state, kPixels);
}

void FillAlpha_pixman(benchmark::State& state)
{
    Pixman dst(Uniform(kW, kH, 0xFF204060), kW, kH);
    // Premultiplied 16-bit form of Color(255, 0, 0, 128): alpha 128 × 257 = 0x8080, and red 255
    // scaled by 128 / 255 is also 128, hence 0x8080.
    const pixman_color_t red{0x8080, 0, 0, 0x8080};
    const pixman_rectangle16_t rect{0, 0, kW, kH};
    for (auto _ : state)
        pixman_image_fill_rectangles(PIXMAN_OP_OVER, dst.image, &red, 1, &rect);
    Items(state, kPixels);
}

// ---- Filtered stretch, 400 x 300 to 800 x 600 -----------------------------------------------

void StretchFiltered2x_zest(benchmark::State& state)
{
    // A 400 × 300 source enlarged to the full 800 × 600; items still count destination pixels.
    MemoryImage src = Image(SpritePixels(kW / 2, kH / 2, 5), kW / 2, kH / 2);
    MemoryImage dst = Image(Uniform(kW, kH, 0xFF204060), kW, kH);
    for (auto _ : state)
        dst.BlitImageStretched(&src, Rect(0, 0, kW, kH), Rect(0, 0, kW / 2, kH / 2), Rect(0, 0, kW, kH), Color::White, 0, false);
    Items(state, kPixels);
}

void StretchFiltered2x_pixman(benchmark::State& state)
{
    Pixman src(Premultiplied(SpritePixels(kW / 2, kH / 2, 5)), kW / 2, kH / 2);
    Pixman dst(Uniform(kW, kH, 0xFF204060), kW, kH);
    pixman_transform_t t;
    // pixman's transform maps destination to source coordinates, so doubling the size is a scale
    // of 0.5: destination (800, 600) samples source (400, 300).
    pixman_transform_init_scale(&t, pixman_double_to_fixed(0.5), pixman_double_to_fixed(0.5));
    pixman_image_set_transform(src.image, &t);
    pixman_image_set_filter(src.image, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    for (auto _ : state)
        pixman_image_composite32(PIXMAN_OP_OVER, src.image, nullptr, dst.image, 0, 0, 0, 0, 0, 0, kW, kH);
    Items(state, kPixels);
}

void StretchFiltered2x_sdl(benchmark::State& state)
{
    Surface src(SpritePixels(kW / 2, kH / 2, 5), kW / 2, kH / 2);
    Surface dst(Uniform(kW, kH, 0xFF204060), kW, kH);
    SDL_SetSurfaceBlendMode(src.surface, SDL_BLENDMODE_BLEND);
    SDL_Rect to{0, 0, kW, kH};
    for (auto _ : state)
        SDL_BlitScaled(src.surface, nullptr, dst.surface, &to);
    Items(state, kPixels);
}

// ---- Rotation by 30 degrees about the centre ------------------------------------------------

void Rotate30_zest(benchmark::State& state)
{
    MemoryImage src = Image(SpritePixels(kW, kH, 6), kW, kH);
    MemoryImage dst = Image(Uniform(kW, kH, 0xFF204060), kW, kH);
    // 30 degrees is π / 6, about 0.5236 radians.
    const double angle = 30 * M_PI / 180;
    for (auto _ : state)
        dst.BlitImageRotated(&src, 0, 0, Rect(0, 0, kW, kH), Rect(0, 0, kW, kH), Color::White, 0, angle, kW / 2, kH / 2);
    Items(state, kPixels);
}

void Rotate30_pixman(benchmark::State& state)
{
    Pixman src(Premultiplied(SpritePixels(kW, kH, 6)), kW, kH);
    Pixman dst(Uniform(kW, kH, 0xFF204060), kW, kH);
    pixman_transform_t t;
    // Built as translate by minus the centre, rotate, translate back, so the centre pixel (400,
    // 300) maps to itself.
    pixman_transform_init_translate(&t, pixman_int_to_fixed(-kW / 2), pixman_int_to_fixed(-kH / 2));
    const double angle = 30 * M_PI / 180;
    pixman_transform_rotate(&t, nullptr, pixman_double_to_fixed(std::cos(angle)), pixman_double_to_fixed(std::sin(angle)));
    pixman_transform_translate(&t, nullptr, pixman_int_to_fixed(kW / 2), pixman_int_to_fixed(kH / 2));
    pixman_image_set_transform(src.image, &t);
    pixman_image_set_filter(src.image, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    for (auto _ : state)
        pixman_image_composite32(PIXMAN_OP_OVER, src.image, nullptr, dst.image, 0, 0, 0, 0, 0, 0, kW, kH);
    Items(state, kPixels);
}

// ---- A race-like frame ----------------------------------------------------------------------

// A card: opaque with rounded, partly transparent corners.
std::vector<std::uint32_t> CardPixels(int w, int h)
{
    // The whole card starts opaque; only pixels within 4 px of two edges at once are reshaped
    // below.
    std::vector<std::uint32_t> p(static_cast<std::size_t>(w) * h, 0xFFF8F4E8);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // dx and dy are the distances to the nearest left or right and top or bottom edge, so
            // one formula serves all four corners.
            const int dx = std::min(x, w - 1 - x), dy = std::min(y, h - 1 - y);
            if (dx < 4 && dy < 4) {
                // Distance from the corner's arc centre: opaque within 3.5, transparent beyond
                // 4.5, linear between. dx = dy = 0 gives 5.66, so transparent; dx = 1, dy = 2
                // gives 3.61, alpha (4.5 − 3.61) × 255 ≈ 228.
                const double d = std::hypot(4 - dx, 4 - dy);
                const std::uint32_t a = d >= 4.5 ? 0 : (d <= 3.5 ? 255 : static_cast<std::uint32_t>((4.5 - d) * 255));
                p[static_cast<std::size_t>(y * w + x)] = (a << 24) | 0xF8F4E8;
            }
        }
    return p;
}

void FullFrame_zest(benchmark::State& state)
{
    MemoryImage screen = Image(Uniform(kW, kH, 0xFF000000), kW, kH);
    MemoryImage background = Image(Uniform(kW, kH, 0xFF2A6E3A), kW, kH);
    // Forty 61 × 74 cards in four rows of ten, 75 px apart; the last column ends at x = 756 and
    // the last row at y = 474. Text strips sit below them at y = 520 and 550.
    MemoryImage card = Image(CardPixels(61, 74), 61, 74);
    MemoryImage text = Image(SpritePixels(120, 20, 7), 120, 20);
    for (auto _ : state) {
        // A new Graphics each round, so every frame starts from the same drawing state.
        Graphics g(&screen);
        g.DrawImage(&background, 0, 0);
        for (int i = 0; i < 40; ++i)
            g.DrawImage(&card, 20 + (i % 10) * 75, 40 + (i / 10) * 120);
        for (int i = 0; i < 8; ++i)
            g.DrawImage(&text, 30 + (i % 4) * 190, 520 + (i / 4) * 30);
    }
    // Items are frames here: 49 draws each, the full-screen background among them.
    state.SetItemsProcessed(state.iterations());
}

// ---- Presenting a frame: upload to the streaming texture, copy, present ---------------------

// Needs a real display (run under xvfb-run); without one the benchmark reports an error. Each
// frame uploads `area` of the picture (what the widgets drew) and shows the whole picture.
void Present(benchmark::State& state, bool accelerated, const Zest::Rect& area = Zest::Rect(0, 0, kW, kH))
{
    void* window = Zest::CreateTestWindow(kW, kH, true);
    if (!window) {
        state.SkipWithError("no window: run under xvfb-run");
        return;
    }
    {
        Zest::DDInterface display(Zest::CreatePlatformDisplay());
        display.SetIs3D(accelerated);
        // An accelerated request that did not become active is skipped, so an accelerated figure
        // never comes from the software path.
        if (display.Init(window, true) != Zest::DDInterface::RESULT_OK || display.Is3DActive() != accelerated) {
            state.SkipWithError(("display: " + display.errorString + display.d3dError).c_str());
        } else {
            // Filled once, untimed, so every upload copies set pixels.
            Graphics(display.GetScreenImage()).FillRect(0, 0, kW, kH);
            for (auto _ : state) {
                // Marked before every Redraw so each round uploads an area of the same size.
                display.MarkChanged(area);
                display.Redraw();
            }
            state.SetItemsProcessed(state.iterations());
        }
        display.Close();
    }
    Zest::DestroyTestWindow(window);
}

void Present_software(benchmark::State& state)
{
    Present(state, false);
}

void Present_accelerated(benchmark::State& state)
{
    Present(state, true);
}

// A card's worth of the picture changed (two cards moving, say).
void Present_software_card(benchmark::State& state)
{
    // 71 × 96 = 6,816 pixels, about 1.4 % of the frame.
    Present(state, false, Zest::Rect(300, 200, 71, 96));
}

void Present_accelerated_card(benchmark::State& state)
{
    Present(state, true, Zest::Rect(300, 200, 71, 96));
}

}  // namespace

// Registered first, so these run first; MeasureProcessCPUTime counts the processor time of every
// thread of the process, so work on other threads is included.
BENCHMARK(Present_software)->Name("Present/software")->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(Present_accelerated)->Name("Present/accelerated")->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(Present_software_card)->Name("Present/software/card")->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(Present_accelerated_card)->Name("Present/accelerated/card")->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
// Slash names put the zest, pixman and SDL figures of one kernel next to each other in the report.
BENCHMARK(BlitOpaqueDest_zest)->Name("BlitOpaqueDest/zest");
BENCHMARK(BlitOpaqueDest_pixman)->Name("BlitOpaqueDest/pixman");
BENCHMARK(BlitOpaqueDest_sdl)->Name("BlitOpaqueDest/sdl");
BENCHMARK(BlitTranslucentDest_zest)->Name("BlitTranslucentDest/zest");
BENCHMARK(BlitTranslucentDest_pixman)->Name("BlitTranslucentDest/pixman");
BENCHMARK(BlitTranslucentDest_sdl)->Name("BlitTranslucentDest/sdl");
BENCHMARK(BlitTinted_zest)->Name("BlitTinted/zest");
BENCHMARK(BlitTinted_pixman)->Name("BlitTinted/pixman");
BENCHMARK(BlitTinted_sdl)->Name("BlitTinted/sdl");
BENCHMARK(BlitAdditive_zest)->Name("BlitAdditive/zest");
BENCHMARK(BlitAdditive_pixman)->Name("BlitAdditive/pixman");
BENCHMARK(BlitAdditive_sdl)->Name("BlitAdditive/sdl");
BENCHMARK(FillAlpha_zest)->Name("FillAlpha/zest");
BENCHMARK(FillAlpha_pixman)->Name("FillAlpha/pixman");
BENCHMARK(StretchFiltered2x_zest)->Name("StretchFiltered2x/zest");
BENCHMARK(StretchFiltered2x_pixman)->Name("StretchFiltered2x/pixman");
BENCHMARK(StretchFiltered2x_sdl)->Name("StretchFiltered2x/sdl");
BENCHMARK(Rotate30_zest)->Name("Rotate30/zest");
BENCHMARK(Rotate30_pixman)->Name("Rotate30/pixman");
// Milliseconds, since one round draws a whole frame of 49 images.
BENCHMARK(FullFrame_zest)->Name("FullFrame/zest")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
