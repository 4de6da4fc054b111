// The tests run on libraries built with the standard library's bounds checks: an index past a
// container's end must stop the test, not read whatever lies behind the container.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace {

TEST(BoundsChecksTest, AnIndexPastAContainersEndStopsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::vector<int> values(2);
    volatile std::size_t index = values.size();
    EXPECT_DEATH((void)values[index], "__n < this->size\\(\\)");
}

}  // namespace
