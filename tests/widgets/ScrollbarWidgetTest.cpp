#include "framework/widgets/ScrollbarWidget.h"

#include "framework/widgets/ScrollListener.h"
#include "tests/widgets/WidgetScreen.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Zest {
namespace {

class ValueLog : public ScrollListener {
public:
    void ScrollPosition(int, double newValue) override { values.push_back(newValue); }
    std::vector<double> values;
};

TEST(ScrollbarWidget, ThumbSizeAndPositionArithmetic)
{
    struct Case {
        int track;
        double pageSize, maxValue, value;
        int size, position;
    };
    const Case cases[] = {
        {100, 10, 10, 0, 0, 0},  // everything fits: no thumb
        {100, 20, 10, 0, 0, 0},
        {100, 10, 40, 0, 25, 0},
        {100, 10, 40, 30, 25, 75},  // at the end the thumb touches the track's end
        {100, 10, 40, 15, 25, 38},  // 75 * 15 / 30 + 0.5 rounds
        {100, 1, 1000, 0, 8, 0},  // never thinner than 8 pixels
        {100, 1, 1000, 999, 8, 92},
        {100, 5, 0, 0, 0, 0},  // no lines at all
    };
    for (const Case& c : cases) {
        const int size = ScrollbarWidget::ThumbSize(c.track, c.pageSize, c.maxValue);
        EXPECT_EQ(size, c.size) << c.pageSize << "/" << c.maxValue;
        EXPECT_EQ(ScrollbarWidget::ThumbPosition(c.track, size, c.value, c.pageSize, c.maxValue), c.position)
            << c.pageSize << "/" << c.maxValue << " at " << c.value;
    }
    // A thumb that fills the track cannot be dragged: the value stays.
    EXPECT_EQ(ScrollbarWidget::ValueForThumb(10, 8, 8, 3.0, 1, 2), 3.0);
    EXPECT_EQ(ScrollbarWidget::ValueForThumb(75, 100, 25, 0.0, 10, 40), 30.0);
}

// A vertical bar at (100, 20), 16 wide and 136 high: arrows at 20-35 and 140-155, the track
// (the scrollbar widget) 36-139, 104 pixels.
class ScrollbarWidgetTest : public ::testing::Test, public Zest::Test::WidgetScreen {
protected:
    ScrollbarWidgetTest()
    {
        manager.AddWidget(&bar);
        bar.ResizeScrollbar(100, 20, 16, 136);
    }
    void Configure(double maxValue, double pageSize)
    {
        bar.SetMaxValue(maxValue);
        bar.SetPageSize(pageSize);
        log.values.clear();
    }

    ValueLog log;
    ScrollbarWidget bar{3, &log};
};

TEST_F(ScrollbarWidgetTest, ArrowsSitAtTheEndsRightAboveTheBar)
{
    EXPECT_EQ(bar.GetRect(), Rect(100, 36, 16, 104));
    EXPECT_EQ(bar.upButton->GetRect(), Rect(100, 20, 16, 16));
    EXPECT_EQ(bar.downButton->GetRect(), Rect(100, 140, 16, 16));
    const auto& widgets = manager.GetWidgets();
    ASSERT_EQ(widgets.size(), 3u);
    EXPECT_EQ(widgets[0], &bar);

    bar.SetHorizontal(true);
    bar.ResizeScrollbar(10, 180, 120, 12);
    EXPECT_EQ(bar.GetRect(), Rect(22, 180, 96, 12));
    EXPECT_EQ(bar.upButton->GetRect(), Rect(10, 180, 12, 12));
    EXPECT_EQ(bar.downButton->GetRect(), Rect(118, 180, 12, 12));

    manager.RemoveWidget(&bar);
    EXPECT_TRUE(manager.GetWidgets().empty());
}

TEST_F(ScrollbarWidgetTest, DeletingABarStillListedTakesItsArrowsOutToo)
{
    auto other = std::make_unique<ScrollbarWidget>(4, &log);
    manager.AddWidget(other.get());
    ASSERT_EQ(manager.GetWidgets().size(), 6u);
    other.reset();
    EXPECT_EQ(manager.GetWidgets().size(), 3u);
    manager.MouseMove(5, 5);  // nothing left pointing at the deleted widgets
    manager.DrawScreen();
}

TEST_F(ScrollbarWidgetTest, DisabledAndOptionallyHiddenWhileEverythingFits)
{
    bar.SetInvisIfNoScroll(true);
    Configure(5, 7);
    EXPECT_TRUE(bar.disabled);
    EXPECT_TRUE(bar.upButton->disabled);
    EXPECT_FALSE(bar.visible);
    EXPECT_FALSE(bar.downButton->visible);
    Configure(20, 7);
    EXPECT_FALSE(bar.disabled);
    EXPECT_FALSE(bar.downButton->disabled);
    EXPECT_TRUE(bar.visible);
    EXPECT_TRUE(bar.upButton->visible);
}

TEST_F(ScrollbarWidgetTest, SetValueClampsAndTheListenerHearsTheClampedValue)
{
    Configure(20, 7);
    bar.SetValue(50);
    EXPECT_EQ(bar.value, 13);
    EXPECT_EQ(log.values, (std::vector<double>{13, 13}));
    log.values.clear();
    bar.SetValue(-4);
    EXPECT_EQ(bar.value, 0);
    EXPECT_EQ(log.values, (std::vector<double>{0, 0}));
    EXPECT_FALSE(bar.AtBottom());
    bar.GoToBottom();
    EXPECT_TRUE(bar.AtBottom());
    EXPECT_EQ(bar.value, 13);
    Configure(10, 7);  // the list shrank: the value follows
    EXPECT_EQ(bar.value, 3);
}

TEST_F(ScrollbarWidgetTest, HeldArrowStepsOnceThenEveryUpdateFromThe25thTick)
{
    Configure(100, 10);
    Press(108, 150);  // the down arrow
    EXPECT_EQ(bar.value, 1);
    Updates(24);
    EXPECT_EQ(bar.value, 1);
    Updates(1);
    EXPECT_EQ(bar.value, 2);
    Updates(3);
    EXPECT_EQ(bar.value, 5);
    Release(108, 150);
    Updates(5);
    EXPECT_EQ(bar.value, 5);
    Click(108, 25);  // the up arrow
    EXPECT_EQ(bar.value, 4);
}

// The thumb is 10 pixels at the top of the 104-pixel track (100 lines, 10 to a page); a press
// near the track's end pages towards it.
TEST_F(ScrollbarWidgetTest, TrackPressPagesAtOnceThenAfter25UpdatesThenEvery5)
{
    Configure(100, 10);
    Press(108, 130);
    EXPECT_EQ(bar.value, 10);
    EXPECT_EQ(bar.updateMode, ScrollbarWidget::kPagingToEnd);
    Updates(24);
    EXPECT_EQ(bar.value, 10);
    Updates(1);
    EXPECT_EQ(bar.value, 20);
    Updates(4);
    EXPECT_EQ(bar.value, 20);
    Updates(1);
    EXPECT_EQ(bar.value, 30);
    Updates(100);  // stops once the thumb covers the pointer (local y 94)
    EXPECT_EQ(bar.updateMode, ScrollbarWidget::kNotPaging);
    EXPECT_EQ(bar.ThumbCompare(8, 94), 0);
    const double stoppedAt = bar.value;
    Updates(30);
    EXPECT_EQ(bar.value, stoppedAt);
    Release(108, 130);
}

TEST_F(ScrollbarWidgetTest, ReleaseStopsPaging)
{
    Configure(100, 10);
    bar.SetValue(90);
    Press(108, 40);
    EXPECT_EQ(bar.value, 80);
    Release(108, 40);
    Updates(40);
    EXPECT_EQ(bar.value, 80);
}

TEST_F(ScrollbarWidgetTest, DraggingTheThumbMovesTheValueWithThePointer)
{
    Configure(50, 10);  // thumb 21 pixels (104 * 10 / 50 + 0.5), room 83 pixels for 40 lines
    Press(108, 46);
    EXPECT_TRUE(bar.pressedOnThumb);
    manager.MouseMove(108, 46 + 83);
    EXPECT_EQ(bar.value, 40);
    manager.MouseMove(108, 300);  // past the end: clamped
    EXPECT_EQ(bar.value, 40);
    manager.MouseMove(108, 46 + 83 / 2);
    EXPECT_EQ(bar.GetThumbPosition(), 41);
    Release(108, 46);
    EXPECT_FALSE(bar.pressedOnThumb);
}

TEST_F(ScrollbarWidgetTest, DrawsTrackThumbAndArrows)
{
    Configure(100, 10);
    EXPECT_EQ(At(108, 36 + 50), Color(0, 108, 242));  // track
    EXPECT_EQ(At(108, 36 + 5), Color(92, 163, 250));  // thumb face
    EXPECT_EQ(At(100, 36 + 9), Color(0, 60, 133));  // thumb's lower edge, full width
    EXPECT_EQ(At(108 - 1, 20 + 6), Color::Black);  // arrow tip
    Press(108, 130);
    EXPECT_EQ(At(108, 36 + 90), Color(5, 74, 160));  // the side being paged is darker
    Release(108, 130);
    Configure(5, 7);  // everything fits: the arrows grey out
    EXPECT_EQ(At(108 - 1, 20 + 6), Color(4, 79, 172));
}

TEST(ScrollbuttonWidget, ArrowStripsPointAwayFromTheTrack)
{
    struct Case {
        bool horizontal, towardsStart;
        int strip;
        Rect expected;
    };
    const Case cases[] = {
        {false, true, 0, Rect(7, 6, 1, 1)},  // up: the tip on top
        {false, true, 3, Rect(4, 9, 7, 1)},
        {false, false, 0, Rect(7, 9, 1, 1)},  // down: the tip at the bottom
        {false, false, 3, Rect(4, 6, 7, 1)},
        {true, true, 0, Rect(6, 7, 1, 1)},  // left
        {true, false, 3, Rect(6, 4, 1, 7)},  // right
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScrollbuttonWidget::ArrowStrip(16, 16, c.horizontal, c.towardsStart, c.strip, 0), c.expected)
            << c.horizontal << c.towardsStart << c.strip;
    }
    EXPECT_EQ(ScrollbuttonWidget::ArrowStrip(16, 16, false, true, 0, 1), Rect(8, 7, 1, 1));  // pressed
}

}  // namespace
}  // namespace Zest
