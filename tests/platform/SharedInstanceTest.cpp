/*
 * Checks SharedInstance<T>::Acquire, which gives every caller the same object while any holder
 * keeps it, calls the maker again only once every holder has let go, and does not remember a null
 * result from the maker.
 */
#include "framework/platform/SharedInstance.h"

#include <gtest/gtest.h>

namespace Zest {
namespace {

struct Counted {
    explicit Counted(int& made) { ++made; }
};

TEST(SharedInstanceTest, HoldersShareOneObjectUntilTheLastLetsGo)
{
    int made = 0;
    const auto make = [&made] { return std::make_shared<Counted>(made); };
    std::shared_ptr<Counted> first = SharedInstance<Counted>::Acquire(make);
    std::shared_ptr<Counted> second = SharedInstance<Counted>::Acquire(make);
    EXPECT_EQ(first, second);
    EXPECT_EQ(made, 1);
    first.reset();
    // `second` still holds the object, so Acquire hands it back without calling the maker.
    EXPECT_EQ(SharedInstance<Counted>::Acquire(make), second);
    second.reset();
    EXPECT_TRUE(SharedInstance<Counted>::Acquire(make));
    EXPECT_EQ(made, 2);
}

// A maker that finds nothing to share is asked again next time instead of the failure sticking.
TEST(SharedInstanceTest, NothingMadeIsTriedAgain)
{
    struct Device {};
    int attempts = 0;
    bool available = false;
    const auto make = [&] {
        ++attempts;
        return available ? std::make_shared<Device>() : nullptr;
    };
    EXPECT_EQ(SharedInstance<Device>::Acquire(make), nullptr);
    available = true;
    EXPECT_TRUE(SharedInstance<Device>::Acquire(make));
    EXPECT_EQ(attempts, 2);
}

}  // namespace
}  // namespace Zest
