/*
 * Checks SysFont against fonts installed on the test machine. Point sizes are converted to pixel
 * heights at 96 per inch, face names are mapped to particular font files, and the loaded font's
 * metrics, widths and drawn ink are compared with known values. RenderInto writes straight into a
 * caller's 32-bit pixel buffer, and the tests read those buffers back to find where the ink lies,
 * where the clip cuts it off and what colour it has. Drawing through Graphics must reach only a
 * DDImage, at the translated position with y as the baseline. OverlayText must give a
 * white-on-transparent image sized from the Tahoma font.
 */
#include "framework/fonts/OverlayText.h"
#include "framework/fonts/SysFont.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Zest {
namespace {

TEST(SysFontTest, PointsBecomePixelsAt96PerInch)
{
    // Each pair is points then pixels: points times 96/72, rounded to the nearest pixel. For
    // example 8 gives 10.67, so 11, and 10 gives 13.33, so 13. Negative sizes mirror positive
    // ones.
    const std::pair<int, int> cases[] = {{12, 16}, {8, 11}, {10, 13}, {9, 12}, {0, 0}, {-12, -16}};
    for (const auto& [points, pixels] : cases) EXPECT_EQ(SysFont::PixelHeightForPoints(points), pixels) << points;
}

TEST(SysFontTest, FaceNamesResolveToInstalledFonts)
{
    const std::pair<const char*, const char*> cases[] = {
        {"SansSerif", "DejaVuSans.ttf"},
        {"Tahoma", "DejaVuSans.ttf"},
        {"Arial", "LiberationSans-Regular.ttf"},
        {"Courier New", "LiberationMono-Regular.ttf"},
    };
    for (const auto& [face, file] : cases) {
        SysFont font(face, 10);
        ASSERT_TRUE(font.IsValid()) << face;
        // Only a substring of the path is checked, so the folder the font was found in does not
        // matter.
        EXPECT_NE(font.FilePath().find(file), std::string::npos) << face << " -> " << font.FilePath();
    }
    SysFont bold("Arial", 10, 0, true);
    EXPECT_NE(bold.FilePath().find("LiberationSans-Bold.ttf"), std::string::npos) << bold.FilePath();
}

TEST(SysFontTest, MetricsOfAKnownFont)
{
    // Liberation Sans at 16 pixels: ascender 0.905 em, descender 0.212 em, rounded up by hinting.
    SysFont font("Arial", 12);
    EXPECT_EQ(font.GetAscent(), 15);
    // The height is ascent plus descent, 15 + 4, with no extra padding or line spacing.
    EXPECT_EQ(font.GetHeight(), 19);
    EXPECT_EQ(font.GetDescent(), 4);
    EXPECT_EQ(font.GetAscentPadding(), 0);
    EXPECT_EQ(font.GetLineSpacingOffset(), 0);
    EXPECT_EQ(font.StringWidth(""), 0);
    // Liberation Mono is monospaced: every character advances the same whole number of pixels.
    SysFont mono("Courier New", 12);
    const int one = mono.StringWidth("i");
    EXPECT_GT(one, 0);
    EXPECT_EQ(mono.StringWidth("iWi.W"), 5 * one);
    EXPECT_EQ(mono.CharWidth('W'), one);
    // Widths add up across characters, so no kerning shows between these two letters.
    EXPECT_EQ(font.StringWidth("ab"), font.StringWidth("a") + font.StringWidth("b"));
}

TEST(SysFontTest, BaselineIsTheLowestInkRowAndAlphaIsIgnored)
{
    SysFont font("Arial", 12);
    const int w = 40, h = 40, baseline = 25;
    std::vector<std::uint32_t> pixels(w * h, 0);
    font.RenderInto(pixels.data(), w, h, 5, baseline, "H", Color(255, 0, 0, 0), Rect(0, 0, w, h));
    int lowest = -1, highest = h;
    std::uint32_t darkest = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (pixels[y * w + x]) {
                lowest = std::max(lowest, y);
                highest = std::min(highest, y);
                darkest = std::max(darkest, pixels[y * w + x] >> 24);
            }
    // The y passed to RenderInto is the lowest row holding ink, so the flat-bottomed H sits on it
    // and nothing of it hangs below.
    EXPECT_EQ(lowest, baseline);
    EXPECT_EQ(baseline - highest + 1, 11);  // cap height of Liberation Sans at 16 pixels
    EXPECT_EQ(darkest, 255u) << "alpha 0 in the colour must not hide the text";
    for (std::uint32_t p : pixels)
        if (p >> 24 == 255) {
            // Fully covered pixels come out as opaque pure red in ARGB order; partly covered edge
            // pixels are left out of this check.
            EXPECT_EQ(p, 0xFFFF0000u);
        }
}

TEST(SysFontTest, RenderingHonoursTheClipAndACopyDrawsTheSame)
{
    SysFont font("SansSerif", 10);
    const int w = 60, h = 20;
    std::vector<std::uint32_t> full(w * h, 0xFF000000u), clipped(w * h, 0xFF000000u), copied(w * h, 0xFF000000u);
    font.RenderInto(full.data(), w, h, 2, 14, "Test", Color::White, Rect(0, 0, w, h));
    // The clip Rect(10, 0, 10, h) covers columns 10 to 19. The loop below expects exactly those
    // columns to match the unclipped render and every other column to keep the opaque black
    // background.
    font.RenderInto(clipped.data(), w, h, 2, 14, "Test", Color::White, Rect(10, 0, 10, h));
    std::unique_ptr<Font> copy(font.Duplicate());
    static_cast<SysFont&>(*copy).RenderInto(copied.data(), w, h, 2, 14, "Test", Color::White, Rect(0, 0, w, h));
    EXPECT_EQ(copied, full);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            EXPECT_EQ(clipped[y * w + x], x >= 10 && x < 20 ? full[y * w + x] : 0xFF000000u) << x << "," << y;
}

template <class ImageType>
std::vector<std::uint32_t> DrawOnto(Font& font, const Color& color)
{
    ImageType image;
    std::vector<std::uint32_t> pixels(40 * 30, 0xFF000000u);
    image.SetPixels(pixels.data(), 40, 30);
    Graphics g(&image);
    // Translating by (3, 4) moves a string drawn at (2, 16) to (5, 20), the position the test then
    // renders at directly.
    g.Translate(3, 4);
    g.SetFont(&font);
    g.SetColor(color);
    g.DrawString("H", 2, 16);
    const std::uint32_t* p = image.GetPixels();
    return std::vector<std::uint32_t>(p, p + pixels.size());
}

TEST(SysFontTest, DrawsOnlyOntoDisplayImagesWithYAsTheBaseline)
{
    SysFont font("Arial", 12);
    // A MemoryImage comes back untouched: the string leaves no pixel on it.
    EXPECT_EQ(DrawOnto<MemoryImage>(font, Color::White), std::vector<std::uint32_t>(40 * 30, 0xFF000000u));

    const auto drawn = DrawOnto<DDImage>(font, Color(0, 255, 0, 0));
    std::vector<std::uint32_t> direct(40 * 30, 0xFF000000u);
    font.RenderInto(direct.data(), 40, 30, 2 + 3, 16 + 4, "H", Color(0, 255, 0), Rect(0, 0, 40, 30));
    EXPECT_EQ(drawn, direct);
    int lowest = -1;
    for (int i = 0; i < 40 * 30; ++i)
        if (drawn[i] != 0xFF000000u) lowest = i / 40;
    EXPECT_EQ(lowest, 20) << "the baseline, translated";
}

TEST(SysFontTest, OverlayTextIsWhiteOnTransparentAndSizedToTheText)
{
    OverlayText overlay;
    overlay.Render("FPS: 60");
    SysFont tahoma("Tahoma", 8);
    DDImage& image = overlay.GetImage();
    // The image is two pixels wider than the text, and its top-left pixel stays fully transparent.
    EXPECT_EQ(image.GetWidth(), tahoma.StringWidth("FPS: 60") + 2);
    EXPECT_EQ(image.GetHeight(), tahoma.GetHeight());
    int ink = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x) {
            const std::uint32_t p = image.PixelAt(x, y);
            if (p == 0) continue;
            ++ink;
            EXPECT_EQ(p & 0x00FFFFFFu, 0x00FFFFFFu) << x << "," << y;
        }
    EXPECT_GT(ink, 20);
    EXPECT_EQ(image.PixelAt(0, 0), 0u);
}

}  // namespace
}  // namespace Zest
