/*
 * Checks that GameRandom gives fixed draw sequences for known seeds, including the 32-bit maximum,
 * and that Seed restarts a used generator.
 */
#include "game/match/GameRandom.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace Vantro {
namespace {

TEST(GameRandomTest, FirstDrawsForKnownSeedsFollowTheFormula)
{
    struct Case {
        std::uint32_t seed;
        std::vector<int> draws;
    } cases[] = {
        {1, {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464}},
        {0, {38, 7719, 21238, 2437, 8855}},
        {0xFFFFFFFFu, {35, 29739, 3374, 11141, 31308}},  // the state wraps at 32 bits
    };
    for (const Case& c : cases) {
        GameRandom random(c.seed);
        std::vector<int> draws;
        // Draws exactly as many values as the case expects.
        for (std::size_t i = 0; i < c.draws.size(); ++i) draws.push_back(random.Next());
        EXPECT_EQ(draws, c.draws) << c.seed;
    }
    GameRandom reseeded(99);
    reseeded.Next();
    // Reseeding after a draw drops the earlier state, so the next draw equals seed 1's first draw,
    // 41.
    reseeded.Seed(1);
    EXPECT_EQ(reseeded.Next(), 41);
}

}  // namespace
}  // namespace Vantro
