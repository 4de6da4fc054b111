/*
 * Keeps a list's lines in two parallel vectors, `lines` and `lineColors`, and chains lists side by
 * side through `parent` and `child` to form table columns. ForEachColumn walks from the leftmost
 * column through every `child`, runs an action on each and marks it dirty, so inserting, removing,
 * sorting, hover and selection stay in step across the row. Resize derives `pageSize` from the
 * height. ScrollPosition sets `position` in every column to the right, and Draw paints the rows
 * from there. Mouse movement sets the hovered line; a click only reports that line to the
 * listener.
 */
#include "framework/widgets/ListWidget.h"

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/widgets/ListListener.h"
#include "framework/widgets/ScrollbarWidget.h"
#include "framework/widgets/WidgetManager.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace Zest {

namespace {

constexpr int kDefaultColors[][3] = {
    {255, 255, 255},  // background
    {255, 255, 255},  // outline
    {0, 0, 0},  // new lines
    {0, 192, 0},  // highlighted line's text
    {0, 0, 128},  // bar behind the selected line
    {255, 255, 255},  // selected line's text
};
constexpr int kDefaultColorCount = 6;
// The space GetOptimalWidth adds to the widest line: both margins and some air.
constexpr int kOptimalWidthExtra = 16;

// Only A-Z is shifted; bytes above 127 keep their raw value, so accented letters never match their
// other case.
unsigned char LowerAscii(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

}  // namespace

// Without a font `itemHeight` is -1, so RowHeight falls back to the font height, or to 1.
ListWidget::ListWidget(int listId, Font* listFont, ListListener* listener)
    : id(listId), font(listFont), listListener(listener), itemHeight(listFont ? listFont->GetHeight() : -1)
{
    SetColors(kDefaultColors, kDefaultColorCount);
}

ListWidget::~ListWidget()
{
    // Unlinks this column by pointing its neighbours at each other, so ForEachColumn never reaches
    // a deleted column; a link is only changed when the neighbour still points back here.
    if (parent && parent->child == this)
        parent->child = child;
    if (child && child->parent == this)
        child->parent = parent;
}

// ---- Columns ----

ListWidget* ListWidget::FirstColumn()
{
    ListWidget* first = this;
    while (first->parent)
        first = first->parent;
    return first;
}

template <typename Act>
void ListWidget::ForEachColumn(Act act)
{
    // Visits the leftmost column first, then each `child` to the right, marking each dirty after
    // the action.
    for (ListWidget* column = FirstColumn(); column; column = column->child) {
        act(*column);
        column->MarkDirty();
    }
}

void ListWidget::UpdateScrollbarMax()
{
    // The maximum is this column's line count, which equals the others' while they stay in step.
    if (scrollbar)
        scrollbar->SetMaxValue(GetLineCount());
}

// ---- Lines ----

int ListWidget::CompareNoCase(const std::string& a, const std::string& b)
{
    // The first differing byte decides: "abc" against "ABD" gives 'c' - 'd' = -1. When one string
    // is a prefix of the other, the shorter sorts first, so "ab" < "abc".
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const int ca = LowerAscii(static_cast<unsigned char>(a[i]));
        const int cb = LowerAscii(static_cast<unsigned char>(b[i]));
        if (ca != cb)
            return ca - cb;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

int ListWidget::AddLine(const std::string& text, bool sorted)
{
    int index = GetLineCount();
    // Inserts before the first line that is greater ignoring case: with "apple" and "Cherry",
    // "banana" goes to index 1. Lines equal to `text` stay before it.
    if (sorted) {
        const auto after = std::find_if(lines.begin(), lines.end(),
                                        [&](const std::string& line) { return CompareNoCase(line, text) > 0; });
        index = static_cast<int>(after - lines.begin());
    }
    const Color newColor = GetColor(kNewLineColor);
    ForEachColumn([&](ListWidget& column) {
        // The index is clamped per column, so a shorter column appends instead of inserting out of
        // range.
        const int at = std::min(index, column.GetLineCount());
        column.lines.insert(column.lines.begin() + at, &column == this ? text : std::string());
        column.lineColors.insert(column.lineColors.begin() + at, newColor);
    });
    UpdateScrollbarMax();
    return index;
}

void ListWidget::SetLine(int index, const std::string& text)
{
    if (!ValidIndex(index))
        return;
    // Only this column's text changes; the other columns and the colours are left as they are.
    lines[static_cast<std::size_t>(index)] = text;
    MarkDirty();
}

std::string ListWidget::GetStringAt(int index) const
{
    return ValidIndex(index) ? lines[static_cast<std::size_t>(index)] : std::string();
}

int ListWidget::GetLineCount() const
{
    return static_cast<int>(lines.size());
}

int ListWidget::GetLineIdx(const std::string& text) const
{
    const auto found = std::find(lines.begin(), lines.end(), text);
    return found == lines.end() ? -1 : static_cast<int>(found - lines.begin());
}

void ListWidget::SetLineColor(const std::string& text, const Color& color)
{
    const int index = GetLineIdx(text);
    // The colour is set at that index in every column that has it, so the whole row takes it.
    if (index == -1)
        return;
    ForEachColumn([&](ListWidget& column) {
        if (column.ValidIndex(index))
            column.lineColors[static_cast<std::size_t>(index)] = color;
    });
}

void ListWidget::RemoveLine(int index)
{
    if (!ValidIndex(index))
        return;
    ForEachColumn([&](ListWidget& column) {
        if (!column.ValidIndex(index))
            return;
        column.lines.erase(column.lines.begin() + index);
        column.lineColors.erase(column.lineColors.begin() + index);
    });
    UpdateScrollbarMax();
}

void ListWidget::RemoveAll()
{
    // Every column is emptied and loses its hover and selection; the scrollbar's maximum drops to
    // 0.
    ForEachColumn([](ListWidget& column) {
        column.lines.clear();
        column.lineColors.clear();
        column.hiliteIdx = -1;
        column.selectIdx = -1;
    });
    if (scrollbar)
        scrollbar->SetMaxValue(0);
}

void ListWidget::SetSelect(int index)
{
    ForEachColumn([&](ListWidget& column) { column.selectIdx = index; });
}

int ListWidget::GetOptimalWidth()
{
    int widest = 0;
    if (font) {
        for (const std::string& line : lines)
            widest = std::max(widest, font->StringWidth(line));
    }
    // A widest line of 120 pixels gives 136. Without a font the result is just 16.
    return widest + kOptimalWidthExtra;
}

int ListWidget::GetOptimalHeight()
{
    return GetLineCount() * RowHeight();
}

// ---- Sorting ----

std::string ListWidget::GetSortKey(int index)
{
    std::string key = GetStringAt(index);
    // Left-pads short text with '0': with `sortPadLength` 5, "42" becomes "00042" and sorts after
    // "00007" in byte order. Longer text is left as is.
    if (static_cast<int>(key.size()) < sortPadLength)
        key.insert(0, static_cast<std::size_t>(sortPadLength) - key.size(), '0');
    if (!child)
        return key;
    // Recurses through every column to the right, so the key holds this line's text from all of
    // them.
    const std::string childKey = child->GetSortKey(index);
    return sortChildFirst ? childKey + key : key + childKey;
}

// A bubble sort, as equal keys must keep their order and the lists are short.
void ListWidget::Sort(bool ascending)
{
    const int count = GetLineCount();
    std::vector<std::string> keys;
    keys.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        keys.push_back(GetSortKey(i));
    std::vector<std::size_t> order(static_cast<std::size_t>(count));
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Each pass bubbles the largest key to the end of the unsorted part, and `pass` shrinks from
    // count - 1 down to 1. A swap happens only on strict disorder, so equal keys keep their order.
    // `order` records the original index now at each position; with 0 or 1 lines no pass runs.
    for (std::size_t pass = keys.size(); pass-- > 1;) {
        for (std::size_t j = 0; j < pass; ++j) {
            const int compared = keys[j].compare(keys[j + 1]);
            if (ascending ? compared > 0 : compared < 0) {
                std::swap(keys[j], keys[j + 1]);
                std::swap(order[j], order[j + 1]);
            }
        }
    }
    // Applies the same permutation to each column, so a row's cells and colours move together.
    ForEachColumn([&](ListWidget& column) {
        if (column.GetLineCount() != count)
            return;  // a column out of step keeps its order rather than lose lines
        std::vector<std::string> sortedLines;
        std::vector<Color> sortedColors;
        for (const std::size_t from : order) {
            sortedLines.push_back(std::move(column.lines[from]));
            sortedColors.push_back(column.lineColors[from]);
        }
        column.lines = std::move(sortedLines);
        column.lineColors = std::move(sortedColors);
    });
}

// ---- Display ----

int ListWidget::RowHeight() const
{
    // With `itemHeight` -1 and a font measuring 0 this gives 1, which keeps the divisions in
    // PageSizeFor and LineAt defined.
    const int rowHeight = itemHeight == -1 ? (font ? font->GetHeight() : 0) : itemHeight;
    return std::max(1, rowHeight);
}

double ListWidget::PageSizeFor(int listHeight, int rowHeight)
{
    rowHeight = std::max(1, rowHeight);
    // A list 100 pixels high with 20-pixel rows gives (100 - 8) / 20 = 4.6 lines; at 20 pixels
    // high it gives 1.0.
    if (listHeight > rowHeight + 2 * kMargin)
        return static_cast<double>(listHeight - 2 * kMargin) / rowHeight;
    return 1.0;
}

int ListWidget::LineAt(int py, int rowHeight, double position, int lineCount)
{
    const int line = static_cast<int>(static_cast<double>(py) / std::max(1, rowHeight) + position);
    return line >= 0 && line < lineCount ? line : -1;
}

void ListWidget::Resize(int newX, int newY, int newWidth, int newHeight)
{
    Widget::Resize(newX, newY, newWidth, newHeight);
    // Recomputed after the base resize, because it depends on the new `height`; the scrollbar's
    // page then matches.
    pageSize = PageSizeFor(height, RowHeight());
    if (scrollbar)
        scrollbar->SetPageSize(pageSize);
}

void ListWidget::ScrollPosition(int scrollbarId, double newValue)
{
    // Passes the value down the chain first, so every column to the right scrolls to the same
    // line.
    if (child)
        child->ScrollPosition(scrollbarId, newValue);
    position = newValue;
    MarkDirty();
}

void ListWidget::OrderInManagerChanged()
{
    if (!widgetManager)
        return;
    // Asks the manager to put the child column and the scrollbar in front of this list each time
    // its order changes.
    if (child)
        widgetManager->PutInFront(child, this);
    if (scrollbar)
        widgetManager->PutInFront(scrollbar, this);
}

Color ListWidget::LineTextColor(int index)
{
    // Hover wins over selection, and selection over the line's own colour. The selected-text
    // colour is only used when the table has that entry.
    if (index == hiliteIdx)
        return GetColor(kHiliteColor);
    if (index == selectIdx && colors.size() > kSelectTextColor)
        return GetColor(kSelectTextColor);
    return lineColors[static_cast<std::size_t>(index)];
}

int ListWidget::LineX(const std::string& line)
{
    // 0 starts at the left margin. 1 centres: width 200 with 50-pixel text gives 75. Any other
    // value right-aligns: 200 - 50 - 4 = 146.
    if (justify == 0)
        return kMargin;
    const int textWidth = font->StringWidth(line);
    return justify == 1 ? (width - textWidth) / 2 : width - textWidth - kMargin;
}

void ListWidget::Draw(Graphics* g)
{
    g->SetColor(GetColor(kBackgroundColor));
    g->FillRect(0, 0, width, height);
    if (font) {
        // Text is clipped inside all four margins, while the selection bar spans the full width
        // between the top and bottom margins.
        Graphics text(*g);
        text.ClipRect(kMargin, kMargin, width - 2 * kMargin, height - 2 * kMargin);
        text.SetFont(font);
        Graphics bar(*g);
        bar.ClipRect(0, kMargin, width, height - 2 * kMargin);
        const int first = std::max(0, static_cast<int>(position));
        const int last = std::min(first + 1 + static_cast<int>(pageSize), GetLineCount() - 1);
        const int rowHeight = RowHeight();
        // Centres the font in a taller row: `itemHeight` 24 with a 16-pixel font gives 4.
        const int textOffset = itemHeight == -1 ? 0 : (itemHeight - font->GetHeight()) / 2;
        for (int i = first; i <= last; ++i) {
            const int rowY = static_cast<int>((i - position) * rowHeight) + kMargin;
            if (i == selectIdx) {
                bar.SetColor(GetColor(kSelectBarColor));
                bar.FillRect(0, rowY, width, rowHeight);
            }
            const std::string& line = lines[static_cast<std::size_t>(i)];
            text.SetColor(LineTextColor(i));
            text.DrawString(line, LineX(line), font->GetAscent() + rowY + textOffset);
        }
    }
    if (drawOutline) {
        g->SetColor(GetColor(kOutlineColor));
        g->DrawRect(0, 0, width - 1, height - 1);
    }
}

// ---- Mouse ----

void ListWidget::SetHilite(int index)
{
    // Hover is set in every column, so the whole row lights up.
    ForEachColumn([&](ListWidget& column) { column.hiliteIdx = index; });
}

void ListWidget::MouseMove(int, int my)
{
    const int line = LineAt(my, RowHeight(), position, GetLineCount());
    // Nothing changes while the pointer stays on the same line; the finger shows only over a line.
    if (line == hiliteIdx)
        return;
    SetHilite(line);
    ShowFinger(hiliteIdx != -1);
}

// The list does not keep `isOver` or `isDown`: it only tracks the line under the pointer.
void ListWidget::MouseLeave()
{
    SetHilite(-1);
    ShowFinger(false);
}

void ListWidget::MouseDown(int, int, int clickCount)
{
    // Only the line hovered at the last MouseMove is reported, and nothing is selected here.
    if (hiliteIdx != -1 && listListener)
        listListener->ListClicked(id, hiliteIdx, clickCount);
}

// A wheel step pages once and leaves the scrollbar paging in that direction, as a press on its
// track would.
void ListWidget::MouseWheel(int delta)
{
    if (!scrollbar || delta == 0)
        return;
    // A negative delta pages toward the start: a value of 10 with a page of 4.6 becomes 5.4.
    const bool towardsStart = delta < 0;
    scrollbar->SetValue(scrollbar->value + (towardsStart ? -1 : 1) * scrollbar->pageSize);
    scrollbar->updateMode = towardsStart ? ScrollbarWidget::kPagingToStart : ScrollbarWidget::kPagingToEnd;
    scrollbar->updateAcc = 0;
}

}  // namespace Zest
