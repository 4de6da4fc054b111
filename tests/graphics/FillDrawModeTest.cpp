#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Zest {
namespace {

// A picture composed in memory is filled with the normal blend whatever the draw mode; only the
// display's fills follow it: additive adds light and keeps alpha, other modes draw nothing.
TEST(FillDrawModeTest, OnlyTheDisplayFollowsTheDrawMode)
{
    struct Case {
        bool display;
        int drawMode;
        std::uint32_t expected;
    };
    constexpr std::uint32_t Blended = 0x80FE0000u;  // alpha 128, red 255 weighted 255/256
    constexpr std::uint32_t Added = 0x00800000u;    // red 255 x 128 / 255, alpha kept at 0
    const Case cases[] = {
        {false, 0, Blended}, {false, 1, Blended}, {false, 2, Blended},
        {true, 0, Blended},  {true, 1, Added},    {true, 2, 0u},
    };
    for (const Case& c : cases) {
        std::unique_ptr<MemoryImage> picture = c.display ? std::make_unique<DDImage>() : std::make_unique<MemoryImage>();
        const std::vector<std::uint32_t> transparentBlack(4 * 3, 0u);
        picture->SetPixels(transparentBlack.data(), 4, 3);
        Graphics g(picture.get());
        g.SetDrawMode(c.drawMode);
        g.SetColor(Color(255, 0, 0, 128));
        g.FillRect(1, 1, 2, 1);
        const char* kind = c.display ? "display" : "memory";
        EXPECT_EQ(picture->PixelAt(1, 1), c.expected) << kind << " picture, draw mode " << c.drawMode;
        EXPECT_EQ(picture->PixelAt(2, 1), c.expected) << kind << " picture, draw mode " << c.drawMode;
        EXPECT_EQ(picture->PixelAt(0, 1), 0u) << kind << " picture, draw mode " << c.drawMode;
        EXPECT_EQ(picture->PixelAt(1, 0), 0u) << kind << " picture, draw mode " << c.drawMode;
    }
}

}  // namespace
}  // namespace Zest
