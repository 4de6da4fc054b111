// Drawing the widget list onto the screen image.
#include "framework/widgets/WidgetManager.h"

#include "framework/graphics/DDImage.h"
#include "framework/graphics/DDInterface.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/widgets/Widget.h"

#include <mutex>
#include <utility>

namespace Zest {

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
    // A display image like the screen, so whatever draws only on display images (system-font
    // text) shows under the overlays too.
    auto* screen = dynamic_cast<DDImage*>(screenImage);
    overlayBuffer = std::make_unique<DDImage>(screen ? screen->GetDisplay() : nullptr);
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
    auto* screen = dynamic_cast<DDImage*>(screenImage);
    DDInterface* display = screen ? screen->GetDisplay() : nullptr;
    if (!display)
        return DrawLockedScreen();
    std::lock_guard lock(display->GetDisplayLock());
    const bool drew = DrawLockedScreen();
    for (const Rect& area : drawnAreas)
        display->MarkChanged(area);
    return drew;
}

void WidgetManager::NoteDrawn(const std::vector<Rect>& areas)
{
    const Rect screen(0, 0, screenImage->GetWidth(), screenImage->GetHeight());
    for (const Rect& area : areas) {
        const Rect r = area.Intersection(screen);
        if (r.width > 0 && r.height > 0)
            drawnAreas.push_back(r);
    }
}

bool WidgetManager::RepeatsKeptPass(bool hasOverlay) const
{
    // A screen without a stamp holds no pixels we could vouch for.
    const std::uint64_t screenStamp = ContentStampOf(screenImage);
    if (!hasKeptPass || screenStamp == 0 || screenStamp != screenStampAfterKept)
        return false;
    if (hasOverlay && ContentStampOf(overlayBuffer.get()) != bufferStampAfterKept)
        return false;
    return recording.below->Same(*kept.below) && recording.above->Same(*kept.above);
}

void WidgetManager::KeepPass(bool hasOverlay)
{
    std::swap(recording, kept);
    hasKeptPass = true;
    screenStampAfterKept = ContentStampOf(screenImage);
    bufferStampAfterKept = hasOverlay ? ContentStampOf(overlayBuffer.get()) : 0;
}

// The widgets draw into recordings; what they asked for is then done on the real images, unless
// it is exactly what the last pass did over the pictures that pass left (a screen that redraws
// the same picture on every update), which leaves the screen untouched.
bool WidgetManager::DrawLockedScreen()
{
    drawnAreas.clear();
    CloseDirtyOverOverlap();
    const std::size_t split = FirstVisibleOverlay();
    const bool hasOverlay = split < widgets.size();
    // A new buffer, or the change to or from drawing through one, leaves stale pixels behind.
    const bool fresh = hasOverlay && PrepareOverlayBuffer();
    const bool redrawAll = fresh || hasOverlay != lastHadOverlay;
    const bool restoreAll = redrawAll || screenImage != lastDrawnScreen;
    lastDrawnScreen = screenImage;
    lastHadOverlay = hasOverlay;
    Image* below = hasOverlay ? overlayBuffer.get() : screenImage;
    recording.below->Reset(below->GetWidth(), below->GetHeight());
    recording.above->Reset(screenImage->GetWidth(), screenImage->GetHeight());
    std::vector<Rect> restore;  // what must come back from the buffer before the overlays
    bool drewBelow = false;
    if (redrawAll || AnyDirty(0, widgets.size()))
        drewBelow = DrawWidgets(recording.below.get(), 0, split, redrawAll, &restore);
    const bool drawAbove = hasOverlay && (drewBelow || AnyDirty(split, widgets.size()) || restoreAll);
    bool drewAbove = false;
    if (drawAbove) {
        restore.insert(restore.end(), overlayAreas.begin(), overlayAreas.end());
        overlayAreas.clear();
        for (std::size_t i = split; i < widgets.size(); ++i) {
            if (widgets[i]->visible)
                overlayAreas.push_back(DrawArea(widgets[i]));
        }
        restore.insert(restore.end(), overlayAreas.begin(), overlayAreas.end());
        if (restoreAll)
            restore.assign(1, Rect(0, 0, screenImage->GetWidth(), screenImage->GetHeight()));
        drewAbove = DrawWidgets(recording.above.get(), split, widgets.size(), true, nullptr);
    } else if (!hasOverlay) {
        overlayAreas.clear();
    }
    if (!drewBelow && !drawAbove)
        return false;
    if (!restoreAll && RepeatsKeptPass(hasOverlay))
        return true;
    recording.below->Replay(*below);
    if (drawAbove) {
        CopyOverlayBufferToScreen(restore);
        recording.above->Replay(*screenImage);
    }
    NoteDrawn(restore);
    KeepPass(hasOverlay);
    return drewBelow || drewAbove;
}

}  // namespace Zest
