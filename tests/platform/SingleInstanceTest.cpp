/*
 * Checks SingleInstance by name: the first Acquire takes the lock, a second object with the same
 * name is refused but can send a notice that the holder collects exactly once with TakeNotify, and
 * the lock is freed when its holder is destroyed.
 */
#include "framework/platform/SingleInstance.h"

#include <gtest/gtest.h>

namespace Zest {
namespace {

TEST(SingleInstanceTest, SecondHolderIsRefusedAndCanNotifyTheFirst)
{
    SingleInstance first("Instance Test");
    ASSERT_TRUE(first.Acquire());
    EXPECT_FALSE(first.TakeNotify());

    SingleInstance second("Instance Test");
    EXPECT_FALSE(second.Acquire());
    EXPECT_TRUE(second.NotifyRunning());
    EXPECT_TRUE(first.TakeNotify());
    EXPECT_FALSE(first.TakeNotify());

    SingleInstance other("Another Product");
    EXPECT_TRUE(other.Acquire());
}

TEST(SingleInstanceTest, LockIsFreedWhenTheHolderGoes)
{
    {
        SingleInstance first("Instance Release");
        ASSERT_TRUE(first.Acquire());
    }
    SingleInstance next("Instance Release");
    EXPECT_TRUE(next.Acquire());
    SingleInstance late("Instance Release");
    EXPECT_FALSE(late.Acquire());
    EXPECT_TRUE(late.NotifyRunning()) << "the new holder listens on a fresh socket";
    EXPECT_TRUE(next.TakeNotify());
}

}  // namespace
}  // namespace Zest
