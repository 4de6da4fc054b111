#include "framework/app/MTRand.h"

#include <gtest/gtest.h>

namespace Zest {
namespace {

TEST(MTRandTest, SeedZeroIsTheDefaultSeedAndSequencesRepeat)
{
    MTRand a(0);
    MTRand b(4357);
    // The first output of MT19937 with its state filled by x -> 69069 x from 4357.
    EXPECT_EQ(a.Next(), 3510405877u);
    EXPECT_EQ(b.Next(), 3510405877u);
    EXPECT_EQ(a.Next(), b.Next());

    MTRand c(12345);
    MTRand d(12345);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(c.Next(), d.Next());
    c.SRand(12345);
    MTRand e(12345);
    EXPECT_EQ(c.Next(), e.Next());
}

TEST(MTRandTest, RangesStayInside)
{
    MTRand r(7);
    for (int i = 0; i < 1000; ++i) {
        EXPECT_LT(r.Next(6), 6u);
        const double v = r.NextDouble(2.5);
        EXPECT_GE(v, 0.0);
        EXPECT_LT(v, 2.5);
    }
    EXPECT_EQ(r.Next(0), 0u);
}

}  // namespace
}  // namespace Zest
