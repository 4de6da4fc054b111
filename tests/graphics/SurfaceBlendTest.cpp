/*
 * Checks the SurfaceBlend pixel routines against exact integer results on a 16-bit 565 layout and
 * a 32-bit 8-8-8 layout. A helper builds a NativeDisplay with the chosen masks. A table of fill
 * cases feeds Fill16, Fill32 or FillAdditive, and a second test feeds premultiplied source pixels
 * to BlitWhite and BlitColored. Each expected value is the whole resulting pixel, so the rounding
 * in the channel formulas is pinned down, including the 32-bit opaque fill that lands on 254
 * rather than 255.
 */
#include "framework/graphics/SurfaceBlend.h"

#include <gtest/gtest.h>

namespace Zest {
namespace {

// Any bpp other than 16 gets the 32-bit masks, so a case's bpp only chooses between these two
// layouts.
NativeDisplay Layout(int bpp)
{
    NativeDisplay d;
    if (bpp == 16)
        d.SetPixelLayout(16, 0xF800, 0x07E0, 0x001F);
    else
        d.SetPixelLayout(32, 0xFF0000, 0x00FF00, 0x0000FF);
    return d;
}

// One fill case. When additive is set, FillAdditive is called whatever the bpp; otherwise bpp
// picks Fill16 or Fill32. The expected value includes the alpha byte for 32-bit pixels.
struct SurfaceCase {
    const char* name;
    int bpp;
    std::uint32_t pixel;
    Color color;
    bool additive;
    std::uint32_t expected;
};

// Worked by hand from the channel formulas; 565 masks are 0xF800, 0x07E0, 0x001F.
TEST(SurfaceBlendTest, FillsOn16And32BitSurfaces)
{
    // Every 32-bit case starts with an alpha byte of 0xFF and expects it kept. In the last case
    // the red added is half of 100, that is 50 (0x32), so 0x10 + 0x32 = 0x42, while green 0x20 and
    // blue 0x30 stay as they were.
    const SurfaceCase cases[] = {
        {"16 opaque white", 16, 0x0000, Color(255, 255, 255, 255), false, 0xFFFF},
        {"16 opaque black", 16, 0xFFFF, Color(0, 0, 0, 255), false, 0x0000},
        {"16 opaque (128, 64, 32)", 16, 0x0000, Color(128, 64, 32, 255), false, 0x79E3},
        {"16 half black over white", 16, 0xFFFF, Color(0, 0, 0, 128), false, 0x7BEF},
        // Red kept: (0xF800 * 255 + 0xF800) >> 8 = 0xF800, so a faint black leaves white white.
        {"16 alpha 1 black over white", 16, 0xFFFF, Color(0, 0, 0, 1), false, 0xFFFF},
        // Added: (255 * 16 + 0x80) >> 8 = 16; red ((16 + 1) * 0xF800 >> 8) & 0xF800 = 0x1000.
        {"16 alpha 16 white over black", 16, 0x0000, Color(255, 255, 255, 16), false, 0x1082},
        {"32 opaque 255 becomes 254", 32, 0xFF000000, Color(255, 255, 255, 255), false, 0xFFFEFEFE},
        {"32 half red over black", 32, 0xFF000000, Color(255, 0, 0, 128), false, 0xFF7F0000},
        // Added: (255 * 1 + 0x7F) >> 8 = 1; ((1 + 1) * 0xFF0000 >> 8) & 0xFF0000 = 0x010000.
        {"32 alpha 1 white over black", 32, 0xFF000000, Color(255, 255, 255, 1), false, 0xFF010101},
        {"16 additive saturates", 16, 0x0841, Color(255, 255, 255, 255), true, 0xFFFF},
        {"32 additive red", 32, 0xFF102030, Color(100, 0, 0, 128), true, 0xFF422030},
    };
    for (const SurfaceCase& c : cases) {
        const NativeDisplay d = Layout(c.bpp);
        const std::uint32_t got = c.additive ? SurfaceBlend::FillAdditive(c.pixel, c.color, d)
                                             : (c.bpp == 16 ? SurfaceBlend::Fill16(c.pixel, c.color, d)
                                                            : SurfaceBlend::Fill32(c.pixel, c.color, d));
        // std::hex applies to got in the failure message, so a wrong pixel prints in hex next to
        // the case name.
        EXPECT_EQ(got, c.expected) << c.name << std::hex << " got " << got;
    }
}

TEST(SurfaceBlendTest, BlitsOfPremultipliedSourcePixels)
{
    const NativeDisplay d = Layout(32);
    // Source red 255 with alpha 128: premultiplied (255 * 129) >> 8 = 128.
    const std::uint32_t source = 0x80800000;
    // Over opaque blue, red becomes the premultiplied 0x80 and blue drops to 255 * (256 - 128) >>
    // 8 = 127 (0x7F).
    EXPECT_EQ(SurfaceBlend::BlitWhite(0xFF0000FF, source, 128, d), 0xFF80007Fu);
    // A source alpha of 255 replaces the destination outright.
    EXPECT_EQ(SurfaceBlend::BlitWhite(0xFF0000FF, 0xFF123456, 255, d), 0xFF123456u);
    // Alpha 0 with a zero source pixel leaves the destination unchanged.
    EXPECT_EQ(SurfaceBlend::BlitWhite(0xFF0000FF, 0x00000000, 0, d), 0xFF0000FFu);
    // Colour (255, 255, 255, 128): cc = 128, ia = 256 - 64 = 192.
    EXPECT_EQ(SurfaceBlend::BlitColored(0xFF0000FF, source, 128, Color(255, 255, 255, 128), d), 0xFF4000BFu);
    const NativeDisplay d16 = Layout(16);
    // 565: white source fully opaque copies; half black dims white to 0x7BEF's neighbour.
    EXPECT_EQ(SurfaceBlend::BlitWhite(0x0000, 0xFFFF, 255, d16), 0xFFFFu);
    // Half black over white blits to 0x7BEF, the same pixel Fill16 gives for the same colours.
    EXPECT_EQ(SurfaceBlend::BlitWhite(0xFFFF, 0x0000, 128, d16), 0x7BEFu);
}

}  // namespace
}  // namespace Zest
