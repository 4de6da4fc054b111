// Mouse and keyboard routing.
#include "framework/widgets/WidgetManager.h"

#include "framework/widgets/MouseClick.h"
#include "framework/widgets/Widget.h"

namespace Zest {

namespace {

// `downButtons` bit of a click count's button.
int ButtonBit(int clickCount)
{
    // The decoded button picks the bit: Right and Middle get their own, while Left, and any value
    // the switch does not list, fall through to the left bit.
    switch (DecodeClickCount(clickCount).button) {
    case MouseButton::Right:
        return WidgetManager::kRightButton;
    case MouseButton::Middle:
        return WidgetManager::kMiddleButton;
    case MouseButton::Left:
        break;
    }
    return WidgetManager::kLeftButton;
}

}  // namespace

Widget* WidgetManager::GetWidgetAt(int px, int py)
{
    // Walks from the end of the list, so the last widget that holds the point wins over earlier
    // ones.
    for (std::size_t i = widgets.size(); i-- > 0;) {
        Widget* widget = widgets[i];
        if (widget->visible && widget->mouseVisible && widget->GetInsetRect().Contains(px, py)) {
            // A disabled widget under the point ends the search with no widget, instead of letting
            // the point reach the widgets before it.
            if (widget->disabled)
                return nullptr;  // a disabled widget blocks the point
            // A widget whose IsPointVisible declines the widget-local point lets the search go on
            // to earlier widgets.
            if (widget->IsPointVisible(px - widget->x, py - widget->y))
                return widget;
        }
        // The test comes after the hit test, so the modal widget itself can still be found while
        // every widget before it is out of reach.
        if (widget == baseModalWidget)
            break;
    }
    return nullptr;
}

void WidgetManager::MoveCursorWidget(int px, int py)
{
    // The hot spot lands on the pointer: a pointer at (100, 50) with hot spot (4, 2) moves the
    // cursor widget to (96, 48).
    cursorWidget->Move(px - cursorWidget->HotSpotX(), py - cursorWidget->HotSpotY());
}

void WidgetManager::MousePosition(int px, int py)
{
    // Worked out before the stored position is updated, so a repeated position sends no MouseMove.
    const bool moved = px != lastMouseX || py != lastMouseY;
    lastMouseX = px;
    lastMouseY = py;
    Widget* widget = GetWidgetAt(px, py);
    if (widget == overWidget) {
        if (moved && widget)
            widget->MouseMove(px - widget->x, py - widget->y);
    } else {
        LeaveOverWidget();
        // The leave handler may have changed the list or hovered something itself.
        widget = GetWidgetAt(px, py);
        // If the leave handler already made another widget the hovered one, that widget is kept
        // and no enter is sent.
        if (widget && !overWidget) {
            overWidget = widget;
            widget->MouseEnter();
            // The enter handler may move the hover elsewhere, and the first move is sent only if
            // it did not.
            if (overWidget == widget)
                widget->MouseMove(px - widget->x, py - widget->y);
        }
    }
    if (showCursorWidget && moved)
        MoveCursorWidget(px, py);
}

void WidgetManager::RehupMouse()
{
    // While a button is held the pressed widget keeps the mouse: only leaving it is checked, and
    // no other widget is entered.
    if (lastDownWidget && downButtons != 0) {
        if (GetWidgetAt(lastMouseX, lastMouseY) != lastDownWidget)
            LeaveOverWidget();
    } else if (mouseIn) {
        // Rerunning with the last position makes moved false, so only enter and leave changes are
        // sent.
        MousePosition(lastMouseX, lastMouseY);
    }
}

void WidgetManager::MouseMove(int px, int py)
{
    lastInputUpdateCount = updateCount;
    if (downButtons == 0) {
        mouseIn = true;
        MousePosition(px, py);
    } else {
        MouseDrag(px, py);
    }
}

void WidgetManager::MouseDrag(int px, int py)
{
    lastInputUpdateCount = updateCount;
    mouseIn = true;
    const bool moved = px != lastMouseX || py != lastMouseY;
    lastMouseX = px;
    lastMouseY = py;
    if (overWidget && overWidget != lastDownWidget)
        LeaveOverWidget();
    if (Widget* down = lastDownWidget) {
        down->MouseDrag(px - down->x, py - down->y);
        if (GetWidgetAt(px, py) != down) {
            LeaveOverWidget();
        } else if (!overWidget) {
            overWidget = down;
            down->MouseEnter();
        }
    }
    if (showCursorWidget && moved)
        MoveCursorWidget(px, py);
}

void WidgetManager::MouseDown(int px, int py, int clickCount)
{
    lastInputUpdateCount = updateCount;
    const int bit = ButtonBit(clickCount);
    MousePosition(px, py);
    if (popupCommandWidget && !popupCommandWidget->Contains(px, py)) {
        Widget* popup = popupCommandWidget;
        popupCommandWidget = nullptr;
        RemoveWidget(popup);
    }
    // A second button pressed while one is held goes to the widget the first one went to, not to
    // the widget under the pointer.
    Widget* target = lastDownWidget && downButtons != 0 ? lastDownWidget : GetWidgetAt(px, py);
    downButtons |= bit;
    // Recorded even when null, so the release of this button reaches no widget.
    lastDownWidget = target;
    if (!target)
        return;
    if (target->WantsFocus())
        SetFocus(target);
    // SetFocus can run handlers, and if one changed lastDownWidget the press is dropped.
    if (lastDownWidget != target)
        return;  // a focus handler removed it
    target->MouseDown(px - target->x, py - target->y, clickCount);
}

void WidgetManager::MouseUp(int px, int py, int clickCount)
{
    lastInputUpdateCount = updateCount;
    const int bit = ButtonBit(clickCount);
    // Only a release of a button seen going down is passed on. When the last held button goes,
    // lastDownWidget is cleared before the handler runs, so the handler and the hover update after
    // it see no drag.
    if (lastDownWidget && (downButtons & bit)) {
        downButtons &= ~bit;
        Widget* down = lastDownWidget;
        if (downButtons == 0)
            lastDownWidget = nullptr;
        down->MouseUp(px - down->x, py - down->y, clickCount);
    } else {
        downButtons &= ~bit;
    }
    MousePosition(px, py);
}

void WidgetManager::MouseExit(int, int)
{
    lastInputUpdateCount = updateCount;
    mouseIn = false;
    LeaveOverWidget();
}

void WidgetManager::MouseWheel(int delta)
{
    lastInputUpdateCount = updateCount;
    if (focusWidget)
        focusWidget->MouseWheel(delta);
}

// ---- Keyboard ----

void WidgetManager::KeyDown(int key)
{
    lastInputUpdateCount = updateCount;
    lastKeyRepeated = false;
    if (key >= 0 && key < kKeyCount) {
        // The key counts as repeated when it was already down with no KeyUp in between; keys
        // outside the table still reach the focused widget but are never tracked.
        lastKeyRepeated = keyDown[key];
        keyDown[key] = true;
    }
    if (focusWidget)
        focusWidget->KeyDown(key);
}

void WidgetManager::KeyUp(int key)
{
    lastInputUpdateCount = updateCount;
    if (key >= 0 && key < kKeyCount)
        keyDown[key] = false;
    // A Ctrl+Tab release is kept from the focused widget, matching KeyChar, which sends Ctrl+Tab
    // to defaultTab.
    if (key == kTabKey && IsCtrlDown())
        return;
    if (focusWidget)
        focusWidget->KeyUp(key);
}

void WidgetManager::KeyChar(unsigned char character)
{
    lastInputUpdateCount = updateCount;
    // Ctrl+Tab goes to defaultTab instead of the focused widget, and is dropped when there is no
    // defaultTab.
    if (character == '\t' && IsCtrlDown()) {
        if (defaultTab)
            defaultTab->KeyChar(character);
        return;
    }
    if (focusWidget)
        focusWidget->KeyChar(character);
}

}  // namespace Zest
