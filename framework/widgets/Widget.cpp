/*
 * Base behaviour of every widget: the manager link that AddedToManager sets and RemovedFromManager
 * clears, setters that do nothing when the value is unchanged and otherwise ask for a redraw,
 * mouse dispatch and text helpers. A redraw request goes to the manager when there is one and only
 * sets the dirty flag when there is none. Three-argument mouse calls decode the signed click count
 * and forward to the four-argument forms, so subclasses can override either. The text and number
 * helpers pass their work to Graphics and Font.
 */
#include "framework/widgets/Widget.h"

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/widgets/MouseClick.h"
#include "framework/widgets/WidgetManager.h"

namespace Zest {

Widget::~Widget()
{
    // Deleting a widget that is still listed would leave the manager a dangling pointer.
    if (widgetManager)
        widgetManager->RemoveWidget(this);
}

void Widget::AddedToManager(WidgetManager* manager)
{
    widgetManager = manager;
}

void Widget::RemovedFromManager(WidgetManager*)
{
    widgetManager = nullptr;
}

void Widget::OrderInManagerChanged() {}

void Widget::SetVisible(bool isVisible)
{
    if (visible == isVisible)
        return;
    visible = isVisible;
    // Hiding uses the full redraw so what lay under the widget is drawn again; showing only needs
    // the widget itself.
    if (visible)
        MarkDirty();
    else
        MarkDirtyFull();
    // Asks the manager to RehupMouse, since the widget under the pointer may have changed.
    if (widgetManager)
        widgetManager->RehupMouse();
}

void Widget::SetColors(const int (*table)[4], int count)
{
    // A count of 0 leaves the table empty.
    colors.clear();
    for (int i = 0; i < count; ++i)
        colors.emplace_back(table[i][0], table[i][1], table[i][2], table[i][3]);
    MarkDirty();
}

void Widget::SetColors(const int (*table)[3], int count)
{
    colors.clear();
    for (int i = 0; i < count; ++i)
        colors.emplace_back(table[i][0], table[i][1], table[i][2], 255);
    MarkDirty();
}

void Widget::SetColor(int index, const Color& color)
{
    if (index < 0)
        return;
    // Example: with 2 colours, index 4 resizes to 5, leaving indices 2 and 3 default colours.
    if (static_cast<int>(colors.size()) <= index)
        colors.resize(index + 1);
    colors[index] = color;
    MarkDirty();
}

Color Widget::GetColor(int index)
{
    // A negative index returns a default colour without growing the table.
    if (index < 0)
        return Color();
    if (static_cast<int>(colors.size()) <= index)
        colors.resize(index + 1);
    return colors[index];
}

void Widget::SetOverlay(bool overlay)
{
    if (isOverlay == overlay)
        return;
    if (overlay) {
        // Spread while still a normal widget, so what lies under it is drawn into the buffer.
        MarkDirtyFull();
        isOverlay = true;
    } else {
        isOverlay = false;
        MarkDirty();
    }
}

void Widget::SetDisabled(bool isDisabled)
{
    if (disabled == isDisabled)
        return;
    disabled = isDisabled;
    // Only disabling tells the manager; re-enabling asks it to RehupMouse when the last pointer
    // position, in screen coordinates, lies inside the widget.
    if (disabled && widgetManager)
        widgetManager->DisableWidget(this);
    MarkDirty();
    if (!disabled && widgetManager && Contains(widgetManager->lastMouseX, widgetManager->lastMouseY))
        widgetManager->RehupMouse();
}

void Widget::ShowFinger(bool on)
{
    if (widgetManager)
        widgetManager->SetCursor(on ? CursorShape::Hand : CursorShape::Arrow);
}

void Widget::Resize(const Rect& rect)
{
    Resize(rect.x, rect.y, rect.width, rect.height);
}

void Widget::Resize(int newX, int newY, int newWidth, int newHeight)
{
    if (x == newX && y == newY && width == newWidth && height == newHeight)
        return;
    // Marked before the coordinates change so the old area is redrawn, then MarkDirty covers the
    // new one.
    MarkDirtyFull();  // the old area
    x = newX;
    y = newY;
    width = newWidth;
    height = newHeight;
    MarkDirty();
    if (widgetManager)
        widgetManager->RehupMouse();
}

void Widget::Move(int newX, int newY)
{
    Resize(newX, newY, width, height);
}

bool Widget::WantsFocus() const
{
    return false;
}

void Widget::Draw(Graphics*) {}

void Widget::Update()
{
    ++updateCount;
}

void Widget::UpdateF(float) {}

void Widget::GotFocus()
{
    hasFocus = true;
}

void Widget::LostFocus()
{
    hasFocus = false;
}

void Widget::KeyChar(unsigned char) {}

void Widget::KeyDown(int key)
{
    // Only Tab moves the focus: to tabPrev with Shift held, else tabNext; without a target nothing
    // happens.
    if (key != WidgetManager::kTabKey || !widgetManager)
        return;
    Widget* target = widgetManager->IsShiftDown() ? tabPrev : tabNext;
    if (target)
        widgetManager->SetFocus(target);
}

void Widget::KeyUp(int) {}

void Widget::MouseEnter()
{
    isOver = true;
    if (doFinger)
        ShowFinger(true);
}

void Widget::MouseLeave()
{
    isOver = false;
    if (doFinger)
        ShowFinger(false);
}

void Widget::MouseMove(int, int) {}

void Widget::MouseDown(int, int, int, int) {}

void Widget::MouseDown(int mx, int my, int clickCount)
{
    isDown = true;
    // Example: a count of -2 becomes button 1 (right) with 2 clicks.
    const MouseClick click = DecodeClickCount(clickCount);
    MouseDown(mx, my, static_cast<int>(click.button), click.clicks);
}

void Widget::MouseUp(int, int, int, int) {}

void Widget::MouseUp(int mx, int my, int clickCount)
{
    // The two-argument form runs first, so its override sees every release before the decoded
    // four-argument call.
    MouseUp(mx, my);
    const MouseClick click = DecodeClickCount(clickCount);
    MouseUp(mx, my, static_cast<int>(click.button), click.clicks);
}

void Widget::MouseUp(int, int)
{
    isDown = false;
}

void Widget::MouseDrag(int, int) {}

void Widget::MouseWheel(int) {}

bool Widget::IsPointVisible(int, int) const
{
    return true;
}

Rect Widget::WriteCenteredLine(Graphics* g, int offset, const std::string& text, const Color& color,
                               const Color& shadowColor, int shadowX, int shadowY)
{
    Font* font = g->GetFont();
    if (!font)
        return Rect();
    const int textWidth = font->StringWidth(text);
    // Example: widget 100 wide, text 40 wide gives left 30; text wider than the widget gives a
    // negative left.
    const int left = (width - textWidth) / 2;
    g->SetColor(shadowColor);
    g->DrawString(text, left + shadowX, offset + shadowY);
    g->SetColor(color);
    g->DrawString(text, left, offset);
    // The offset is the baseline, so the rectangle's top is the baseline minus the ascent.
    return Rect(left, offset - font->GetAscent(), textWidth, font->GetHeight());
}

Rect Widget::WriteCenteredLine(Graphics* g, int offset, const std::string& text)
{
    Font* font = g->GetFont();
    if (!font)
        return Rect();
    const int textWidth = font->StringWidth(text);
    const int left = (width - textWidth) / 2;
    g->DrawString(text, left, offset);
    return Rect(left, offset - font->GetAscent(), textWidth, font->GetHeight());
}

int Widget::WriteString(Graphics* g, const std::string& text, int px, int py, int areaWidth, int justification,
                        bool draw, int offset, int length)
{
    return g->DrawColoredString(text, px, py, areaWidth, justification, draw, offset, length);
}

int Widget::WriteWordWrapped(Graphics* g, const Rect& rect, const std::string& text, int lineSpacing,
                             int justification)
{
    return g->DrawWordWrapped(rect, text, lineSpacing, justification);
}

int Widget::GetWordWrappedHeight(Graphics* g, int areaWidth, const std::string& text, int lineSpacing)
{
    // A context without a destination measures and draws nothing.
    Graphics measure;
    measure.SetFont(g->GetFont());
    return measure.DrawWordWrapped(Rect(0, 0, areaWidth, 0), text, lineSpacing);
}

int Widget::GetNumDigits(int number) const
{
    int digits = 1;
    // A negative number skips the loop and counts as 1 digit. Example: 12345 gives 5.
    for (; number >= 10; number /= 10)
        ++digits;
    return digits;
}

void Widget::WriteNumberFromStrip(Graphics* g, int number, int px, int py, Image* strip, int spacing)
{
    if (!strip)
        return;
    // The strip holds the ten digits in equal cells. Example: a 100-pixel strip and the number 207
    // draw source x 20, 0 and 70, moving px by 10 plus spacing each time.
    const int cellWidth = strip->GetWidth() / 10;
    const std::string digits = std::to_string(number < 0 ? 0 : number);
    for (const char digit : digits) {
        g->DrawImage(strip, px, py, Rect((digit - '0') * cellWidth, 0, cellWidth, strip->GetHeight()));
        px += cellWidth + spacing;
    }
}

bool Widget::Contains(int px, int py) const
{
    return GetRect().Contains(px, py);
}

Rect Widget::GetInsetRect() const
{
    // Example: a widget at (10, 10) sized 50 by 20 with left and right insets of 2 tests (12, 10,
    // 46, 20).
    return Rect(x + mouseInsets.left, y + mouseInsets.top, width - mouseInsets.left - mouseInsets.right,
                height - mouseInsets.top - mouseInsets.bottom);
}

Rect Widget::GetRect() const
{
    return Rect(x, y, width, height);
}

bool Widget::Intersects(const Widget* other) const
{
    return GetRect().Intersects(other->GetRect());
}

void Widget::MarkDirtyFull()
{
    // Without a manager only the flag is set.
    if (widgetManager)
        widgetManager->MarkDirtyFull(this);
    else
        dirty = true;
}

void Widget::MarkDirty()
{
    if (widgetManager)
        widgetManager->MarkDirty(this);
    else
        dirty = true;
}

}  // namespace Zest
