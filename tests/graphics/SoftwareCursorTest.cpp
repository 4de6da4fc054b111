#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/SoftwareCursor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace Zest {
namespace {

TEST(SoftwareCursorTest, PixelBlendKeepsTheFrameOpaque)
{
    struct Case {
        std::uint32_t under, over, expected;
    };
    const Case cases[] = {
        {0xFF112233, 0x00FFFFFF, 0xFF112233},  // transparent: the frame shows through
        {0xFF112233, 0xFFAABBCC, 0xFFAABBCC},  // opaque: the cursor replaces it
        {0xFF000000, 0x80FFFFFF, 0xFF808080},  // half: rounded halfway
        {0xFFFF0000, 0x400000FF, 0xFFBF0040},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BlendCursorPixel(c.under, c.over), c.expected) << std::hex << c.under << " " << c.over;
}

// A 2 x 2 cursor at each corner and past each edge of a 4 x 3 frame: only the overlap changes.
TEST(SoftwareCursorTest, DrawingIsClippedToTheFrame)
{
    const std::uint32_t cursor[4] = {0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004};
    struct Case {
        int x, y;
        std::vector<std::uint32_t> expected;  // low byte of each frame pixel, 0 = untouched
    };
    const Case cases[] = {
        {0, 0, {1, 2, 0, 0, 3, 4, 0, 0, 0, 0, 0, 0}},
        {-1, -1, {4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {3, 2, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
        {4, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {1, -2, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        std::vector<std::uint32_t> frame(12, 0xFF000000);
        DrawCursorOver(frame.data(), 4, 3, cursor, 2, 2, c.x, c.y);
        for (std::size_t i = 0; i < frame.size(); ++i)
            EXPECT_EQ(frame[i], 0xFF000000u | c.expected[i]) << c.x << "," << c.y << " pixel " << i;
    }
}

TEST(SoftwareCursorTest, ComposeReturnsTheFrameItselfWithoutAPicture)
{
    SoftwareCursor cursor;
    const std::vector<std::uint32_t> frame(6, 0xFF000000);
    std::vector<Rect> changed;
    EXPECT_EQ(cursor.Compose(frame.data(), 3, 2, changed), frame.data());
    EXPECT_TRUE(changed.empty());
    MemoryImage image;
    image.CreateBlank(1, 1);
    image.GetPixels()[0] = 0xFFFFFFFF;
    cursor.SetImage(&image);
    cursor.SetPosition(2, 1);
    const std::uint32_t* composed = cursor.Compose(frame.data(), 3, 2, changed);
    ASSERT_NE(composed, frame.data());
    EXPECT_EQ(composed[5], 0xFFFFFFFFu);
    EXPECT_EQ(composed[4], 0xFF000000u);
    EXPECT_EQ(frame[5], 0xFF000000u);
}

// The copy under the cursor follows the frame only where it changed, and the cursor's old and
// new places are reported so that they are uploaded too.
TEST(SoftwareCursorTest, ComposeUpdatesTheCopyWhereTheFrameOrTheCursorChanged)
{
    SoftwareCursor cursor;
    MemoryImage image;
    image.CreateBlank(1, 1);
    image.GetPixels()[0] = 0xFFFFFFFF;
    cursor.SetImage(&image);
    std::vector<std::uint32_t> frame(12, 0xFF000000);  // 4 x 3
    std::vector<Rect> changed;
    cursor.Compose(frame.data(), 4, 3, changed);
    EXPECT_EQ(changed, (std::vector<Rect>{Rect(0, 0, 4, 3), Rect(0, 0, 1, 1)}));  // first: all of it

    frame[3] = 0xFF0000FF;   // (3, 0) changes and is reported
    frame[11] = 0xFF00FF00;  // (3, 2) changes but is not reported
    cursor.SetPosition(1, 1);
    changed = {Rect(3, 0, 1, 1)};
    const std::uint32_t* composed = cursor.Compose(frame.data(), 4, 3, changed);
    EXPECT_EQ(changed, (std::vector<Rect>{Rect(3, 0, 1, 1), Rect(0, 0, 1, 1), Rect(1, 1, 1, 1)}));
    EXPECT_EQ(composed[3], 0xFF0000FFu);
    EXPECT_EQ(composed[11], 0xFF000000u);
    EXPECT_EQ(composed[0], 0xFF000000u);  // the cursor's old place shows the frame again
    EXPECT_EQ(composed[5], 0xFFFFFFFFu);

    cursor.SetImage(nullptr);
    changed.clear();
    EXPECT_EQ(cursor.Compose(frame.data(), 4, 3, changed), frame.data());
    EXPECT_EQ(changed, (std::vector<Rect>{Rect(1, 1, 1, 1)}));  // where the cursor was
}

}  // namespace
}  // namespace Zest
