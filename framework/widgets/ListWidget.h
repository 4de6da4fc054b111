#pragma once

#include "framework/widgets/ScrollListener.h"
#include "framework/widgets/Widget.h"

#include <string>
#include <vector>

namespace Zest {

class Font;
class ListListener;
class ScrollbarWidget;

// A list of single text lines with the line under the pointer highlighted, one selected line and
// an optional scrollbar (whose listener this list is). Lists can be chained side by side through
// `parent` and `child` as the columns of one table: inserting, removing, sorting, hover and
// selection then act on every column, which all hold the same number of lines.
//
// Line indexes given to GetStringAt, SetLine and RemoveLine outside 0 .. count - 1 change
// nothing (GetStringAt gives ""). A click does not select: the ListListener decides.
class ListWidget : public Widget, public ScrollListener {
public:
    // `listFont` and `listener` are not owned; either may be none (no font: nothing is drawn).
    ListWidget(int listId, Font* listFont, ListListener* listener);
    ~ListWidget() override;

    void OrderInManagerChanged() override;
    using Widget::Resize;
    void Resize(int newX, int newY, int newWidth, int newHeight) override;
    void Draw(Graphics* g) override;
    void MouseLeave() override;
    void MouseMove(int mx, int my) override;
    using Widget::MouseDown;
    void MouseDown(int mx, int my, int clickCount) override;
    void MouseWheel(int delta) override;
    void ScrollPosition(int scrollbarId, double newValue) override;

    // The line's text, left-padded with "0" to `sortPadLength`, joined with the child column's key.
    virtual std::string GetSortKey(int index);
    // Stable sort of every column by the keys, in byte order.
    virtual void Sort(bool ascending);
    virtual std::string GetStringAt(int index) const;
    // Inserts `text` here and "" in the other columns, at the end or, when `sorted`, after every
    // line that is not greater ignoring case. Returns the index.
    virtual int AddLine(const std::string& text, bool sorted);
    virtual void SetLine(int index, const std::string& text);
    virtual int GetLineCount() const;
    // The first line equal to `text` (case counts), or -1.
    virtual int GetLineIdx(const std::string& text) const;
    virtual void SetLineColor(const std::string& text, const Color& color);
    virtual void RemoveLine(int index);
    virtual void RemoveAll();
    // Pixels: the widest line plus margins, and every line's height together.
    virtual int GetOptimalWidth();
    virtual int GetOptimalHeight();
    // In every column; no listener is told.
    virtual void SetSelect(int index);

    // Pixels per line: `itemHeight`, the font's height when that is -1; never below 1 (a font
    // that failed to load measures 0).
    int RowHeight() const;
    // Lines that fit in a list `listHeight` pixels high (4-pixel margins top and bottom); 1 when
    // not even one line fits.
    static double PageSizeFor(int listHeight, int rowHeight);
    // The line under `py` (relative to the list) when the list shows from line `position`, or -1.
    static int LineAt(int py, int rowHeight, double position, int lineCount);
    // Byte comparison ignoring the case of A-Z: < 0, 0 or > 0.
    static int CompareNoCase(const std::string& a, const std::string& b);

    // Colour table entries.
    static constexpr int kBackgroundColor = 0;
    static constexpr int kOutlineColor = 1;
    static constexpr int kNewLineColor = 2;
    static constexpr int kHiliteColor = 3;
    static constexpr int kSelectBarColor = 4;
    static constexpr int kSelectTextColor = 5;
    static constexpr int kMargin = 4;  // pixels around the text area

    int id;
    Font* font;  // not owned; may be none
    ScrollbarWidget* scrollbar = nullptr;  // not owned; set by the owner, its listener is this list
    int justify = 0;  // 0 left, 1 centred, else right
    std::vector<std::string> lines;
    std::vector<Color> lineColors;  // one per line
    double position = 0;  // first visible line; fractions scroll by part of a line
    double pageSize = 0;  // lines that fit
    int hiliteIdx = -1;
    int selectIdx = -1;
    ListListener* listListener;  // not owned; may be none
    ListWidget* parent = nullptr;  // not owned; the column to the left
    ListWidget* child = nullptr;  // not owned; the column to the right
    bool sortChildFirst = false;  // the child's key goes first in GetSortKey
    bool drawOutline = true;
    int sortPadLength = 0;
    int itemHeight;  // pixels; -1 means the font's height

private:
    ListWidget* FirstColumn();
    template <typename Act>
    void ForEachColumn(Act act);
    bool ValidIndex(int index) const { return index >= 0 && index < GetLineCount(); }
    void UpdateScrollbarMax();
    void SetHilite(int index);
    Color LineTextColor(int index);
    int LineX(const std::string& line);
};

}  // namespace Zest
