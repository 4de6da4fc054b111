/*
 * Tests ListWidget: the static arithmetic for page size and the line under the pointer, and how
 * the list stays linked to its scrollbar. It also covers hover and clicks passed on to a
 * ListListener, case-folded insertion, stable byte-order sorting with line colours, chained
 * columns, bounds checks, drawing, a zero row height and optimal size. The fixture wires a list to
 * a ScrollbarWidget in both directions: the list sets the bar's range and page, and the bar sets
 * the list's position.
 */
#include "framework/widgets/ListWidget.h"

#include "framework/widgets/ListListener.h"
#include "framework/widgets/ScrollbarWidget.h"
#include "tests/graphics/FakeFont.h"
#include "tests/widgets/WidgetScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Zest {
namespace {

// Records each ListClicked call as "line/clickCount" and ignores the first argument.
class ClickLog : public ListListener {
public:
    void ListClicked(int, int lineIndex, int clickCount) override
    {
        clicks.push_back(std::to_string(lineIndex) + "/" + std::to_string(clickCount));
    }
    std::vector<std::string> clicks;
};

// The cases take 8 pixels of margin off the height and divide by the row height. For example, (134
// - 8) / 18 = 7. A row height of 0 counts as one pixel per line: 50 - 8 = 42.
TEST(ListWidget, PageSizeAndLineUnderThePointer)
{
    struct PageCase {
        int height, rowHeight;
        double pageSize;
    };
    const PageCase pages[] = {
        {134, 18, 7.0},  // seven 18-pixel lines and the margins
        {68, 12, 5.0},
        {20, 12, 1.0},  // not even one line fits: one
        {26, 18, 1.0},  // exactly one line and the margins
        {50, 0, 42.0},  // a font that failed to load measures 0: one pixel per line
    };
    for (const PageCase& c : pages)
        EXPECT_DOUBLE_EQ(ListWidget::PageSizeFor(c.height, c.rowHeight), c.pageSize) << c.height << "/" << c.rowHeight;

    struct LineCase {
        int y, rowHeight;
        double position;
        int count, line;
    };
    // Fields are y, rowHeight, position, count and expected line. The line is y / rowHeight plus
    // the fractional position, cut down to a whole line: 6 / 12 + 2.5 = 3. A result at or past
    // count gives -1, as in 60 / 12 + 8 = 13, and so does a count of 0. With row height 0, y
    // itself counts as lines: 5 gives 5.
    const LineCase lineCases[] = {
        {0, 12, 0, 10, 0},   {11, 12, 0, 10, 0}, {12, 12, 0, 10, 1},  {30, 12, 3, 10, 5},
        {6, 12, 2.5, 10, 3}, {60, 12, 8, 10, -1}, {5, 0, 0, 10, 5},   {3, 12, 0, 0, -1},
    };
    for (const LineCase& c : lineCases)
        EXPECT_EQ(ListWidget::LineAt(c.y, c.rowHeight, c.position, c.count), c.line) << c.y << " from " << c.position;
}

// A list at (10, 10), 100 x 68 (five 12-pixel lines), with a scrollbar to its right.
class ListWidgetTest : public ::testing::Test, public Zest::Test::WidgetScreen {
protected:
    // The list gets its scrollbar pointer before either is sized, and the bar takes the list as
    // its listener. This lets each Resize push page size and range across: (68 - 8) / 12 gives
    // five lines.
    ListWidgetTest()
    {
        list.scrollbar = &bar;
        manager.AddWidget(&list);
        manager.AddWidget(&bar);
        list.Resize(10, 10, 100, 68);
        bar.ResizeScrollbar(110, 10, 16, 68);
    }
    void AddLines(int count)
    {
        for (int i = 0; i < count; ++i)
            list.AddLine("line " + std::to_string(i), false);
    }
    // Returns a copy of the widget's lines, so the result can be compared after later changes.
    std::vector<std::string> Lines(const ListWidget& widget) const { return widget.lines; }

    Zest::Test::FakeFont font;
    ClickLog clicks;
    ListWidget list{4, &font, &clicks};
    ScrollbarWidget bar{5, &list};
};

// Three lines fit inside a five-line page, so the bar is disabled. Eight lines enable it. Setting
// the bar's value moves the list, and RemoveAll resets position, highlight and selection to their
// empty values.
TEST_F(ListWidgetTest, TheScrollbarFollowsTheLines)
{
    EXPECT_EQ(list.pageSize, 5.0);
    EXPECT_EQ(bar.pageSize, 5.0);
    AddLines(3);
    EXPECT_EQ(bar.maxValue, 3);
    EXPECT_TRUE(bar.disabled);
    AddLines(5);
    EXPECT_FALSE(bar.disabled);
    bar.SetValue(2);
    EXPECT_EQ(list.position, 2);
    list.RemoveLine(0);
    EXPECT_EQ(bar.maxValue, 7);
    list.RemoveAll();
    EXPECT_EQ(bar.maxValue, 0);
    EXPECT_EQ(list.position, 0);
    EXPECT_EQ(list.hiliteIdx, -1);
    EXPECT_EQ(list.selectIdx, -1);
}

TEST_F(ListWidgetTest, HoverHighlightsAndAClickTellsTheListenerWithoutSelecting)
{
    AddLines(10);
    bar.SetValue(2);
    manager.MouseMove(50, 10 + 12 * 1 + 3);  // the second visible line: line 3
    EXPECT_EQ(list.hiliteIdx, 3);
    manager.MouseDown(50, 25, 2);
    manager.MouseUp(50, 25, 2);
    manager.MouseDown(50, 25, -1);
    manager.MouseUp(50, 25, -1);
    // Click counts reach the listener unchanged, negative ones included, and no click changes the
    // selection.
    EXPECT_EQ(clicks.clicks, (std::vector<std::string>{"3/2", "3/-1"}));
    EXPECT_EQ(list.selectIdx, -1);
    manager.MouseMove(150, 190);
    EXPECT_EQ(list.hiliteIdx, -1);
}

TEST_F(ListWidgetTest, PointerBelowTheLastLineHighlightsNothingAndClicksAreIgnored)
{
    AddLines(2);
    manager.MouseMove(50, 10 + 12 * 3);
    EXPECT_EQ(list.hiliteIdx, -1);
    Click(50, 10 + 12 * 3);
    EXPECT_TRUE(clicks.clicks.empty());
}

TEST_F(ListWidgetTest, WheelPagesThroughTheScrollbar)
{
    AddLines(30);
    manager.SetFocus(&list);
    // One wheel step moves a whole page of five lines and leaves the bar in its paging-to-end
    // mode. A delta of 0 moves nothing.
    manager.MouseWheel(1);
    EXPECT_EQ(list.position, 5);
    EXPECT_EQ(bar.updateMode, ScrollbarWidget::kPagingToEnd);
    manager.MouseWheel(-1);
    EXPECT_EQ(list.position, 0);
    manager.MouseWheel(0);
    EXPECT_EQ(list.position, 0);
}

TEST_F(ListWidgetTest, SortedInsertionIgnoresCaseAndSortingIsStableInByteOrder)
{
    list.AddLine("apple", false);
    list.AddLine("Cherry", false);
    // Insertion ignores case: "banana" goes between "apple" and "Cherry". "APPLE" matches "apple"
    // and is placed after it.
    EXPECT_EQ(list.AddLine("banana", true), 1);
    EXPECT_EQ(list.AddLine("APPLE", true), 1);  // after the equal line
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"apple", "APPLE", "banana", "Cherry"}));

    list.RemoveAll();
    for (const char* text : {"b", "B", "a", "b"})
        list.AddLine(text, false);
    list.SetLineColor("a", Color(1, 2, 3));
    const Color firstB(4, 5, 6);
    list.lineColors[0] = firstB;  // tells the two equal "b" lines apart
    // Sorting compares bytes, so the upper-case "B" sorts before "a".
    list.Sort(true);
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"B", "a", "b", "b"}));
    EXPECT_EQ(list.lineColors[1], Color(1, 2, 3));  // colours travel with their lines
    EXPECT_EQ(list.lineColors[2], firstB);  // equal lines keep their order
    list.Sort(false);
    // The descending sort also keeps the two equal "b" lines in their old order, so firstB stays
    // first.
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"b", "b", "a", "B"}));
    EXPECT_EQ(list.lineColors[0], firstB);

    list.RemoveAll();
    list.sortPadLength = 3;
    list.AddLine("12", false);
    list.AddLine("7", false);
    // With a pad length of 3 the sort key is left-padded with zeros, so "7" becomes "007" and
    // sorts before "012".
    EXPECT_EQ(list.GetSortKey(1), "007");
    list.Sort(true);
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"7", "12"}));
}

TEST_F(ListWidgetTest, ChainedColumnsStayInStep)
{
    ListWidget scores{6, &font, nullptr};
    list.child = &scores;
    scores.parent = &list;
    manager.AddWidget(&scores);
    scores.Resize(110, 10, 40, 68);
    for (const auto& [name, score] : {std::pair{"Cleo", "30"}, std::pair{"Abe", "5"}, std::pair{"Bo", "12"}}) {
        const int index = list.AddLine(name, false);
        scores.SetLine(index, score);
    }
    scores.sortPadLength = 3;
    list.sortChildFirst = true;
    // With sortChildFirst the parent orders its rows by the child column's padded keys, 030, 012
    // and 005 descending, and moves its own lines to match.
    list.Sort(false);  // by score, highest first
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"Cleo", "Bo", "Abe"}));
    EXPECT_EQ(Lines(scores), (std::vector<std::string>{"30", "12", "5"}));

    // Selecting or removing in the child column acts on the parent too, and the shared bar also
    // scrolls the child.
    scores.SetSelect(1);
    EXPECT_EQ(list.selectIdx, 1);
    scores.RemoveLine(0);
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"Bo", "Abe"}));
    EXPECT_EQ(scores.GetLineCount(), 2);
    bar.SetValue(1);
    EXPECT_EQ(scores.position, bar.value);

    manager.BringToFront(&list);  // the child column and the bar stay right above the list
    const auto& widgets = manager.GetWidgets();
    const auto at = [&](const Widget* w) { return std::find(widgets.begin(), widgets.end(), w) - widgets.begin(); };
    EXPECT_GT(at(&scores), at(&list));
    EXPECT_GT(at(&bar), at(&list));
    // The local column is taken out of the manager before it goes out of scope, because the
    // fixture's manager outlives it.
    manager.RemoveWidget(&scores);
}

TEST_F(ListWidgetTest, OutOfRangeIndexesChangeNothing)
{
    AddLines(2);
    // Indexes below 0 or at or past the line count are ignored by RemoveLine and SetLine.
    // GetStringAt returns an empty string for them.
    list.RemoveLine(5);
    list.RemoveLine(-1);
    list.SetLine(2, "x");
    EXPECT_EQ(list.GetLineCount(), 2);
    EXPECT_EQ(list.GetStringAt(7), "");
    EXPECT_EQ(list.GetLineIdx("line 1"), 1);
    // GetLineIdx needs an exact, case-sensitive match.
    EXPECT_EQ(list.GetLineIdx("LINE 1"), -1);
}

TEST_F(ListWidgetTest, DrawsRowsWithHoverSelectionAndLineColours)
{
    AddLines(8);
    list.SetLineColor("line 2", Color(9, 9, 9));
    list.SetSelect(1);
    manager.MouseMove(50, 10 + 4);  // line 0 under the pointer (no margin is subtracted)
    bar.SetValue(0.5);  // half a line scrolled
    font.calls.clear();
    manager.DrawScreen();
    ASSERT_GE(font.calls.size(), 3u);
    // Lines 0 .. 6 are tried (first + 1 + page); the text context clips what does not show.
    EXPECT_EQ(font.calls[0].text, "line 0");
    EXPECT_EQ(font.calls[0].color, Color(0, 192, 0));  // highlighted
    // The text top is 8 + (-0.5 * 12) + 4 = 6, because half a line is scrolled off.
    EXPECT_EQ(font.calls[0].y, 8 + static_cast<int>(-0.5 * 12) + 4);
    EXPECT_EQ(font.calls[1].color, Color::White);  // selected
    EXPECT_EQ(font.calls[2].color, Color(9, 9, 9));
    EXPECT_EQ(font.calls[3].color, Color::Black);
    // Seven lines are drawn: the first visible one, one extra for the partial line, and a page of
    // five.
    EXPECT_EQ(font.calls.size(), 7u);
    EXPECT_EQ(At(12, 10 + 4 + 6 + 3), Color(0, 0, 128));  // the bar behind line 1
    EXPECT_EQ(At(12, 10 + 40), Color::White);  // background
    list.SetColor(ListWidget::kOutlineColor, Color(200, 0, 0));
    EXPECT_EQ(At(10, 50), Color(200, 0, 0));
    list.drawOutline = false;
    // MarkDirty is needed so the outline change is drawn.
    list.MarkDirty();
    EXPECT_EQ(At(10, 50), Color::White);
}

TEST_F(ListWidgetTest, RowHeightOfZeroDividesByNothing)
{
    list.itemHeight = 0;
    list.Resize(10, 10, 100, 60);
    AddLines(100);
    EXPECT_EQ(list.pageSize, 52);
    manager.MouseMove(50, 30);
    EXPECT_EQ(list.hiliteIdx, 20);
    manager.DrawScreen();
    // The optimal height is the line count times the row height, with no margin. That is 100 lines
    // at one pixel here, and 2 * 12 = 24 below.
    EXPECT_EQ(list.GetOptimalHeight(), 100);
}

TEST_F(ListWidgetTest, OptimalSizeFitsTheWidestLine)
{
    list.AddLine("abc", false);
    list.AddLine("abcdef", false);
    // FakeFont measures "abcdef" as 60, and 16 more is added to it.
    EXPECT_EQ(list.GetOptimalWidth(), 60 + 16);
    EXPECT_EQ(list.GetOptimalHeight(), 24);
}

}  // namespace
}  // namespace Zest
