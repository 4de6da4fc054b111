/*
 * Tests the keyboard focus ring, which is built from stops that each give an id, a bounds callback
 * and an optional availability check. The first navigation key only shows the ring, and later keys
 * move it through the stops in order, wrapping at both ends. Return and Space press the current
 * stop and Escape reports Back. Stops whose check returns false are skipped, even when they were
 * current.
 */
#include "framework/widgets/KeyFocus.h"

#include "framework/platform/KeyCodes.h"

#include <gtest/gtest.h>

namespace Zest {
namespace {

// The stop bounds are Rect(id, 0, 5, 5), so RingBounds shows which stop holds the ring. Only stop
// 30 gets an availability check; the other stops pass nullptr and are always used.
struct KeyFocusFixture : ::testing::Test {
    // Four stops in reading order; the third can be switched off.
    void SetUp() override
    {
        std::vector<KeyFocus::Stop> stops;
        for (int id : {10, 20, 30, 40})
            stops.push_back({id, [id] { return Rect(id, 0, 5, 5); }, id == 30 ? std::function<bool()>([this] { return thirdOn; }) : nullptr});
        focus.SetStops(std::move(stops));
    }
    KeyFocus focus;
    // The check reads this flag on every call, so changing it after SetStops changes what the
    // focus sees at once.
    bool thirdOn = true;
};

TEST_F(KeyFocusFixture, TheFirstKeyShowsTheRingAndLaterOnesMoveItInReadingOrder)
{
    // Before any key the ring is hidden and its bounds are an empty Rect.
    EXPECT_FALSE(focus.Shown());
    EXPECT_EQ(focus.RingBounds(), Rect());
    // Each step presses one key, with or without Shift, and gives the outcome expected and the
    // current id afterwards.
    const struct {
        int key;
        bool shift;
        KeyFocus::Outcome outcome;
        int current;
    } steps[] = {
        {KeyDown, false, KeyFocus::Outcome::Moved, 10},   // only shows it
        {KeyTab, false, KeyFocus::Outcome::Moved, 20},
        {KeyRight, false, KeyFocus::Outcome::Moved, 30},
        {KeyDown, false, KeyFocus::Outcome::Moved, 40},
        {KeyTab, false, KeyFocus::Outcome::Moved, 10},    // wraps
        {KeyTab, true, KeyFocus::Outcome::Moved, 40},     // Shift+Tab back, wrapping
        {KeyUp, false, KeyFocus::Outcome::Moved, 30},
        {KeyLeft, false, KeyFocus::Outcome::Moved, 20},
        {'Q', false, KeyFocus::Outcome::Ignored, 20},
    };
    for (const auto& s : steps) {
        EXPECT_EQ(focus.Key(s.key, s.shift).outcome, s.outcome) << s.key;
        EXPECT_EQ(focus.CurrentId(), s.current) << s.key;
    }
    EXPECT_TRUE(focus.Shown());
    EXPECT_EQ(focus.RingBounds(), Rect(20, 0, 5, 5));
    focus.Hide();
    // After Hide the next Tab only shows the ring again. It still reports Moved, but the current
    // stop stays 20.
    EXPECT_EQ(focus.Key(KeyTab, false).outcome, KeyFocus::Outcome::Moved);
    EXPECT_EQ(focus.CurrentId(), 20) << "shown again where it was";
}

TEST_F(KeyFocusFixture, ReturnAndSpacePressTheCurrentStopAndEscapeGoesBack)
{
    // Before any move the default (first) button is pressed.
    EXPECT_EQ(focus.Key(KeyReturn, false).id, 10);
    focus.Select(40);
    const KeyFocus::Result space = focus.Key(KeySpace, false);
    EXPECT_EQ(space.outcome, KeyFocus::Outcome::Press);
    EXPECT_EQ(space.id, 40);
    EXPECT_EQ(focus.Key(KeyEscape, false).outcome, KeyFocus::Outcome::Back);
}

// Switching the check off counts at once: CurrentId already reports the next available stop, 40,
// with no key pressed.
TEST_F(KeyFocusFixture, AStopThatIsNotAvailableIsSkippedEvenWhenItWasCurrent)
{
    focus.Select(30);
    thirdOn = false;
    EXPECT_EQ(focus.CurrentId(), 40);
    // Unseen, Return presses the default only: here it is gone, so nothing.
    EXPECT_EQ(focus.Key(KeyReturn, false).outcome, KeyFocus::Outcome::Ignored);
    focus.Key(KeyTab, false);  // shows the ring where the default would have been: 40
    EXPECT_EQ(focus.RingBounds(), Rect(40, 0, 5, 5));
    EXPECT_EQ(focus.Key(KeyReturn, false).id, 40);
    // From 40, Left skips the unavailable stop 30 and lands on 20.
    EXPECT_EQ(focus.Key(KeyLeft, false).outcome, KeyFocus::Outcome::Moved);
    EXPECT_EQ(focus.CurrentId(), 20);
}

TEST(KeyFocusTest, AScreenWithNothingAvailableIgnoresEverythingButEscape)
{
    KeyFocus focus;
    EXPECT_EQ(focus.Key(KeyTab, false).outcome, KeyFocus::Outcome::Ignored);
    EXPECT_EQ(focus.Key(KeyReturn, false).outcome, KeyFocus::Outcome::Ignored);
    EXPECT_EQ(focus.Key(KeyEscape, false).outcome, KeyFocus::Outcome::Back);
    EXPECT_EQ(focus.CurrentId(), -1);
    // A single stop whose check returns false counts as nothing available, so Down is ignored and
    // the ring stays hidden.
    focus.SetStops({{1, [] { return Rect(); }, [] { return false; }}});
    EXPECT_EQ(focus.Key(KeyDown, false).outcome, KeyFocus::Outcome::Ignored);
    EXPECT_FALSE(focus.Shown());
}

}  // namespace
}  // namespace Zest
