#include "framework/widgets/WidgetManager.h"

#include "framework/graphics/DDImage.h"
#include "framework/graphics/DDInterface.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/widgets/Widget.h"

#include <algorithm>
#include <mutex>

namespace Zest {

namespace {

// `downButtons` bit of a click count: 1 left, 2 right (negative counts), 4 middle (3).
int ButtonBit(int clickCount)
{
    if (clickCount < 0)
        return WidgetManager::kRightButton;
    if (clickCount == 3)
        return WidgetManager::kMiddleButton;
    return WidgetManager::kLeftButton;
}

bool IsOpaque(const Widget* widget)
{
    return !widget->hasAlpha && !widget->hasTransparencies;
}

}  // namespace

WidgetManager::WidgetManager(ZestAppBase* application)
    : app(application), cursorWidget(std::make_unique<CursorWidget>())
{
}

WidgetManager::~WidgetManager()
{
    // Widgets still listed belong to someone else and may outlive us: leave none pointing here.
    for (Widget* widget : widgets)
        widget->widgetManager = nullptr;
}

// ---- The list ----

std::ptrdiff_t WidgetManager::IndexOf(const Widget* widget) const
{
    const auto found = std::find(widgets.begin(), widgets.end(), widget);
    return found == widgets.end() ? -1 : found - widgets.begin();
}

bool WidgetManager::HasWidget(const Widget* widget) const
{
    return widget && IndexOf(widget) >= 0;
}

void WidgetManager::Unlink(std::size_t index)
{
    widgets.erase(widgets.begin() + static_cast<std::ptrdiff_t>(index));
    widgetCount = static_cast<int>(widgets.size());
    for (Pass* pass : passes) {
        if (index < pass->next)
            --pass->next;
    }
}

void WidgetManager::Insert(std::size_t index, Widget* widget)
{
    widgets.insert(widgets.begin() + static_cast<std::ptrdiff_t>(index), widget);
    widgetCount = static_cast<int>(widgets.size());
    for (Pass* pass : passes) {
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
    passes.push_back(&pass);
    while (pass.next < widgets.size())
        visit(widgets[pass.next++]);
    passes.erase(std::find(passes.begin(), passes.end(), &pass));
    return pass.missed;
}

void WidgetManager::KeepCursorOnTop(const Widget* raised)
{
    if (showCursorWidget && raised != cursorWidget.get())
        BringToFront(cursorWidget.get());
}

void WidgetManager::AddWidget(Widget* widget)
{
    if (!widget)
        return;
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
    overWidget = nullptr;
    if (old)
        old->MouseLeave();
}

void WidgetManager::DisableWidget(Widget* widget)
{
    if (!widget)
        return;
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
    if (widget == focusWidget)
        return;
    if (Widget* old = focusWidget) {
        focusWidget = nullptr;
        old->LostFocus();
        if (focusWidget)
            return;  // its handler already moved the focus on; that choice stands
    }
    if (!HasWidget(widget))
        return;
    focusWidget = widget;
    if (hasFocus)
        widget->GotFocus();
}

void WidgetManager::GotFocus()
{
    hasFocus = true;
    if (focusWidget)
        focusWidget->GotFocus();
}

void WidgetManager::LostFocus()
{
    // The key-up events will never come from the window system now.
    for (int key = 0; key < kKeyCount; ++key) {
        if (keyDown[key])
            KeyUp(key);
    }
    hasFocus = false;
    if (focusWidget)
        focusWidget->LostFocus();
}

void WidgetManager::SendMouseUp(Widget* widget, int clickCount)
{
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
    for (Widget* widget : widgets)
        widget->dirty = true;
}

void WidgetManager::MarkDirty(Widget* widget)
{
    anyDirty = true;
    if (widget->dirty)
        return;
    widget->dirty = true;
    if (widget->isOverlay)
        return;
    if (widget->hasTransparencies) {
        MarkDirtyFull(widget);
        return;
    }
    const std::ptrdiff_t index = IndexOf(widget);
    if (index < 0)
        return;
    for (std::size_t i = static_cast<std::size_t>(index) + 1; i < widgets.size(); ++i) {
        if (widgets[i]->visible && widgets[i]->Intersects(widget))
            MarkDirty(widgets[i]);
    }
}

void WidgetManager::MarkDirtyFull(Widget* widget)
{
    anyDirty = true;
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
        if (IsOpaque(below) && below->Contains(area.x, area.y) &&
            below->Contains(area.Right() - 1, area.Bottom() - 1)) {
            below->MarkDirty();
            break;
        }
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
    RunPass([fraction](Widget* widget) { widget->UpdateF(fraction); });
    return anyDirty;
}

// ---- Drawing ----

void WidgetManager::CloseDirtyOverOverlap()
{
    // A dirty widget may have been marked before it moved or was restacked, when its spread no
    // longer matches the list: whatever lies above it now must be drawn again after it.
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        Widget* widget = widgets[i];
        if (!widget->dirty || !widget->visible || widget->isOverlay)
            continue;
        for (std::size_t j = i + 1; j < widgets.size(); ++j) {
            if (widgets[j]->visible && widgets[j]->Intersects(widget))
                widgets[j]->dirty = true;
        }
    }
}

std::size_t WidgetManager::FirstVisibleOverlay() const
{
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        if (widgets[i]->isOverlay && widgets[i]->visible)
            return i;
    }
    return widgets.size();
}

bool WidgetManager::AnyDirty(std::size_t from, std::size_t to) const
{
    for (std::size_t i = from; i < to && i < widgets.size(); ++i) {
        if (widgets[i]->dirty)
            return true;
    }
    return false;
}

// Where a widget's drawing can land on the screen.
Rect WidgetManager::DrawArea(Widget* widget) const
{
    const Rect screen(0, 0, screenImage->GetWidth(), screenImage->GetHeight());
    return widget->clip ? widget->GetRect().Intersection(screen) : screen;
}

bool WidgetManager::DrawWidgets(Image* target, std::size_t from, std::size_t to, bool all, std::vector<Rect>* areas)
{
    const Graphics screen(target);
    bool drew = false;
    for (std::size_t i = from; i < to && i < widgets.size(); ++i) {
        Widget* widget = widgets[i];
        if (!widget->visible || !(all || widget->dirty))
            continue;
        if (areas)
            areas->push_back(DrawArea(widget));
        Graphics g(screen);
        if (widget->clip)
            g.ClipRect(widget->x, widget->y, widget->width, widget->height);
        g.Translate(static_cast<float>(widget->x), static_cast<float>(widget->y));
        widget->Draw(&g);
        widget->dirty = false;
        drew = true;
    }
    return drew;
}

// True when the buffer is new and so holds nothing yet.
bool WidgetManager::PrepareOverlayBuffer()
{
    const int w = screenImage->GetWidth();
    const int h = screenImage->GetHeight();
    if (overlayBuffer && overlayBuffer->GetWidth() == w && overlayBuffer->GetHeight() == h)
        return false;
    overlayBuffer = std::make_unique<MemoryImage>();
    overlayBuffer->CreateBlank(w, h);
    // Black like a fresh screen where no widget draws, and opaque so copying it back is exact.
    overlayBuffer->FillRect(Rect(0, 0, w, h), Color::Black, 0);
    return true;
}

void WidgetManager::CopyOverlayBufferToScreen(const std::vector<Rect>& areas)
{
    // The buffer is opaque throughout, so blitting it is a copy; going through the image's own
    // operation keeps what the screen knows about its pixels up to date.
    const Rect screen(0, 0, screenImage->GetWidth(), screenImage->GetHeight());
    for (const Rect& area : areas) {
        const Rect r = area.Intersection(screen);
        if (r.width > 0 && r.height > 0)
            screenImage->BlitImage(overlayBuffer.get(), r.x, r.y, r, Color::White, 0);
    }
}

// Widgets below the first visible overlay are drawn into the overlay buffer (or straight onto
// the screen when there is no overlay); overlays and whatever lies above them are then drawn
// over a fresh copy of that buffer, so a moving cursor never makes the others redraw.
bool WidgetManager::DrawScreen()
{
    if (!screenImage)
        return false;  // the display is lost; everything stays dirty until it is back
    // The cursor thread draws on the display's screen too: keep it out for the whole pass.
    auto* display = dynamic_cast<DDImage*>(screenImage);
    if (display && display->GetDisplay()) {
        std::lock_guard lock(display->GetDisplay()->GetDisplayLock());
        return DrawLockedScreen();
    }
    return DrawLockedScreen();
}

bool WidgetManager::DrawLockedScreen()
{
    CloseDirtyOverOverlap();
    const std::size_t split = FirstVisibleOverlay();
    const bool hasOverlay = split < widgets.size();
    // A new buffer, or the change to or from drawing through one, leaves stale pixels behind.
    const bool fresh = hasOverlay && PrepareOverlayBuffer();
    const bool redrawAll = fresh || hasOverlay != lastHadOverlay;
    const bool restoreAll = redrawAll || screenImage != lastDrawnScreen;
    lastDrawnScreen = screenImage;
    std::vector<Rect> restore;  // what must come back from the buffer before the overlays
    bool drewBelow = false;
    if (redrawAll || AnyDirty(0, widgets.size()))
        drewBelow = DrawWidgets(hasOverlay ? overlayBuffer.get() : screenImage, 0, split, redrawAll, &restore);
    bool drewAbove = false;
    if (hasOverlay && (drewBelow || AnyDirty(split, widgets.size()) || restoreAll)) {
        restore.insert(restore.end(), overlayAreas.begin(), overlayAreas.end());
        overlayAreas.clear();
        for (std::size_t i = split; i < widgets.size(); ++i) {
            if (widgets[i]->visible)
                overlayAreas.push_back(DrawArea(widgets[i]));
        }
        restore.insert(restore.end(), overlayAreas.begin(), overlayAreas.end());
        if (restoreAll)
            restore.assign(1, Rect(0, 0, screenImage->GetWidth(), screenImage->GetHeight()));
        CopyOverlayBufferToScreen(restore);
        drewAbove = DrawWidgets(screenImage, split, widgets.size(), true, nullptr);
    }
    if (!hasOverlay)
        overlayAreas.clear();
    lastHadOverlay = hasOverlay;
    return drewBelow || drewAbove;
}

// ---- Mouse ----

Widget* WidgetManager::GetWidgetAt(int px, int py)
{
    for (std::size_t i = widgets.size(); i-- > 0;) {
        Widget* widget = widgets[i];
        if (widget->visible && widget->mouseVisible && widget->GetInsetRect().Contains(px, py)) {
            if (widget->disabled)
                return nullptr;  // a disabled widget blocks the point
            if (widget->IsPointVisible(px - widget->x, py - widget->y))
                return widget;
        }
        if (widget == baseModalWidget)
            break;
    }
    return nullptr;
}

void WidgetManager::MoveCursorWidget(int px, int py)
{
    cursorWidget->Move(px - cursorWidget->HotSpotX(), py - cursorWidget->HotSpotY());
}

void WidgetManager::MousePosition(int px, int py)
{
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
        if (widget && !overWidget) {
            overWidget = widget;
            widget->MouseEnter();
            if (overWidget == widget)
                widget->MouseMove(px - widget->x, py - widget->y);
        }
    }
    if (showCursorWidget && moved)
        MoveCursorWidget(px, py);
}

void WidgetManager::RehupMouse()
{
    if (lastDownWidget && downButtons != 0) {
        if (GetWidgetAt(lastMouseX, lastMouseY) != lastDownWidget)
            LeaveOverWidget();
    } else if (mouseIn) {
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
    Widget* target = lastDownWidget && downButtons != 0 ? lastDownWidget : GetWidgetAt(px, py);
    downButtons |= bit;
    lastDownWidget = target;
    if (!target)
        return;
    if (target->WantsFocus())
        SetFocus(target);
    if (lastDownWidget != target)
        return;  // a focus handler removed it
    target->MouseDown(px - target->x, py - target->y, clickCount);
}

void WidgetManager::MouseUp(int px, int py, int clickCount)
{
    lastInputUpdateCount = updateCount;
    const int bit = ButtonBit(clickCount);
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
    if (key >= 0 && key < kKeyCount)
        keyDown[key] = true;
    if (focusWidget)
        focusWidget->KeyDown(key);
}

void WidgetManager::KeyUp(int key)
{
    lastInputUpdateCount = updateCount;
    if (key >= 0 && key < kKeyCount)
        keyDown[key] = false;
    if (key == kTabKey && IsCtrlDown())
        return;
    if (focusWidget)
        focusWidget->KeyUp(key);
}

void WidgetManager::KeyChar(char character)
{
    lastInputUpdateCount = updateCount;
    if (character == '\t' && IsCtrlDown()) {
        if (defaultTab)
            defaultTab->KeyChar(character);
        return;
    }
    if (focusWidget)
        focusWidget->KeyChar(character);
}

}  // namespace Zest
