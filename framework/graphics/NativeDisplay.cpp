/*
 * Turns the display's channel masks into per-channel shifts and widths; a red mask of 0xF800, for
 * example, gives shift 11 and 5 bits.
 */
#include "framework/graphics/NativeDisplay.h"

#include <bit>

namespace Zest {

int MaskShift(std::uint32_t mask)
{
    // std::countr_zero of 0 is 32, so an empty mask is kept at shift 0.
    return mask == 0 ? 0 : std::countr_zero(mask);
}

int MaskBits(std::uint32_t mask)
{
    return std::popcount(mask);
}

void NativeDisplay::SetPixelLayout(int bpp, std::uint32_t red, std::uint32_t green, std::uint32_t blue)
{
    bitsPerPixel = bpp;
    redMask = red;
    greenMask = green;
    blueMask = blue;
    redShift = MaskShift(red);
    greenShift = MaskShift(green);
    blueShift = MaskShift(blue);
    redBits = MaskBits(red);
    greenBits = MaskBits(green);
    blueBits = MaskBits(blue);
}

}  // namespace Zest
