#pragma once

#include <cstdint>

namespace Zest {

// The screen's pixel layout as the display device reports it. Premultiplied native pixel data
// of images is built in this layout. All fields are 0 until a display describes itself.
class NativeDisplay {
public:
    virtual ~NativeDisplay() = default;

    // Stores the masks and derives each channel's shift (lowest set bit) and bit count.
    void SetPixelLayout(int bitsPerPixel, std::uint32_t red, std::uint32_t green, std::uint32_t blue);

    int bitsPerPixel = 0;
    std::uint32_t redMask = 0;
    std::uint32_t greenMask = 0;
    std::uint32_t blueMask = 0;
    int redBits = 0;
    int greenBits = 0;
    int blueBits = 0;
    int redShift = 0;
    int greenShift = 0;
    int blueShift = 0;
};

// Index of the lowest set bit (0 for no bits).
int MaskShift(std::uint32_t mask);
// Number of set bits.
int MaskBits(std::uint32_t mask);

}  // namespace Zest
