#include "framework/widgets/EditWidget.h"

#include "framework/fonts/SysFont.h"
#include "framework/graphics/Graphics.h"
#include "framework/widgets/EditListener.h"
#include "framework/widgets/MouseClick.h"
#include "framework/widgets/WidgetManager.h"

#include <algorithm>

namespace Zest {

namespace {

constexpr int kDefaultColors[][3] = {
    {255, 255, 255},  // background
    {0, 0, 0},  // outline
    {0, 0, 0},  // text
    {0, 0, 0},  // selection and cursor
    {255, 255, 255},  // selected text
};
constexpr int kDefaultColorCount = 5;
constexpr int kDefaultFontPoints = 10;

}  // namespace

EditWidget::EditWidget(int editId, EditListener* editListener) : id(editId), listener(editListener)
{
    SetColors(kDefaultColors, kDefaultColorCount);
}

EditWidget::~EditWidget() = default;

Font* EditWidget::EnsureFont()
{
    if (!font)
        font = std::make_unique<SysFont>("SansSerif", kDefaultFontPoints);
    return font.get();
}

void EditWidget::SetFont(Font* newFont, Font* widthCheckFont)
{
    font = newFont ? newFont->Duplicate() : nullptr;
    widthCheckFonts.clear();
    if (widthCheckFont)
        AddWidthCheckFont(widthCheckFont, -1);
    MarkDirty();
}

void EditWidget::AddWidthCheckFont(Font* checkFont, int limit)
{
    if (checkFont)
        widthCheckFonts.push_back(WidthCheck{checkFont->Duplicate(), limit});
}

std::string EditWidget::GetDisplayString() const
{
    if (passwordChar == 0)
        return text;
    return std::string(text.size(), static_cast<char>(passwordChar));
}

bool EditWidget::IsPartOfWord(unsigned char character) const
{
    return (character >= 'A' && character <= 'Z') || (character >= 'a' && character <= 'z') ||
           (character >= '0' && character <= '9') || character == '_';
}

// Width of the shown characters [from, to), each end kept inside the text.
int EditWidget::DisplayWidth(int from, int to)
{
    const int length = static_cast<int>(text.size());
    from = std::clamp(from, 0, length);
    to = std::clamp(to, from, length);
    if (to == from || !font)
        return 0;
    return font->StringWidth(GetDisplayString().substr(static_cast<std::size_t>(from),
                                                       static_cast<std::size_t>(to - from)));
}

int EditWidget::BaselineY(Font* f) const
{
    return (height - f->GetHeight()) / 2 + f->GetAscent();
}

// ---- Scrolling and hit testing ----

void EditWidget::FocusCursor(bool bigJump)
{
    const int step = bigJump ? 10 : 1;
    while (cursorPos < leftPos) {
        leftPos = std::max(0, leftPos - step);
        MarkDirty();
    }
    if (!font || width <= 2 * kMargin)
        return;
    // Never past the cursor: a big jump at the end of the text would otherwise leave the first
    // visible character beyond the text.
    while (leftPos < cursorPos && DisplayWidth(leftPos, cursorPos) >= width - 2 * kMargin) {
        leftPos = std::min(cursorPos, leftPos + step);
        MarkDirty();
    }
}

// The last gap after a character whose middle lies left of the point (measured from the text's
// start, one pixel inside the margin); the search ends at the last character.
int EditWidget::GetCharAt(int mx, int)
{
    constexpr int kHitOffset = kMargin + 1;
    int found = 0;
    const int length = static_cast<int>(text.size());
    for (int i = leftPos; i < length; ++i) {
        const int before = DisplayWidth(leftPos, i);
        const int after = DisplayWidth(leftPos, i + 1);
        if ((before + after) / 2 + kHitOffset <= mx)
            found = i + 1;
    }
    return found;
}

void EditWidget::Resize(int newX, int newY, int newWidth, int newHeight)
{
    Widget::Resize(newX, newY, newWidth, newHeight);
    FocusCursor(false);
}

void EditWidget::SetText(const std::string& newText, bool leftPosToZero)
{
    text = newText;
    cursorPos = static_cast<int>(text.size());
    hilitePos = 0;
    if (leftPosToZero)
        leftPos = 0;
    else
        FocusCursor(true);
    MarkDirty();
}

// ---- Drawing ----

void EditWidget::Draw(Graphics* g)
{
    Font* f = EnsureFont();
    g->SetColor(GetColor(kBackgroundColor));
    g->FillRect(0, 0, width, height);
    g->SetFont(f);
    const int baseline = BaselineY(f);
    const std::string shown = GetDisplayString();
    const std::string visible = shown.substr(static_cast<std::size_t>(std::min<int>(leftPos, shown.size())));
    g->SetColor(GetColor(kTextColor));
    g->DrawString(visible, kMargin, baseline);
    DrawSelection(g, f, baseline);
    g->SetColor(GetColor(kOutlineColor));
    g->DrawRect(0, 0, width - 1, height - 1);
}

// The selection (or the 2-pixel cursor) is drawn by clipping to its span and drawing the text
// again over a filled bar, so the characters inside show inverted.
void EditWidget::DrawSelection(Graphics* g, Font* f, int baseline)
{
    const int leftWidth = DisplayWidth(0, leftPos);
    int cursorX = DisplayWidth(0, cursorPos) - leftWidth;
    int hiliteX = HasSelection() ? DisplayWidth(0, hilitePos) - leftWidth : cursorX + kCursorWidth;
    if (!showingCursor)
        cursorX += kCursorWidth;
    const int textWidth = std::max(0, width - 2 * kMargin);
    cursorX = std::clamp(cursorX, 0, textWidth);
    hiliteX = std::clamp(hiliteX, 0, textWidth);
    Graphics span(*g);
    span.ClipRect(std::min(cursorX, hiliteX) + kMargin, (height - f->GetHeight()) / 2,
                  std::abs(cursorX - hiliteX), f->GetHeight());
    const std::string shown = GetDisplayString();
    const std::string visible = shown.substr(static_cast<std::size_t>(std::min<int>(leftPos, shown.size())));
    if (hasFocus) {
        span.SetColor(GetColor(kCursorColor));
        span.FillRect(0, 0, width, height);
        span.ClipRect(kMargin, 0, textWidth, height);
        span.SetColor(GetColor(kSelectedTextColor));
    } else {
        span.SetColor(GetColor(kTextColor));
    }
    span.DrawString(visible, kMargin, baseline);
}

void EditWidget::MarkDirty()
{
    if (GetColor(kBackgroundColor).alpha == 255)
        Widget::MarkDirty();
    else
        MarkDirtyFull();
}

// ---- Focus and blinking ----

bool EditWidget::WantsFocus() const
{
    return true;
}

void EditWidget::Update()
{
    Widget::Update();
    if (!hasFocus)
        return;
    if (++blinkAcc > blinkDelay) {
        MarkDirty();
        blinkAcc = 0;
        showingCursor = !showingCursor;
    }
}

void EditWidget::GotFocus()
{
    Widget::GotFocus();
    showingCursor = true;
    blinkAcc = 0;
    MarkDirty();
}

void EditWidget::LostFocus()
{
    Widget::LostFocus();
    showingCursor = false;
    MarkDirty();
}

// ---- Mouse ----

void EditWidget::MouseEnter()
{
    Widget::MouseEnter();
    if (widgetManager)
        widgetManager->SetCursor(CursorShape::TextBeam);
}

void EditWidget::MouseLeave()
{
    Widget::MouseLeave();
    if (widgetManager)
        widgetManager->SetCursor(CursorShape::Arrow);
}

// From the cursor: back to the start of the word, and on to just after its end.
void EditWidget::SelectWordAtCursor()
{
    const int length = static_cast<int>(text.size());
    const auto at = [&](int index) { return static_cast<unsigned char>(text[static_cast<std::size_t>(index)]); };
    hilitePos = cursorPos;
    while (hilitePos > 0 && IsPartOfWord(at(hilitePos - 1)))
        --hilitePos;
    while (cursorPos < length - 1 && IsPartOfWord(at(cursorPos + 1)))
        ++cursorPos;
    if (cursorPos < length)
        ++cursorPos;
}

void EditWidget::MouseDown(int mx, int my, int clickCount)
{
    Widget::MouseDown(mx, my, clickCount);
    dragX = mx;
    dragY = my;
    hilitePos = -1;
    cursorPos = GetCharAt(mx, my);
    if (DecodeClickCount(clickCount).clicks > 1 && cursorPos < static_cast<int>(text.size()))
        SelectWordAtCursor();
    MarkDirty();
    FocusCursor(false);
}

// The application reports the pointer before every button message, so a release arrives after a
// "drag" to the very point of the press; only a real move may change the selection, or the
// release would undo a double-click's word selection.
void EditWidget::MouseDrag(int mx, int my)
{
    if (mx == dragX && my == dragY)
        return;
    dragX = mx;
    dragY = my;
    if (hilitePos == -1)
        hilitePos = cursorPos;
    cursorPos = GetCharAt(mx, my);
    MarkDirty();
    FocusCursor(false);
}

void EditWidget::MouseUp(int mx, int my, int clickCount)
{
    Widget::MouseUp(mx, my, clickCount);
    if (hilitePos == cursorPos)
        hilitePos = -1;
}

}  // namespace Zest
