#include "framework/app/WindowPlacement.h"

#include <gtest/gtest.h>

namespace Zest {
namespace {

TEST(WindowPlacementTest, KeepsTheWindowInsideTheWorkArea)
{
    const Rect work(0, 30, 1920, 1050);  // a panel across the top
    const WindowFrame frame{2, 24, 804, 626};
    struct Case {
        int preferredX;
        int preferredY;
        Point expected;
    };
    const Case cases[] = {
        {-1, -1, {558, 94}},            // centred horizontally, 64 below the work area's top
        {100, 200, {100, 200}},         // a remembered position inside stays
        {0, 0, {4, 34}},                // at least 4 inside the top-left
        {1900, 1000, {1111, 449}},      // ends more than 4 before the right and bottom
        {1111, 449, {1111, 449}},
        {1112, 450, {1111, 449}},
    };
    for (const Case& c : cases) {
        const Point p = ComputeWindowPosition(c.preferredX, c.preferredY, frame, work);
        EXPECT_EQ(p, c.expected) << c.preferredX << "," << c.preferredY;
        if (c.preferredX != -1) {
            EXPECT_LT(p.x + frame.outerWidth, work.Right() - 4);
            EXPECT_LT(p.y + frame.outerHeight, work.Bottom() - 4);
        }
    }
}

}  // namespace
}  // namespace Zest
