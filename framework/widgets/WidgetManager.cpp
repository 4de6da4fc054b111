/*
 * Keeps the application's widgets in one stacking list and does the bookkeeping around it: adding,
 * removing and restacking entries, dropping hover, press, focus and modal references when widgets
 * leave or sink under the base modal widget, spreading dirty marks to overlapping widgets, and
 * running update passes. Every list change goes through Unlink and Insert, which keep widgetCount
 * and each running Pass in step, so a pass keeps its place when a handler edits the list mid-pass.
 * Handlers called from here may re-enter the manager, so state is cleared before each call.
 */
#include "framework/widgets/WidgetManager.h"

#include "framework/graphics/MemoryImage.h"
#include "framework/platform/Clipboard.h"
#include "framework/widgets/Widget.h"

#include <algorithm>

namespace Zest {

namespace {

// Only a widget with neither alpha nor transparencies can end MarkDirtyFull's downward walk.
bool IsOpaque(const Widget* widget)
{
    return !widget->hasAlpha && !widget->hasTransparencies;
}

}  // namespace

WidgetManager::WidgetManager() : cursorWidget(std::make_unique<CursorWidget>()) {}

WidgetManager::~WidgetManager()
{
    // Widgets still listed belong to someone else and may outlive us: leave none pointing here.
    for (Widget* widget : widgets)
        widget->widgetManager = nullptr;
}
void WidgetManager::SetCursor(CursorShape shape) const
{
    if (cursorListener)
        cursorListener(shape);
}

std::string WidgetManager::ReadClipboard() const
{
    return clipboardReader ? clipboardReader() : GetClipboardText();
}

// ---- The list ----

std::ptrdiff_t WidgetManager::IndexOf(const Widget* widget) const
{
    const auto found = std::find(widgets.begin(), widgets.end(), widget);
    // Position counted from the bottom (0), or -1 when not listed.
    return found == widgets.end() ? -1 : found - widgets.begin();
}

bool WidgetManager::HasWidget(const Widget* widget) const
{
    // Null is rejected before the list is searched.
    return widget && IndexOf(widget) >= 0;
}

void WidgetManager::Unlink(std::size_t index)
{
    widgets.erase(widgets.begin() + static_cast<std::ptrdiff_t>(index));
    widgetCount = static_cast<int>(widgets.size());
    for (Pass* pass : passes) {
        // After the erase every later widget slides down one, so a pass whose next lies beyond
        // index moves back with it. Example: next = 3, index 1 removed, next becomes 2, still the
        // same widget; next == index already points at the widget that slid into the hole.
        if (index < pass->next)
            --pass->next;
    }
}

void WidgetManager::Insert(std::size_t index, Widget* widget)
{
    widgets.insert(widgets.begin() + static_cast<std::ptrdiff_t>(index), widget);
    widgetCount = static_cast<int>(widgets.size());
    for (Pass* pass : passes) {
        // A slot behind the pass bumps next so no visited widget is seen twice, and sets missed
        // because the new widget sits among the visited ones. Inserting exactly at next lies ahead
        // and is visited normally.
        if (index < pass->next) {
            ++pass->next;
            pass->missed = true;
        }
    }
}

template <typename Visit>
bool WidgetManager::RunPass(Visit visit)
{
    Pass pass;
    // Registered so Unlink and Insert adjust this stack-held pass while visit runs; nested passes
    // each get their own entry.
    passes.push_back(&pass);
    while (pass.next < widgets.size())
        visit(widgets[pass.next++]);
    passes.erase(std::find(passes.begin(), passes.end(), &pass));
    return pass.missed;
}

void WidgetManager::KeepCursorOnTop(const Widget* raised)
{
    // Skipping the cursor widget itself stops BringToFront and this method from calling each other
    // forever.
    if (showCursorWidget && raised != cursorWidget.get())
        BringToFront(cursorWidget.get());
}

void WidgetManager::AddWidget(Widget* widget)
{
    if (!widget)
        return;
    // A widget already listed keeps its place and gets no second AddedToManager.
    if (!HasWidget(widget)) {
        Insert(widgets.size(), widget);
        widget->AddedToManager(this);
        MarkDirty(widget);
    }
    KeepCursorOnTop(widget);
    RehupMouse();
}

void WidgetManager::RemoveWidget(Widget* widget)
{
    const std::ptrdiff_t index = widget ? IndexOf(widget) : -1;
    if (index < 0)
        return;
    // Marked while still listed so IndexOf finds it and the widgets below and above are reached.
    MarkDirtyFull(widget);  // what it covered shows again
    Unlink(static_cast<std::size_t>(index));
    DisableWidget(widget);
    if (popupCommandWidget == widget)
        popupCommandWidget = nullptr;
    if (defaultTab == widget)
        defaultTab = nullptr;
    if (HasWidget(widget))
        return;  // one of the handlers above added it straight back: it stays
    widget->RemovedFromManager(this);
    RehupMouse();
}

void WidgetManager::BringToFront(Widget* widget)
{
    const std::ptrdiff_t index = widget ? IndexOf(widget) : -1;
    if (index < 0)
        return;
    // Already on top: no relinking or dirty mark, but the cursor, order notice and hover still
    // run.
    if (static_cast<std::size_t>(index) + 1 != widgets.size()) {
        Unlink(static_cast<std::size_t>(index));
        Insert(widgets.size(), widget);
        MarkDirty(widget);
    }
    KeepCursorOnTop(widget);
    widget->OrderInManagerChanged();
    RehupMouse();
}

void WidgetManager::PutInFront(Widget* widget, Widget* reference)
{
    const std::ptrdiff_t index = widget ? IndexOf(widget) : -1;
    if (index < 0 || widget == reference)
        return;
    // Unlinking first means reference's index is read afterwards. Example: [A,W,B,R], W above R:
    // unlink gives [A,B,R], R at 2, W inserted at 3.
    Unlink(static_cast<std::size_t>(index));
    const std::ptrdiff_t below = IndexOf(reference);
    Insert(below < 0 ? widgets.size() : static_cast<std::size_t>(below) + 1, widget);
    MarkDirty(widget);  // what now lies above it is redrawn over it
    KeepCursorOnTop(widget);
    widget->OrderInManagerChanged();
    RehupMouse();
}

bool WidgetManager::IsBelow(const Widget* a, const Widget* b) const
{
    // Scans bottom-up, so whichever is met first decides.
    for (const Widget* widget : widgets) {
        if (widget == a)
            return true;
        if (widget == b)
            return false;
    }
    return false;
}

// ---- Forgetting widgets, focus ----

void WidgetManager::LeaveOverWidget()
{
    Widget* old = overWidget;
    // Cleared before MouseLeave so the handler sees nothing hovered and a re-entrant call cannot
    // send a second leave.
    overWidget = nullptr;
    if (old)
        old->MouseLeave();
}

void WidgetManager::DisableWidget(Widget* widget)
{
    if (!widget)
        return;
    // Each role is checked on its own: one widget may be hovered, pressed and focused at once.
    if (widget == overWidget)
        LeaveOverWidget();
    if (widget == lastDownWidget)
        ReleaseHeldButtons();
    if (widget == focusWidget) {
        focusWidget = nullptr;
        widget->LostFocus();
    }
    if (widget == baseModalWidget)
        baseModalWidget = nullptr;
}

void WidgetManager::SetBaseModal(Widget* widget)
{
    baseModalWidget = widget;
    if (widget) {
        // Hover, press and focus held by widgets under the new base modal are dropped now, not on
        // the next event.
        if (overWidget && IsBelow(overWidget, widget))
            LeaveOverWidget();
        if (lastDownWidget && IsBelow(lastDownWidget, widget))
            ReleaseHeldButtons();
        if (focusWidget && IsBelow(focusWidget, widget)) {
            Widget* old = focusWidget;
            focusWidget = nullptr;
            old->LostFocus();
        }
    }
    RehupMouse();
}

void WidgetManager::SetFocus(Widget* widget)
{
    // Also covers null to null: no LostFocus/GotFocus pair for an unchanged focus.
    if (widget == focusWidget)
        return;
    if (Widget* old = focusWidget) {
        focusWidget = nullptr;
        old->LostFocus();
        if (focusWidget)
            return;  // its handler already moved the focus on; that choice stands
    }
    // Null or unlisted: the old focus is gone and none replaces it.
    if (!HasWidget(widget))
        return;
    focusWidget = widget;
    // Without window focus the call waits for the manager's GotFocus.
    if (hasFocus)
        widget->GotFocus();
}

void WidgetManager::GotFocus()
{
    hasFocus = true;
    if (focusWidget)
        focusWidget->GotFocus();
}

void WidgetManager::ReleaseHeldKeys()
{
    for (int key = 0; key < kKeyCount; ++key) {
        if (keyDown[key])
            KeyUp(key);
    }
}

void WidgetManager::LostFocus()
{
    // The key-up events will never come from the window system now.
    ReleaseHeldKeys();
    hasFocus = false;
    if (focusWidget)
        focusWidget->LostFocus();
}

void WidgetManager::SendMouseUp(Widget* widget, int clickCount)
{
    // Widget-relative coordinates from the last known pointer position.
    widget->MouseUp(lastMouseX - widget->x, lastMouseY - widget->y, clickCount);
}

void WidgetManager::ReleaseHeldButtons()
{
    // Forget the press first, so a handler that looks at the manager sees it released.
    Widget* widget = lastDownWidget;
    const int buttons = downButtons;
    lastDownWidget = nullptr;
    downButtons = 0;
    if (!widget)
        return;
    // Each held button gets its own MouseUp, left first, with click count 1, right -1, middle 3.
    if (buttons & kLeftButton)
        SendMouseUp(widget, 1);
    if (buttons & kRightButton)
        SendMouseUp(widget, -1);
    if (buttons & kMiddleButton)
        SendMouseUp(widget, 3);
}

// ---- Dirty marking and updates ----

void WidgetManager::Resize(int newWidth, int newHeight)
{
    if (newWidth != width || newHeight != height)
        overlayBuffer.reset();
    width = newWidth;
    height = newHeight;
}

void WidgetManager::MarkAllDirty()
{
    // No spreading needed: every widget is marked.
    for (Widget* widget : widgets)
        widget->dirty = true;
    // Asked when the screen's pixels can no longer be trusted: the next pass draws them all.
    hasKeptPass = false;
}

void WidgetManager::MarkDirty(Widget* widget)
{
    // Set even for an already dirty widget, so UpdateFrame reports every request made during its
    // pass.
    anyDirty = true;
    // An already dirty widget stops the recursion; its neighbours were reached when it was marked.
    if (widget->dirty)
        return;
    widget->dirty = true;
    // Overlays are drawn over a fresh buffer copy, so their marks spread nowhere.
    if (widget->isOverlay)
        return;
    if (widget->hasTransparencies) {
        MarkDirtyFull(widget);
        return;
    }
    const std::ptrdiff_t index = IndexOf(widget);
    if (index < 0)
        return;
    // Each overlapping visible widget above redraws over it, and the recursion reaches those above
    // that one.
    for (std::size_t i = static_cast<std::size_t>(index) + 1; i < widgets.size(); ++i) {
        if (widgets[i]->visible && widgets[i]->Intersects(widget))
            MarkDirty(widgets[i]);
    }
}

void WidgetManager::MarkDirtyFull(Widget* widget)
{
    anyDirty = true;
    // No already-dirty shortcut here: the walk below runs every time.
    widget->dirty = true;
    if (widget->isOverlay)
        return;
    const std::ptrdiff_t index = IndexOf(widget);
    if (index < 0)
        return;
    // Downwards until an opaque widget covers the whole (on-screen) area.
    const Rect area = widget->GetRect().Intersection(Rect(0, 0, width, height));
    for (std::ptrdiff_t i = index - 1; i >= 0; --i) {
        Widget* below = widgets[static_cast<std::size_t>(i)];
        if (!below->visible)
            continue;
        // Both corners inside one rectangle means it covers the whole area and hides everything
        // further down.
        if (IsOpaque(below) && below->Contains(area.x, area.y) &&
            below->Contains(area.Right() - 1, area.Bottom() - 1)) {
            below->MarkDirty();
            break;
        }
        // Widgets below that cover only part, or show through, are marked and spread upwards.
        if (below->Intersects(widget))
            MarkDirty(below);
    }
    for (std::size_t i = static_cast<std::size_t>(index) + 1; i < widgets.size(); ++i) {
        if (widgets[i]->visible && widgets[i]->Intersects(widget))
            MarkDirty(widgets[i]);
    }
}

bool WidgetManager::UpdateFrame()
{
    anyDirty = false;
    // A fresh count tags widgets already updated this frame.
    const int count = ++updateCount;
    const auto updateOnce = [count](Widget* widget) {
        if (widget->lastUpdateCount == count)
            return;
        widget->lastUpdateCount = count;
        widget->Update();
    };
    // A widget restacked below the running pass is caught by another sweep; `lastUpdateCount`
    // keeps everyone else from a second update.
    while (RunPass(updateOnce)) {
    }
    return anyDirty;
}

bool WidgetManager::UpdateFrameF(float fraction)
{
    anyDirty = false;
    ++updateCount;
    // One pass only: a widget restacked behind it waits for the next frame.
    RunPass([fraction](Widget* widget) { widget->UpdateF(fraction); });
    return anyDirty;
}

}  // namespace Zest
