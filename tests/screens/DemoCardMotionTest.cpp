/*
 * Checks how a demo card moves from a start point to a pile, driven only by the update count
 * passed to Step. It stays put until count 200, then moves one pixel per update straight at the
 * target. Once it has landed, it rests there, jumps back to the start at the next multiple of 400
 * and sets off again 200 updates later. A card still on its way at a boundary is not sent back.
 */
#include "game/screens/DemoCardMotion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Vantro {
namespace {

// The pile is 144 right and 102 up from the start, about 176.5 pixels away.
constexpr float StartX = 442, StartY = 339, TargetX = 586, TargetY = 237;

TEST(DemoCardMotionTest, WaitsForARoundBoundaryThenMovesOnePixelPerUpdate)
{
    DemoCardMotion card(StartX, StartY, TargetX, TargetY, 1.0f);
    // Counts 1 to 199 lie before the first boundary, so the card has not started.
    for (int count = 1; count < 200; ++count) card.Step(count);
    EXPECT_FALSE(card.moving);
    EXPECT_EQ(card.x, StartX);

    card.Step(200);
    EXPECT_TRUE(card.moving);
    // A single update covers one pixel, at the speed of 1.0 given to the constructor.
    EXPECT_NEAR(std::hypot(card.x - StartX, card.y - StartY), 1.0, 1e-4);
    const double heading = std::atan2(card.y - StartY, card.x - StartX);
    EXPECT_NEAR(heading, std::atan2(TargetY - StartY, TargetX - StartX), 1e-4) << "straight at the pile";
}

TEST(DemoCardMotionTest, LandsRestsJumpsBackAndRepeatsEveryFourHundredUpdates)
{
    DemoCardMotion card(StartX, StartY, TargetX, TargetY, 1.0f);
    int landed = -1;
    std::vector<int> starts, returns;
    for (int count = 1; count <= 1200; ++count) {
        const bool wasMoving = card.moving;
        // Taken before Step so that a jump back or a start can be told from the state after it.
        const bool wasAtTarget = card.x == TargetX && card.y == TargetY;
        card.Step(count);
        if (!wasMoving && card.moving) starts.push_back(count);
        if (wasAtTarget && card.x == StartX && card.y == StartY) returns.push_back(count);
        if (landed < 0 && card.x == TargetX && card.y == TargetY) landed = count;
        // Any update that starts on the target while moving must leave the card exactly on the
        // target.
        if (wasAtTarget && card.moving) {  // resting on the pile: it stays exactly there
            ASSERT_EQ(card.x, TargetX) << count;
            ASSERT_EQ(card.y, TargetY) << count;
        }
    }
    // 176.5 pixels to the pile; the last 10 are skipped by the snap.
    EXPECT_EQ(landed, 200 + 166);  // the 167th step, counting the one at 200
    EXPECT_EQ(starts, (std::vector<int>{200, 600, 1000}));
    EXPECT_EQ(returns, (std::vector<int>{400, 800, 1200}));
    EXPECT_FALSE(card.moving);
}

TEST(DemoCardMotionTest, ACardStillTravellingAtTheBoundaryKeepsGoing)
{
    DemoCardMotion card(0, 0, 1000, 0, 1.0f);
    card.Step(200);
    for (int count = 201; count <= 400; ++count) card.Step(count);
    EXPECT_TRUE(card.moving);
    // Steps at counts 200 through 400 are 201 one-pixel moves, and the card is still short of 1000
    // when count 400 passes.
    EXPECT_FLOAT_EQ(card.x, 201.0f);
}

}  // namespace
}  // namespace Vantro
