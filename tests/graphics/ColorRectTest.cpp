/*
 * Tests the packed form of Color and the edge rules of Rect. Packing puts alpha in the top byte,
 * then red, green and blue, and unpacking reads a zero alpha as opaque. A Rect's right and bottom
 * edges are outside it, so rectangles that only touch do not intersect.
 */
#include "framework/types/Color.h"
#include "framework/types/Rect.h"

#include <gtest/gtest.h>

namespace Zest {
namespace {

TEST(ColorTest, PacksAsArgbAndReadsAlphaZeroAsOpaque)
{
    EXPECT_EQ(Color(0x12, 0x34, 0x56, 0x78).ToPacked(), 0x78123456u);
    EXPECT_EQ(Color::FromPacked(0x78123456u), Color(0x12, 0x34, 0x56, 0x78));
    // A packed alpha byte of 0 gives an opaque colour, not a clear one, so for such values
    // unpacking and repacking does not give back the same number.
    EXPECT_EQ(Color::FromPacked(0x00123456u), Color(0x12, 0x34, 0x56, 255));
    EXPECT_EQ(Color(), Color::Black);
}

TEST(RectTest, IntersectionMayComeOutNegativeAndThenIsEmpty)
{
    const Rect a(0, 0, 10, 10);
    EXPECT_EQ(a.Intersection(Rect(5, 5, 10, 10)), Rect(5, 5, 5, 5));
    EXPECT_EQ(a.Intersection(Rect(10, 0, 5, 5)), Rect(10, 0, 0, 5));
    EXPECT_FALSE(a.Intersection(Rect(10, 0, 5, 5)).IsEmpty());
    // Starting at 12 gives a width of 10 - 12 = -2, which IsEmpty reports; the zero width of the
    // intersection above does not count as empty.
    EXPECT_TRUE(a.Intersection(Rect(12, 0, 5, 5)).IsEmpty());
}

TEST(RectTest, TouchingEdgesNeitherContainNorIntersect)
{
    const Rect a(0, 0, 10, 10);
    EXPECT_TRUE(a.Contains(0, 0));
    EXPECT_TRUE(a.Contains(9, 9));
    EXPECT_FALSE(a.Contains(10, 5));
    EXPECT_FALSE(a.Intersects(Rect(10, 0, 5, 5)));
    EXPECT_TRUE(a.Intersects(Rect(9, 9, 5, 5)));
}

}  // namespace
}  // namespace Zest
