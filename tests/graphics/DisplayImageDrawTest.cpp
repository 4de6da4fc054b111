/*
 * Checks that DDImage, the screen's image type, draws each operation pixel for pixel like
 * DisplayReference, a MemoryImage that differs only in additive fills. It also tests the line
 * helpers LinePixels and ClipLine directly. Each draw case starts from three copies of a 24 x 24
 * gradient: an untouched one to prove something changed, the reference, and the display image.
 * Both drawings get the same 6 x 4 Source picture, and any mismatch stops that case with its name
 * and coordinates.
 */
#include "framework/graphics/DDImage.h"
#include "framework/graphics/LinePixels.h"
#include "framework/graphics/MemoryImage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace Zest {
namespace {

// Side of the square background used by every test here.
constexpr int kSize = 24;

// An opaque gradient, so blends and additions show in every channel.
void PaintBackground(MemoryImage& image)
{
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            pixels.push_back(0xFF000000u | static_cast<std::uint32_t>(x * 8) << 16 | static_cast<std::uint32_t>(y * 8) << 8 | 0x40u);
    image.SetPixels(pixels.data(), kSize, kSize);
}

// 6 x 4, every pixel different; the top-left 2 x 2 is half transparent.
MemoryImage Source()
{
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            pixels.push_back((x < 2 && y < 2 ? 0x80000000u : 0xFF000000u) | static_cast<std::uint32_t>(40 * x) << 16 |
                             static_cast<std::uint32_t>(60 * y) << 8 | 0x99u);
    MemoryImage image;
    image.SetPixels(pixels.data(), 6, 4);
    return image;
}

// A named drawing run once on each target; only the blit cases use the source pointer.
struct DrawCase {
    const char* name;
    std::function<void(Image&, Image* source)> draw;
};

// What the display draws, spelt out: the in-memory arithmetic, except that a fill in additive
// mode (which a memory picture blends normally) adds colour x alpha / 255 to each channel,
// clamped at 255, and keeps alpha. Lines and polygon fills come here through FillRect.
class DisplayReference : public MemoryImage {
public:
    void FillRect(const Rect& rect, const Color& color, int drawMode) override
    {
        if (drawMode != DRAW_MODE_ADDITIVE) {
            MemoryImage::FillRect(rect, color, drawMode);
            return;
        }
        // Clipping first keeps the loops inside the pixel buffer: a rectangle partly off the image
        // adds only to the part on it, and one wholly off it adds nothing.
        const Rect r = rect.Intersection(Rect(0, 0, GetWidth(), GetHeight()));
        std::uint32_t* p = GetPixels();
        for (int y = r.y; y < r.Bottom(); ++y)
            for (int x = r.x; x < r.Right(); ++x)
                p[y * GetWidth() + x] = Added(p[y * GetWidth() + x], color);
        MarkPixelsChanged();
    }

private:
    static std::uint32_t Added(std::uint32_t pixel, const Color& c)
    {
        // The pixel keeps its own alpha; the colour's alpha only scales the amount added.
        std::uint32_t out = pixel & 0xFF000000u;
        const int channels[] = {c.red, c.green, c.blue};
        for (int i = 0; i < 3; ++i) {
            const int shift = 16 - 8 * i;
            // Integer division truncates: red 200 at alpha 128 adds 25600 / 255 = 100.
            const int sum = static_cast<int>((pixel >> shift) & 0xFF) + channels[i] * c.alpha / 255;
            out |= static_cast<std::uint32_t>(std::min(sum, 255)) << shift;
        }
        return out;
    }
};

// The screen is a display image: whatever a screen draws must come out on it exactly as the
// reference above says, and must draw something.
TEST(DisplayImageDrawTest, DisplayImageDrawsEveryOperationLikeAMemoryImage)
{
    // Four spans shared by the two polygon-fill cases, which capture them by reference.
    const Span triangle[] = {{10, 5, 1}, {11, 4, 3}, {12, 3, 5}, {13, 2, 7}};
    const DrawCase cases[] = {
        {"additive fill", [](Image& i, Image*) { i.FillRect(Rect(2, 2, 10, 6), Color(200, 50, 100, 128), DRAW_MODE_ADDITIVE); }},
        {"translucent fill", [](Image& i, Image*) { i.FillRect(Rect(2, 2, 10, 6), Color(200, 50, 100, 128), DRAW_MODE_NORMAL); }},
        {"line", [](Image& i, Image*) { i.DrawLine(1.2, 3.0, 17.6, 12.4, Color(250, 10, 10), DRAW_MODE_NORMAL); }},
        {"translucent line", [](Image& i, Image*) { i.DrawLine(20, 1, 3, 20, Color(10, 250, 10, 100), DRAW_MODE_NORMAL); }},
        {"additive line", [](Image& i, Image*) { i.DrawLine(0, 23, 23, 0, Color(90, 90, 90), DRAW_MODE_ADDITIVE); }},
        {"line leaving the image", [](Image& i, Image*) { i.DrawLine(-10, 5, 40, 9, Color::White, DRAW_MODE_NORMAL); }},
        {"line with far-off ends", [](Image& i, Image*) { i.DrawLine(-4e9, -4e9, 4e9, 4e9, Color::White, DRAW_MODE_NORMAL); }},
        {"polygon fill", [&](Image& i, Image*) { i.FillSpans(triangle, 4, Color(0, 0, 255, 160), DRAW_MODE_NORMAL); }},
        {"additive polygon fill", [&](Image& i, Image*) { i.FillSpans(triangle, 4, Color(0, 120, 0), DRAW_MODE_ADDITIVE); }},
        {"mirrored blit", [](Image& i, Image* s) { i.BlitImageMirrored(s, 3, 3, Rect(1, 0, 5, 4), Color::White, 0); }},
        {"tinted mirrored blit", [](Image& i, Image* s) { i.BlitImageMirrored(s, 20, 20, Rect(0, 0, 6, 4), Color(255, 0, 0, 200), 0); }},
        {"additive mirrored blit", [](Image& i, Image* s) { i.BlitImageMirrored(s, 3, 3, Rect(0, 0, 6, 4), Color::White, 1); }},
        {"stretched mirrored blit", [](Image& i, Image* s) {
             i.BlitImageStretchedMirrored(s, Rect(2, 4, 18, 9), Rect(0, 0, 6, 4), Rect(0, 0, 12, 24), Color::White, 0, false);
         }},
        {"fast stretched mirrored blit", [](Image& i, Image* s) {
             i.BlitImageStretchedMirrored(s, Rect(2, 4, 12, 8), Rect(0, 0, 6, 4), Rect(0, 0, 24, 24), Color::White, 0, true);
         }},
    };
    MemoryImage source = Source();
    for (const DrawCase& c : cases) {
        MemoryImage before;
        PaintBackground(before);
        DisplayReference memory;
        PaintBackground(memory);
        DDImage display;
        // All three images start from the same gradient, so any difference comes from the drawing
        // alone.
        PaintBackground(display);
        c.draw(memory, &source);
        c.draw(display, &source);
        int changed = 0;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                ASSERT_EQ(display.PixelAt(x, y), memory.PixelAt(x, y)) << c.name << " at " << x << "," << y;
                // Counts the pixels the reference changed against the untouched copy, so a case
                // that draws nothing on both images still fails.
                changed += memory.PixelAt(x, y) != before.PixelAt(x, y);
            }
        }
        EXPECT_GT(changed, 0) << c.name << " drew nothing";
        EXPECT_EQ(display.GuardWord(), MemoryImage::kGuardWord) << c.name;
    }
}

TEST(DisplayImageDrawTest, AdditiveFillAddsScaledColourAndKeepsAlpha)
{
    // One opaque pixel at 0x64 in each channel and one near-white pixel with alpha 0x40, to show
    // both the plain sum and the clamp.
    std::vector<std::uint32_t> pixels = {0xFF646464u, 0x40F0F0F0u};
    DDImage image;
    image.SetPixels(pixels.data(), 2, 1);
    image.FillRect(Rect(0, 0, 2, 1), Color(200, 50, 100, 128), DRAW_MODE_ADDITIVE);
    // 200 * 128 / 255 = 100, 50 -> 25, 100 -> 50
    EXPECT_EQ(image.PixelAt(0, 0), 0xFFC87D96u);
    EXPECT_EQ(image.PixelAt(1, 0), 0x40FFFFFFu);  // clamped at 255, alpha as it was
}

TEST(DisplayImageDrawTest, MirroredBlitSwapsLeftAndRight)
{
    MemoryImage source = Source();
    DDImage image;
    PaintBackground(image);
    // Source columns 2 to 5 and rows 1 to 3 are drawn at (3,3), so destination column x shows
    // source column 5 - x.
    image.BlitImageMirrored(&source, 3, 3, Rect(2, 1, 4, 3), Color::White, 0);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(image.PixelAt(3 + x, 3 + y), source.PixelAt(5 - x, 1 + y)) << x << "," << y;
    // A source rectangle leaving the source, or a source that is not an in-memory picture, draws nothing.
    MemoryImage untouched;
    PaintBackground(untouched);
    DDImage other;
    PaintBackground(other);
    // Starting at x 3 with width 4 ends at 7, past the source's width of 6.
    other.BlitImageMirrored(&source, 0, 0, Rect(3, 0, 4, 4), Color::White, 0);
    other.BlitImageMirrored(nullptr, 0, 0, Rect(0, 0, 4, 4), Color::White, 0);
    // Only row 0 is compared, which both calls would have drawn on starting at x 0.
    for (int x = 0; x < kSize; ++x)
        EXPECT_EQ(other.PixelAt(x, 0), untouched.PixelAt(x, 0)) << x;
}

TEST(LinePixelsTest, StepsAlongTheLongerAxisWithBothEnds)
{
    struct Case {
        double x1, y1, x2, y2;
        std::vector<LinePoint> expected;
    };
    // Each case lists every pixel from the first end to the second: a point gives one pixel, and
    // for 4 x 2 the y step comes at x 1 and x 3.
    const Case cases[] = {
        {2, 2, 2, 2, {{2, 2}}},
        {0, 0, 3, 0, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {1, 3, 1, 0, {{1, 3}, {1, 2}, {1, 1}, {1, 0}}},
        {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
        {4, 2, 0, 0, {{4, 2}, {3, 2}, {2, 1}, {1, 1}, {0, 0}}},  // the same pixels backwards
        {0.6, 0.4, 2.4, -1.6, {{1, 0}, {2, -1}, {2, -2}}},  // ends round to the nearest pixel
    };
    for (const Case& c : cases)
        EXPECT_EQ(LinePixels(c.x1, c.y1, c.x2, c.y2), c.expected) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
}

TEST(LinePixelsTest, ClipLineKeepsThePartInsideTheBox)
{
    const double nan = std::nan("");
    struct Case {
        LineEnds line;
        bool inside;
        LineEnds expected;
    };
    // The box runs from 0 to 20 on both axes, and the expected 20s show that its far edges are
    // kept. A line that misses the box, or has a NaN coordinate, gives false.
    const Case cases[] = {
        {{1, 1, 5, 3}, true, {1, 1, 5, 3}},                // wholly inside: unchanged
        {{-10, 5, 30, 5}, true, {0, 5, 20, 5}},            // through both sides
        {{5, -10, 5, 30}, true, {5, 0, 5, 20}},            // through top and bottom
        {{-10, -10, 30, 30}, true, {0, 0, 20, 20}},        // corner to corner
        {{30, 30, 10, 10}, true, {20, 20, 10, 10}},        // direction kept
        {{-5, 25, 25, -5}, true, {0, 20, 20, 0}},
        {{-5, -1, 30, -1}, false, {}},                     // passes above
        {{-5, 30, 30, 45}, false, {}},                     // passes below the corner
        {{nan, 0, 5, 5}, false, {}},
    };
    for (const Case& c : cases) {
        LineEnds line = c.line;
        ASSERT_EQ(ClipLine(line, 0, 0, 20, 20), c.inside) << c.line.x1 << "," << c.line.y1;
        // The ends are checked only when the line is kept; what a rejected line holds afterwards
        // is not checked.
        if (c.inside) {
            EXPECT_EQ(line, c.expected) << c.line.x1 << "," << c.line.y1;
        }
    }
}

}  // namespace
}  // namespace Zest
