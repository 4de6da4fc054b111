/*
 * Checks that ChangedRegion keeps a short list of changed rectangles clipped to its bounds. It
 * drops empty rectangles and ones already covered, and past a limit it merges them all into one
 * box. Also checks that DifferingPart finds the box around the pixels that differ between two
 * pictures within an area.
 */
#include "framework/graphics/ChangedRegion.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace Zest {
namespace {

TEST(ChangedRegionTest, KeepsAFewRectanglesInsideThePicture)
{
    struct Case {
        const char* name;
        std::vector<Rect> added;
        std::vector<Rect> expected;
    };
    // Clipping example: Rect(-10, 90, 30, 30) spans x -10 to 20 and y 90 to 120, which the 100 x
    // 100 bounds cut to Rect(0, 90, 20, 10). In the last case the ninth rectangle pushes the list
    // past the limit, and all of them become their bounding box, from (0, 0) to (71, 41).
    const Case cases[] = {
        {"nothing", {}, {}},
        {"clipped to the picture", {Rect(-10, 90, 30, 30)}, {Rect(0, 90, 20, 10)}},
        {"outside or empty is dropped", {Rect(100, 0, 5, 5), Rect(3, 3, 0, 4), Rect(3, 3, 4, -1)}, {}},
        {"inside a noted one is dropped", {Rect(0, 0, 50, 50), Rect(10, 10, 5, 5)}, {Rect(0, 0, 50, 50)}},
        {"covering noted ones replaces them",
         {Rect(1, 1, 2, 2), Rect(60, 60, 2, 2), Rect(5, 5, 2, 2), Rect(0, 0, 10, 10)},
         {Rect(60, 60, 2, 2), Rect(0, 0, 10, 10)}},
        {"overlapping ones are both kept", {Rect(0, 0, 10, 10), Rect(5, 5, 10, 10)},
         {Rect(0, 0, 10, 10), Rect(5, 5, 10, 10)}},
        {"past the limit they become one", {Rect(0, 0, 1, 1), Rect(10, 0, 1, 1), Rect(20, 0, 1, 1), Rect(30, 0, 1, 1),
                                            Rect(40, 0, 1, 1), Rect(50, 0, 1, 1), Rect(60, 0, 1, 1), Rect(70, 0, 1, 1),
                                            Rect(5, 40, 1, 1)},
         {Rect(0, 0, 71, 41)}},
    };
    for (const Case& c : cases) {
        ChangedRegion region;
        region.SetBounds(Rect(0, 0, 100, 100));
        // Clear is needed because setting the bounds marks the whole picture as changed.
        region.Clear();
        for (const Rect& r : c.added)
            region.Add(r);
        EXPECT_EQ(region.Areas(), c.expected) << c.name;
        EXPECT_EQ(region.Empty(), c.expected.empty()) << c.name;
    }
}

TEST(ChangedRegionTest, ANewSizeMarksEverything)
{
    ChangedRegion region;
    region.SetBounds(Rect(0, 0, 8, 6));
    EXPECT_EQ(region.Areas(), (std::vector<Rect>{Rect(0, 0, 8, 6)}));
    region.Clear();
    region.SetBounds(Rect(0, 0, 8, 6));  // the same size: nothing new
    EXPECT_TRUE(region.Empty());
    region.SetBounds(Rect(0, 0, 4, 4));
    EXPECT_EQ(region.Areas(), (std::vector<Rect>{Rect(0, 0, 4, 4)}));
}

// The part of an area where two 6 x 4 pictures differ.
TEST(ChangedRegionTest, DifferingPartIsTheBoundingBoxOfTheChangedPixelsInsideTheArea)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> changedPixels;
        Rect area, expected;
    };
    // For the diagonal, changed pixels at x 4 and 1 and y 1 and 2 give a box starting at (1, 1), 4
    // wide and 2 high. An empty Rect() means nothing differs.
    const Case cases[] = {
        {"same pixels", {}, Rect(0, 0, 6, 4), Rect()},
        {"one pixel", {{3, 2}}, Rect(0, 0, 6, 4), Rect(3, 2, 1, 1)},
        {"corners", {{0, 0}, {5, 3}}, Rect(0, 0, 6, 4), Rect(0, 0, 6, 4)},
        {"a diagonal", {{4, 1}, {1, 2}}, Rect(0, 0, 6, 4), Rect(1, 1, 4, 2)},
        {"outside the area is not seen", {{0, 0}, {4, 3}}, Rect(1, 1, 5, 3), Rect(4, 3, 1, 1)},
        {"only outside", {{0, 0}}, Rect(2, 2, 2, 2), Rect()},
    };
    for (const Case& c : cases) {
        const std::vector<std::uint32_t> before(24, 0xFF000000);
        std::vector<std::uint32_t> after = before;
        for (const auto& [x, y] : c.changedPixels)
            after[static_cast<std::size_t>(y * 6 + x)] = 0xFF000001;
        EXPECT_EQ(DifferingPart(after.data(), before.data(), 6, c.area), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace Zest
