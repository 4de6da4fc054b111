/*
 * Exercises MemoryImage drawing and caching: rectangle fills and outlines, plain, additive and
 * tinted blits, clipping, alpha run lengths, palette conversion, alpha flags, copies,
 * premultiplied native data, registry lifetime, and stretched and rotated blits. Images are built
 * with the Filled and FromPixels helpers and read back with PixelAt, with ARGB values in hex. Many
 * checks draw a lone pixel and a row of 5 side by side, so the one-at-a-time code and the 4-pixel
 * kernels with their tail must give the same bits. After drawing that reaches or passes an edge,
 * the tests check that GuardWord still equals kGuardWord.
 */
#include "framework/graphics/ImageRegistry.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/NativeDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <vector>

namespace Zest {
namespace {

// Builds a w by h image with every pixel set to value.
MemoryImage Filled(int w, int h, std::uint32_t value)
{
    MemoryImage image;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w * h), value);
    image.SetPixels(pixels.data(), w, h);
    return image;
}

// Pixels are row-major, so pixel (x, y) is at index y * w + x.
MemoryImage FromPixels(std::vector<std::uint32_t> pixels, int w, int h)
{
    MemoryImage image;
    image.SetPixels(pixels.data(), w, h);
    return image;
}

TEST(MemoryImageTest, FillRectBlendsOrWritesExactly)
{
    MemoryImage image = Filled(6, 1, 0);
    // Alpha 128 onto transparent pixels gives weight 255, so red comes out as 255 * 255 >> 8 = 254
    // (0xFE) and alpha as 0 + 255 * 128 / 255 = 128 (0x80); column 5 lies outside the rectangle.
    image.FillRect(Rect(0, 0, 5, 1), Color(255, 0, 0, 128), 0);  // wide enough for the 4-pixel kernels
    for (int x = 0; x < 5; ++x)
        EXPECT_EQ(image.PixelAt(x, 0), 0x80FE0000u) << x;
    EXPECT_EQ(image.PixelAt(5, 0), 0u);
    // The rectangle is clipped to columns 1 to 5 of the 6 x 1 image, and an opaque colour is
    // written exactly rather than through the blend weight.
    image.FillRect(Rect(1, 0, 10, 5), Color(1, 2, 3, 255), 1);  // clipped; draw mode ignored
    EXPECT_EQ(image.PixelAt(1, 0), 0xFF010203u);
    EXPECT_EQ(image.PixelAt(5, 0), 0xFF010203u);
    image.FillRect(Rect(1, 0, 1, 1), Color(4, 5, 6, 255), 7);  // an unknown draw mode fills as well
    EXPECT_EQ(image.PixelAt(1, 0), 0xFF040506u);
    // Clamping gives red 255, green 0, blue 128 and alpha 255, so this is an exact write as well.
    image.FillRect(Rect(0, 0, 1, 1), Color(300, -20, 128, 999), 0);  // channels out of range are clamped
    EXPECT_EQ(image.PixelAt(0, 0), 0xFFFF0080u);
    EXPECT_EQ(image.GuardWord(), MemoryImage::kGuardWord);

    // Over opaque pixels a translucent fill takes a faster kernel; it must agree with a lone pixel.
    MemoryImage opaque = Filled(6, 1, 0xFF0000FF);
    opaque.FillRect(Rect(0, 0, 5, 1), Color(255, 0, 0, 128), 0);
    // A 1-wide rectangle takes the one-pixel code and gives the reference value the row of 5 must
    // match.
    opaque.FillRect(Rect(5, 0, 1, 1), Color(255, 0, 0, 128), 0);
    for (int x = 0; x < 5; ++x)
        EXPECT_EQ(opaque.PixelAt(x, 0), opaque.PixelAt(5, 0)) << x;
}

TEST(MemoryImageTest, ClearRectAndDrawRectOutline)
{
    MemoryImage image = Filled(5, 5, 0xFF000000);
    // Rect(0, 0, 4, 4) outlines columns and rows 0 to 4 inclusive, so the outline reaches one
    // pixel past the width and height.
    image.DrawRect(Rect(0, 0, 4, 4), Color::White, 0);
    int white = 0;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            white += image.PixelAt(x, y) == 0xFFFFFFFF;
    EXPECT_EQ(white, 16);  // the border of a 5 x 5 square
    EXPECT_EQ(image.PixelAt(2, 2), 0xFF000000u);
    // Only (0, 0) of the -2..0 square lies inside the image; it becomes fully transparent, and
    // that makes HasTransparency true.
    image.ClearRect(Rect(-2, -2, 3, 3));
    EXPECT_EQ(image.PixelAt(0, 0), 0u);
    EXPECT_EQ(image.PixelAt(1, 0), 0xFFFFFFFFu);
    EXPECT_TRUE(image.HasTransparency());
}

// One destination pixel, one source pixel, the colour and draw mode passed to BlitImage, and the
// pixel expected afterwards. Mode 0 blends, mode 1 adds, and any other mode leaves the destination
// as it was.
struct BlitCase {
    const char* name;
    std::uint32_t dest, source;
    Color color;
    int drawMode;
    std::uint32_t expected;
};

// One source pixel onto one destination pixel, through BlitImage with each case's choice of path.
TEST(MemoryImageTest, BlitPicksTheCaseAndItsArithmetic)
{
    // Worked: half red onto opaque blue weighs by source alpha, giving red and blue 255 * 128 >> 8
    // = 127 (0x7F). For the translucent destination, outA = 128 + 127 * 128 / 255 = 191 and w =
    // 128 * 255 / 191 = 170, so 255 * 170 >> 8 = 169 (0xA9). Onto alpha 0, w is 255, giving 254
    // even for an opaque source. Additive with source alpha gives 100 + 200 * 128 / 256 = 200
    // (0xC8).
    const BlitCase cases[] = {
        {"opaque dest, opaque source copied", 0xFF0000FF, 0xFF123456, Color::White, 0, 0xFF123456},
        {"opaque dest, transparent skipped", 0xFF0000FF, 0x00FFFFFF, Color::White, 0, 0xFF0000FF},
        {"opaque dest, partial blended", 0xFF0000FF, 0x80FF0000, Color::White, 0, 0xFF7F007F},
        {"tinted", 0xFF000000, 0xFFFFFFFF, Color(128, 255, 0, 255), 0, 0xFF7FFD00},
        {"translucent dest", 0x80000000, 0x80FFFFFF, Color::White, 0, 0xBFA9A9A9},
        {"translucent dest, opaque source", 0x00000000, 0xFFFFFFFF, Color::White, 0, 0xFFFEFEFE},
        {"additive", 0x80646464, 0xFFC8C8C8, Color::White, 1, 0x80FFFFFF},
        {"additive with source alpha", 0xFF640000, 0x80C80000, Color::White, 1, 0xFFC80000},
        {"additive tinted", 0xFF646464, 0xFFC8C8C8, Color(255, 0, 0, 128), 1, 0xFFC86464},
        {"additive tinted with alpha", 0xFF646464, 0x80C8C8C8, Color(255, 0, 0, 128), 1, 0xFF966464},
        {"unknown draw mode", 0xFF646464, 0xFFC8C8C8, Color::White, 2, 0xFF646464},
    };
    // A lone pixel takes the one-at-a-time code; a row of 5 the 4-pixel kernels and their tail.
    for (const int wide : {1, 5}) {
        for (const BlitCase& c : cases) {
            // Each case runs twice, first from the direct-colour source and then from the same
            // source turned into a palette, and both results must match.
            MemoryImage dest = Filled(wide, 1, c.dest);
            MemoryImage source = Filled(wide, 1, c.source);
            dest.BlitImage(&source, 0, 0, Rect(0, 0, wide, 1), c.color, c.drawMode);
            // A single-colour source is well inside the 256-colour palette limit, so the
            // conversion succeeds here.
            source.ConvertToPalette();
            MemoryImage again = Filled(wide, 1, c.dest);
            again.BlitImage(&source, 0, 0, Rect(0, 0, wide, 1), c.color, c.drawMode);
            for (int x = 0; x < wide; ++x) {
                EXPECT_EQ(dest.PixelAt(x, 0), c.expected) << c.name << " at " << x << " of " << wide;
                EXPECT_EQ(again.PixelAt(x, 0), c.expected) << c.name << " at " << x << " of " << wide << " (palette source)";
            }
        }
    }
}

TEST(MemoryImageTest, OpaqueDestinationBlitFollowsRunsAcrossTheClip)
{
    // Source row: transparent, opaque, opaque, half, half, transparent; drawn from column 1 on.
    MemoryImage source = FromPixels({0x00000000, 0xFF112233, 0xFF445566, 0x80FF0000, 0x80FF0000, 0x00FFFFFF}, 6, 1);
    MemoryImage dest = Filled(6, 1, 0xFF0000FF);
    // At x = -1 the transparent source column 0 falls off the left edge, so source columns 1 to 5
    // land on destination columns 0 to 4. The opaque run is copied, the half run blends to
    // 0x7F007F, and the transparent last column is skipped.
    dest.BlitImage(&source, -1, 0, Rect(0, 0, 6, 1), Color::White, 0);
    EXPECT_EQ(dest.PixelAt(0, 0), 0xFF112233u);
    EXPECT_EQ(dest.PixelAt(1, 0), 0xFF445566u);
    EXPECT_EQ(dest.PixelAt(2, 0), 0xFF7F007Fu);
    EXPECT_EQ(dest.PixelAt(3, 0), 0xFF7F007Fu);
    EXPECT_EQ(dest.PixelAt(4, 0), 0xFF0000FFu);
    EXPECT_EQ(dest.PixelAt(5, 0), 0xFF0000FFu);  // nothing was placed there
}

TEST(MemoryImageTest, BlitClipsSourceAndDestinationAndIgnoresForeignSources)
{
    MemoryImage source = Filled(4, 4, 0xFFABCDEF);
    MemoryImage dest = Filled(3, 3, 0xFF000000);
    // The source rectangle starts 5 pixels before the source, so source pixel (0, 0) would land at
    // (2 + 5, 2 + 5), beyond the 3 x 3 destination, and nothing is drawn.
    dest.BlitImage(&source, 2, 2, Rect(-5, -5, 100, 100), Color::White, 0);
    EXPECT_EQ(dest.PixelAt(0, 0), 0xFF000000u);
    EXPECT_EQ(dest.PixelAt(2, 2), 0xFF000000u);  // the source rect starts 5 pixels outside
    // Drawn at (1, 1), the 4 x 4 source is clipped to destination columns and rows 1 to 2.
    dest.BlitImage(&source, 1, 1, Rect(0, 0, 4, 4), Color::White, 0);
    EXPECT_EQ(dest.PixelAt(2, 2), 0xFFABCDEFu);
    // An Image that is not a MemoryImage is passed over, and the destination keeps its pixel.
    Image notInMemory;
    dest.BlitImage(&notInMemory, 0, 0, Rect(0, 0, 1, 1), Color::White, 0);
    EXPECT_EQ(dest.PixelAt(0, 0), 0xFF000000u);
    EXPECT_EQ(dest.GuardWord(), MemoryImage::kGuardWord);
}

TEST(MemoryImageTest, AlphaRunLengths)
{
    // Each entry counts the pixels, itself included, left in its run of equal alpha along the row.
    // The two transparent pixels give 2, 1, the lone opaque pixel gives 1, and the three
    // half-alpha pixels give 3, 2, 1.
    MemoryImage image = FromPixels({0x00000000, 0x00000000, 0xFF000000, 0x80000000, 0x80000000, 0x80000000}, 6, 1);
    const std::uint8_t* runs = image.GetAlphaRunLengths();
    EXPECT_EQ(std::vector<int>(runs, runs + 6), (std::vector<int>{2, 1, 1, 3, 2, 1}));
    // Entries are capped at 255: pixel 45 still has 300 - 45 = 255 pixels to go and pixel 46 has
    // 254.
    MemoryImage wide = Filled(300, 1, 0xFF000000);
    EXPECT_EQ(wide.GetAlphaRunLengths()[0], 255);
    EXPECT_EQ(wide.GetAlphaRunLengths()[45], 255);
    EXPECT_EQ(wide.GetAlphaRunLengths()[46], 254);
    // In a 1-pixel-wide column every row ends after one pixel, so runs never cross rows.
    MemoryImage column = FromPixels({0, 0xFF000000, 0}, 1, 3);
    EXPECT_EQ(column.GetAlphaRunLengths()[1], 1);
}

TEST(MemoryImageTest, PaletteRoundTripAndLimit)
{
    // 256 distinct greys exactly fill a palette.
    std::vector<std::uint32_t> pixels(256);
    for (std::uint32_t i = 0; i < 256; ++i)
        pixels[i] = 0xFF000000u | (i * 0x010101u);
    MemoryImage image = FromPixels(pixels, 16, 16);
    ASSERT_TRUE(image.ConvertToPalette());
    // After conversion only the palette and indices remain. Calling GetPixels rebuilds the direct
    // colours and ends the palettized state.
    EXPECT_FALSE(image.HasPixels());
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(image.GetPalette()[image.GetPaletteIndices()[i]], pixels[static_cast<std::size_t>(i)]);
    const std::uint32_t* back = image.GetPixels();
    EXPECT_FALSE(image.IsPalettized());
    EXPECT_EQ(std::vector<std::uint32_t>(back, back + 256), pixels);
    EXPECT_EQ(image.GuardWord(), MemoryImage::kGuardWord);

    // A 257th distinct colour is one too many: ConvertToPalette returns false and leaves the
    // pixels as they were.
    pixels.push_back(0x12345678);
    MemoryImage tooMany = FromPixels(pixels, 257, 1);
    EXPECT_FALSE(tooMany.ConvertToPalette());
    EXPECT_TRUE(tooMany.HasPixels());
    EXPECT_FALSE(tooMany.IsPalettized());
    EXPECT_EQ(tooMany.PixelAt(256, 0), 0x12345678u);
}

TEST(MemoryImageTest, AlphaFlagsStaleForcedAndBlank)
{
    MemoryImage image = Filled(2, 1, 0xFF000000);
    EXPECT_FALSE(image.HasTransparency());
    EXPECT_FALSE(image.HasAlpha());
    // Writing through GetPixels is not noticed until MarkPixelsChanged, which recounts the alpha
    // flags.
    image.GetPixels()[1] = 0x80000000;
    image.MarkPixelsChanged();
    EXPECT_TRUE(image.HasAlpha());
    // Flags forced with ForceAlphaFlags stay forced across a later MarkPixelsChanged.
    image.ForceAlphaFlags(false, false);
    image.MarkPixelsChanged();
    EXPECT_FALSE(image.HasAlpha());

    // Flags forced to opaque over translucent pixels do not change what a tinted blit computes.
    MemoryImage source = Filled(5, 1, 0x80FFFFFF);
    MemoryImage forced = Filled(5, 1, 0x80000000);
    MemoryImage counted = Filled(5, 1, 0x80000000);
    // Only the forced destination lies about its translucent pixels; the counted one gives the
    // reference for the comparison.
    forced.ForceAlphaFlags(false, false);
    for (MemoryImage* dest : {&forced, &counted})
        dest->BlitImage(&source, 0, 0, Rect(0, 0, 5, 1), Color(128, 255, 0, 255), 0);
    for (int x = 0; x < 5; ++x)
        EXPECT_EQ(forced.PixelAt(x, 0), counted.PixelAt(x, 0)) << x;

    MemoryImage blank;
    // A blank image has no pixels yet but reports transparency, and GetPixels then yields zeroed
    // pixels; index 5 is the last pixel of the 3 x 2 image.
    blank.CreateBlank(3, 2);
    EXPECT_FALSE(blank.HasPixels());
    EXPECT_TRUE(blank.HasTransparency());
    EXPECT_EQ(blank.GetPixels()[5], 0u);
    EXPECT_EQ(blank.GuardWord(), MemoryImage::kGuardWord);
}

TEST(MemoryImageTest, ChangesDropCachesAndCopiesAreDeep)
{
    MemoryImage image = Filled(2, 2, 0x80FFFFFF);
    // Building the run table first means the FillRect below must throw away a cached table.
    image.GetAlphaRunLengths();
    const int count = image.GetChangeCount();
    image.FillRect(Rect(0, 0, 1, 1), Color(0, 0, 0, 255), 0);
    EXPECT_EQ(image.GetChangeCount(), count + 1);
    EXPECT_EQ(image.GetAlphaRunLengths()[0], 1);  // rebuilt: the first pixel is its own run now

    // A copy owns its own pixels, so writing to the copy leaves the original alone.
    MemoryImage copy(image);
    copy.GetPixels()[0] = 0;
    EXPECT_EQ(image.PixelAt(0, 0), 0xFF000000u);
    EXPECT_EQ(copy.GuardWord(), MemoryImage::kGuardWord);
    MemoryImage blank;
    blank.CreateBlank(2, 1);
    // Copying a blank image gives a copy that reports pixels, unlike the blank image itself.
    MemoryImage blankCopy(blank);
    EXPECT_TRUE(blankCopy.HasPixels());
    EXPECT_EQ(blankCopy.GuardWord(), MemoryImage::kGuardWord);
}

TEST(MemoryImageTest, PremultipliedNativeDataIn565AndColorRuns)
{
    NativeDisplay display;
    // 16-bit layout with 5 bits of red, 6 of green and 5 of blue.
    display.SetPixelLayout(16, 0xF800, 0x07E0, 0x001F);
    // alpha 127: m = 128, red 255 -> 127 -> top 5 bits 15; green 255 -> 127 -> 31; blue 0
    MemoryImage image = FromPixels({0x7FFFFF00, 0xFF000000, 0x00FFFFFF}, 3, 1);
    // Each native value keeps the alpha byte at the top and packs the premultiplied channels into
    // the low 16 bits.
    const std::uint32_t* native = image.GetPremultipliedNativeData(display);
    EXPECT_EQ(native[0], 0x7F000000u | (15u << 11) | (31u << 5));
    EXPECT_EQ(native[1], 0xFF000000u);
    EXPECT_EQ(native[2], 0x00000000u);  // m = 1: every channel 0
    // The expected runs take pixels 1 and 2 as one run of 2; both have zero colour bits in native
    // form, though their alpha differs.
    const std::uint8_t* runs = image.GetColorRunLengths(display);
    EXPECT_EQ(std::vector<int>(runs, runs + 3), (std::vector<int>{1, 2, 1}));
}

// Records which images are registered and which have had their display data released.
class RecordingRegistry : public ImageRegistry {
public:
    void AddImage(MemoryImage* image) override { live.insert(image); }
    void RemoveImage(MemoryImage* image) override { live.erase(image); }
    void ReleaseImageDisplayData(MemoryImage* image) override { released.insert(image); }
    std::set<MemoryImage*> live;
    std::set<MemoryImage*> released;
};

TEST(MemoryImageTest, RegistersWithTheApplicationForItsLifetime)
{
    RecordingRegistry registry;
    // Both the constructed and the copy-constructed image register with the current registry, and
    // each removes itself when it is destroyed.
    ImageRegistry::SetCurrent(&registry);
    {
        MemoryImage a;
        MemoryImage b(a);
        EXPECT_EQ(registry.live, (std::set<MemoryImage*>{&a, &b}));
        // ReleaseAll asks the registry to release display data for that image only.
        b.ReleaseAll();
        EXPECT_EQ(registry.released, (std::set<MemoryImage*>{&b}));
    }
    EXPECT_TRUE(registry.live.empty());
    // The registry lives on this test's stack, so it is uninstalled before it goes out of scope.
    ImageRegistry::SetCurrent(nullptr);
}

TEST(MemoryImageTest, FastAndFilteredStretch)
{
    MemoryImage source = FromPixels({0xFF804020, 0xFF000000, 0xFF000000, 0xFF804020}, 2, 2);
    MemoryImage dest = Filled(4, 4, 0xFF000000);
    // Arguments are source, destination rectangle, source rectangle, clip rectangle, colour, draw
    // mode and the fast flag. The fast path doubles each source pixel, so (1, 1) comes from source
    // (0, 0) and (2, 1) from source (1, 0).
    dest.BlitImageStretched(&source, Rect(0, 0, 4, 4), Rect(0, 0, 2, 2), Rect(0, 0, 4, 4), Color::White, 0, true);
    // Opaque over opaque still goes through w = 255: 0x80 -> 0x7F, 0x40 -> 0x3F, 0x20 -> 0x1F.
    EXPECT_EQ(dest.PixelAt(1, 1), 0xFF7F3F1Fu);
    EXPECT_EQ(dest.PixelAt(2, 1), 0xFF000000u);
    EXPECT_EQ(dest.PixelAt(3, 3), 0xFF7F3F1Fu);

    // A uniform picture keeps its colour at any scale; clipped to the clip rectangle.
    MemoryImage uniform = Filled(3, 3, 0xFF336699);
    MemoryImage onto = Filled(7, 5, 0);
    // The clip rectangle stops at column 5, so column 6 stays transparent. Each channel comes out
    // one lower through w = 255: 0x33 -> 0x32, 0x66 -> 0x65, 0x99 -> 0x98.
    onto.BlitImageStretched(&uniform, Rect(0, 0, 7, 5), Rect(0, 0, 3, 3), Rect(0, 0, 6, 5), Color::White, 0, false);
    EXPECT_EQ(onto.PixelAt(0, 0), 0xFF326598u);
    EXPECT_EQ(onto.PixelAt(5, 4), 0xFF326598u);
    EXPECT_EQ(onto.PixelAt(6, 0), 0u);

    // Halving a checkerboard averages each 2 x 2 block to 127, blended in as 126.
    MemoryImage checker = FromPixels({0xFFFFFFFF, 0xFF000000, 0xFF000000, 0xFFFFFFFF}, 2, 2);
    MemoryImage half = Filled(1, 1, 0);
    half.BlitImageStretched(&checker, Rect(0, 0, 1, 1), Rect(0, 0, 2, 2), Rect(0, 0, 1, 1), Color::White, 0, false);
    EXPECT_EQ(half.PixelAt(0, 0), 0xFF7E7E7Eu);

    // Fast stretch with a colour draws nothing.
    MemoryImage untouched = Filled(4, 4, 0xFF000000);
    untouched.BlitImageStretched(&source, Rect(0, 0, 4, 4), Rect(0, 0, 2, 2), Rect(0, 0, 4, 4), Color(1, 2, 3), 0, true);
    EXPECT_EQ(untouched.PixelAt(1, 1), 0xFF000000u);
}

// The filtered stretch fades by the colour's alpha (its red, green and blue never tint it).
TEST(MemoryImageTest, FilteredStretchFadesByTheColourAlpha)
{
    // The colour passed to the filtered stretch, the destination pixel under it, and the expected
    // result.
    struct Case {
        const char* name;
        Color color;
        std::uint32_t under, expected;
    };
    // At half alpha onto black, w = 128: 0x33 * 128 >> 8 = 0x19, 0x66 -> 0x33, 0x99 -> 0x4C. Onto
    // transparent the output alpha is 0x80 but w stays 255.
    const Case cases[] = {
        {"opaque white", Color::White, 0xFF000000, 0xFF326598},
        {"opaque tint is ignored", Color(10, 20, 30, 255), 0xFF000000, 0xFF326598},
        {"half onto opaque", Color(255, 255, 255, 128), 0xFF000000, 0xFF19334C},
        {"half onto transparent", Color(255, 255, 255, 128), 0x00000000, 0x80326598},
        {"gone", Color(255, 255, 255, 0), 0xFF000000, 0xFF000000},
    };
    MemoryImage uniform = Filled(3, 3, 0xFF336699);
    for (const Case& c : cases) {
        MemoryImage onto = Filled(5, 5, c.under);
        onto.BlitImageStretched(&uniform, Rect(0, 0, 5, 5), Rect(0, 0, 3, 3), Rect(0, 0, 5, 5), c.color, 0, false);
        EXPECT_EQ(onto.PixelAt(0, 0), c.expected) << c.name;
        EXPECT_EQ(onto.PixelAt(4, 4), c.expected) << c.name;
    }
}

TEST(MemoryImageTest, RotatedBlitTurnsCounterClockwiseAndStaysInside)
{
    std::vector<std::uint32_t> pixels(25, 0xFF000000);
    pixels[1 * 5 + 3] = 0xFFFF0000;  // marker right of and above the centre (2, 2)
    MemoryImage source = FromPixels(pixels, 5, 5);
    MemoryImage dest = Filled(20, 20, 0xFF0000FF);
    // The picture's top-left lands at (10, 10) and the turn is about source point (2, 2), so the
    // centre is at (12, 12). The marker at offset (+1, -1) moves to (-1, -1), and 255 * 254 >> 8 =
    // 253 (0xFD).
    dest.BlitImageRotated(&source, 10, 10, Rect(0, 0, 5, 5), Rect(0, 0, 20, 20), Color::White, 0, M_PI / 2, 2, 2);
    // A quarter turn counter-clockwise puts the marker left of and above the centre (12, 12).
    EXPECT_EQ(dest.PixelAt(11, 11), 0xFFFD0000u);  // weight 254 of the one neighbour
    EXPECT_EQ(dest.PixelAt(13, 11), 0xFF000000u);
    EXPECT_EQ(dest.PixelAt(5, 5), 0xFF0000FFu);

    // Angle 0 at whole pixels: the last column and row have no 2 x 2 neighbourhood.
    MemoryImage white = Filled(4, 4, 0xFFFFFFFF);
    MemoryImage onto = Filled(10, 10, 0xFF000000);
    // At whole-pixel positions the 4 x 4 picture covers only columns and rows 2 to 4, because an
    // interpolated pixel needs a 2 x 2 neighbourhood.
    onto.BlitImageAtFloat(&white, 2, 2, Rect(0, 0, 4, 4), Rect(0, 0, 10, 10), Color::White, 0);
    EXPECT_EQ(onto.PixelAt(2, 2), 0xFFFDFDFDu);
    EXPECT_EQ(onto.PixelAt(4, 4), 0xFFFDFDFDu);
    EXPECT_EQ(onto.PixelAt(5, 5), 0xFF000000u);
    EXPECT_EQ(onto.GuardWord(), MemoryImage::kGuardWord);

    // Every direction of stepping through the source draws the whole turned picture: 7 x 7
    // interpolated pixels, give or take its rim.
    for (double angle : {0.3, -0.3, 2.0, -2.0, M_PI, -M_PI / 2, 4.0, 5.5}) {
        MemoryImage turned = Filled(30, 30, 0xFF000000);
        MemoryImage square = Filled(8, 8, 0xFFFFFFFF);
        turned.BlitImageRotated(&square, 11, 11, Rect(0, 0, 8, 8), Rect(0, 0, 30, 30), Color::White, 0, angle, 4, 4);
        const int drawn = static_cast<int>(std::count_if(turned.GetPixels(), turned.GetPixels() + 900,
                                                         [](std::uint32_t p) { return p != 0xFF000000u; }));
        EXPECT_GE(drawn, 30) << angle;
        EXPECT_LE(drawn, 70) << angle;
    }

    // Any angle, clipped at the edges of the destination: stays within the pixels.
    for (double angle = 0; angle < 7; angle += 0.37) {
        MemoryImage small = Filled(6, 6, 0xFF000000);
        // A fractional and negative position, a clip rectangle larger than the destination, and
        // additive mode; the guard check confirms that every write stayed inside the 6 x 6 pixels.
        small.BlitImageRotated(&white, -1.5f, 3.25f, Rect(0, 0, 4, 4), Rect(-10, -10, 40, 40), Color::White, 1, angle, 2, 2);
        EXPECT_EQ(small.GuardWord(), MemoryImage::kGuardWord);
    }
}

}  // namespace
}  // namespace Zest
