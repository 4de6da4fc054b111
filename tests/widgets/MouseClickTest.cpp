/*
 * Checks that DecodeClickCount turns each signed click-count constant into its button and a click
 * count of one or two.
 */
#include "framework/widgets/MouseClick.h"

#include <gtest/gtest.h>

namespace Zest {
namespace {

TEST(MouseClickTest, SignedClickCountsDecodeToButtonAndClicks)
{
    const struct {
        int clickCount;
        MouseClick expected;
    } cases[] = {
        {LEFT_CLICK, {MouseButton::Left, 1}},   {LEFT_DOUBLE_CLICK, {MouseButton::Left, 2}},
        {RIGHT_CLICK, {MouseButton::Right, 1}}, {RIGHT_DOUBLE_CLICK, {MouseButton::Right, 2}},
        {MIDDLE_CLICK, {MouseButton::Middle, 1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeClickCount(c.clickCount), c.expected) << c.clickCount;
}

}  // namespace
}  // namespace Zest
