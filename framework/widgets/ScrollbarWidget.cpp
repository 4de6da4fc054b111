/*
 * Keeps a scroll value between 0 and maxValue minus pageSize, turns it into thumb pixels and back,
 * and changes it from track presses, thumb drags and the two arrow buttons. The arrows are
 * ScrollbuttonWidgets that the bar owns; they follow the bar into and out of the manager and are
 * kept in front of it. Each setter clamps through ClampValue, which also updates the enabled and
 * visible state and tells the listener of a change. A track press pages once at once and sets
 * updateMode, which Update then repeats until the thumb reaches the pointer or MouseUp ends it.
 */
#include "framework/widgets/ScrollbarWidget.h"

#include "framework/graphics/Graphics.h"
#include "framework/widgets/ScrollListener.h"
#include "framework/widgets/WidgetManager.h"

#include <algorithm>

namespace Zest {

namespace {

// These ids must match the ids the header gives the up and down buttons, since StepByArrow and
// ScrollbuttonWidget::Draw tell the ends apart by them.
constexpr int kUpButtonId = 0;
constexpr int kDownButtonId = 1;

// Track colours per orientation; the paging variant marks the side of the thumb being paged
// towards.
constexpr Color kTrackVertical(0, 108, 242);
constexpr Color kTrackVerticalPaging(5, 74, 160);
constexpr Color kTrackHorizontal(232, 232, 232);
constexpr Color kTrackHorizontalPaging(48, 48, 48);
// Thumb bevel: face, a light line inside the top and left, a dark edge on the bottom and right and
// a shade one pixel inside it.
constexpr Color kThumbFace(92, 163, 250);
constexpr Color kThumbLight(155, 199, 255);
constexpr Color kThumbEdge(0, 60, 133);
constexpr Color kThumbShade(4, 79, 172);

// Sets the colour, then fills the rectangle in the current translation.
void Fill(Graphics* g, const Color& color, int x, int y, int w, int h)
{
    g->SetColor(color);
    g->FillRect(x, y, w, h);
}

}  // namespace

ScrollbarWidget::ScrollbarWidget(int scrollbarId, ScrollListener* listener)
    : upButton(std::make_unique<ScrollbuttonWidget>(kUpButtonId, this)),
      downButton(std::make_unique<ScrollbuttonWidget>(kDownButtonId, this)),
      id(scrollbarId),
      scrollListener(listener)
{
    // With value, maxValue and pageSize all 0, CanScroll is false, so the bar and arrows start in
    // the state ClampValue would give them.
    disabled = true;
    upButton->disabled = true;
    downButton->disabled = true;
}

ScrollbarWidget::~ScrollbarWidget()
{
    // The arrows take themselves out of the manager as they go; take the bar out first so no
    // handler of ours runs on a half-destroyed object.
    if (widgetManager)
        widgetManager->RemoveWidget(this);
}

void ScrollbarWidget::AddedToManager(WidgetManager* manager)
{
    // The base call comes first so widgetManager is set before the arrows are listed.
    Widget::AddedToManager(manager);
    manager->AddWidget(upButton.get());
    manager->AddWidget(downButton.get());
}

void ScrollbarWidget::RemovedFromManager(WidgetManager* manager)
{
    // The base call clears widgetManager; the arrows are then taken out through the manager passed
    // in.
    Widget::RemovedFromManager(manager);
    manager->RemoveWidget(upButton.get());
    manager->RemoveWidget(downButton.get());
}

void ScrollbarWidget::OrderInManagerChanged()
{
    if (!widgetManager)
        return;
    // Asks the manager to put each arrow in front of the bar so they stay on top after the bar is
    // restacked; does nothing while in no manager.
    widgetManager->PutInFront(upButton.get(), this);
    widgetManager->PutInFront(downButton.get(), this);
}

// ---- Geometry and value ----

int ScrollbarWidget::ThumbSize(int track, double pageSize, double maxValue)
{
    // No thumb when everything fits or there is nothing to scroll. Example: track 200, page 20,
    // max 100 gives 200 * 20 / 100 + 0.5 = 40 pixels; a result under kMinThumbSize becomes 8.
    if (pageSize >= maxValue || maxValue <= 0)
        return 0;
    return std::max(kMinThumbSize, static_cast<int>(track * pageSize / maxValue + 0.5));
}

int ScrollbarWidget::ThumbPosition(int track, int thumbSize, double value, double pageSize, double maxValue)
{
    if (pageSize >= maxValue)
        return 0;
    // The thumb travels over track minus thumb pixels as the value goes from 0 to max minus page.
    // Example: track 200, thumb 40, value 40, page 20, max 100 gives 160 * 40 / 80 = 80.
    return static_cast<int>((track - thumbSize) * value / (maxValue - pageSize) + 0.5);
}

double ScrollbarWidget::ValueForThumb(int position, int track, int thumbSize, double value, double pageSize,
                                      double maxValue)
{
    const int room = track - thumbSize;
    if (room <= 0)
        return value;  // the thumb fills the track: nowhere to move it
    // The inverse of ThumbPosition, unclamped: position 80 with the numbers above gives 80 * 80 /
    // 160 = 40. A position past either end gives a value outside the range, which SetValue then
    // clamps.
    return (maxValue - pageSize) * position / room;
}

int ScrollbarWidget::GetTrackSize() const
{
    return horizontal ? width : height;
}

int ScrollbarWidget::GetThumbSize() const
{
    return ThumbSize(GetTrackSize(), pageSize, maxValue);
}

int ScrollbarWidget::GetThumbPosition() const
{
    return ThumbPosition(GetTrackSize(), GetThumbSize(), value, pageSize, maxValue);
}

void ScrollbarWidget::SetThumbPosition(int position)
{
    SetValue(ValueForThumb(position, GetTrackSize(), GetThumbSize(), value, pageSize, maxValue));
}

int ScrollbarWidget::ThumbCompare(int px, int py) const
{
    // Only the coordinate along the bar counts; the thumb's start is inclusive and its end
    // exclusive.
    const int along = horizontal ? px : py;
    const int thumbStart = GetThumbPosition();
    if (along < thumbStart)
        return -1;
    if (along < thumbStart + GetThumbSize())
        return 0;
    return 1;
}

void ScrollbarWidget::Tell()
{
    if (scrollListener)
        scrollListener->ScrollPosition(id, value);
}

void ScrollbarWidget::ClampValue()
{
    const double oldValue = value;
    // Min first, then max, so when max minus page is negative the value ends at 0.
    value = std::min(value, maxValue - pageSize);
    value = std::max(value, 0.0);
    const bool canScroll = CanScroll();
    SetDisabled(!canScroll);
    upButton->SetDisabled(!canScroll);
    downButton->SetDisabled(!canScroll);
    if (invisIfNoScroll) {
        SetVisible(canScroll);
        downButton->SetVisible(canScroll);
        upButton->SetVisible(canScroll);
    }
    // Only a real change is reported, so setting max or page without moving the value is silent.
    if (value != oldValue)
        Tell();
}

void ScrollbarWidget::SetMaxValue(double newMaxValue)
{
    maxValue = newMaxValue;
    ClampValue();
    MarkDirty();
}

void ScrollbarWidget::SetPageSize(double newPageSize)
{
    pageSize = newPageSize;
    ClampValue();
    MarkDirty();
}

void ScrollbarWidget::SetValue(double newValue)
{
    value = newValue;
    ClampValue();
    Tell();
    MarkDirty();
}

void ScrollbarWidget::SetInvisIfNoScroll(bool invisible)
{
    invisIfNoScroll = invisible;
    if (invisible) {
        // Hides the bar and arrows at once whatever CanScroll says; only the next ClampValue shows
        // them again. Turning the flag off leaves visibility as it is.
        SetVisible(false);
        upButton->SetVisible(false);
        downButton->SetVisible(false);
    }
}

void ScrollbarWidget::SetHorizontal(bool isHorizontal)
{
    // Sets the flags only; the geometry comes from the next ResizeScrollbar.
    horizontal = isHorizontal;
    upButton->horizontal = isHorizontal;
    downButton->horizontal = isHorizontal;
}

void ScrollbarWidget::ResizeScrollbar(int barX, int barY, int barWidth, int barHeight)
{
    if (!horizontal) {
        // Vertical: the bar width is the square size. Example (10, 0, 16, 200): up arrow (10, 0,
        // 16, 16), track (10, 16, 16, 168), down arrow (10, 184, 16, 16). Horizontal uses the
        // height the same way.
        Resize(barX, barY + barWidth, barWidth, barHeight - 2 * barWidth);
        upButton->Resize(barX, barY, barWidth, barWidth);
        downButton->Resize(barX, barY + barHeight - barWidth, barWidth, barWidth);
    } else {
        Resize(barX + barHeight, barY, barWidth - 2 * barHeight, barHeight);
        upButton->Resize(barX, barY, barHeight, barHeight);
        downButton->Resize(barX + barWidth - barHeight, barY, barHeight, barHeight);
    }
}

bool ScrollbarWidget::AtBottom() const
{
    // Example: max 100, page 20, value 79.5 leaves 0.5 units, so it counts as the bottom.
    return maxValue - pageSize - value <= 1.0;
}

void ScrollbarWidget::GoToBottom()
{
    // ClampValue reports the move if the value changed, and SetValue reports it again.
    value = maxValue - pageSize;
    ClampValue();
    SetValue(value);
}

// ---- Drawing ----

void ScrollbarWidget::Draw(Graphics* g)
{
    const int thumbSize = GetThumbSize();
    const int thumbStart = GetThumbPosition();
    const Color& normal = horizontal ? kTrackHorizontal : kTrackVertical;
    const Color& paging = horizontal ? kTrackHorizontalPaging : kTrackVerticalPaging;
    // Only the side between the thumb and the end being paged towards takes the paging colour.
    const Color& before = updateMode == kPagingToStart ? paging : normal;
    const Color& after = updateMode == kPagingToEnd ? paging : normal;
    // With no thumb, thumbStart is 0 in the usual case and the after fill covers the whole track.
    const int afterStart = thumbStart + thumbSize;
    if (!horizontal) {
        Fill(g, before, 0, 0, width, thumbStart);
        if (thumbSize > 0)
            DrawThumb(g, 0, thumbStart, width, thumbSize);
        Fill(g, after, 0, afterStart, width, height - afterStart);
    } else {
        Fill(g, before, 0, 0, thumbStart, height);
        if (thumbSize > 0)
            DrawThumb(g, thumbStart, 0, thumbSize, height);
        Fill(g, after, afterStart, 0, width - afterStart, height);
    }
}

void ScrollbarWidget::DrawThumb(Graphics* g, int tx, int ty, int tw, int th)
{
    Fill(g, kThumbFace, tx, ty, tw, th);
    Fill(g, kThumbLight, tx + 1, ty + 1, tw - 2, 1);
    Fill(g, kThumbLight, tx + 1, ty + 1, 1, th - 2);
    Fill(g, kThumbEdge, tx, ty + th - 1, tw, 1);
    Fill(g, kThumbEdge, tx + tw - 1, ty, 1, th);
    Fill(g, kThumbShade, tx + 1, ty + th - 2, tw - 2, 1);
    Fill(g, kThumbShade, tx + tw - 2, ty + 1, 1, th - 2);
}

// ---- Mouse and arrows ----

void ScrollbarWidget::Page(int direction)
{
    // One full page per step; SetValue clamps at either end.
    SetValue(value + direction * pageSize);
}

void ScrollbarWidget::MouseDown(int mx, int my, int clickCount)
{
    // The base sets isDown and passes the decoded button to the four-argument form.
    Widget::MouseDown(mx, my, clickCount);
    // A disabled bar ignores the press but still records the pointer, which Update reads.
    if (!disabled) {
        switch (ThumbCompare(mx, my)) {
        case -1:
            Page(-1);
            updateMode = kPagingToStart;
            updateAcc = 0;
            break;
        case 0:
            pressedOnThumb = true;
            // The thumb's start and the press point are kept so a drag moves the thumb by the
            // pointer's offset instead of jumping it to the pointer.
            mouseDownThumbPos = GetThumbPosition();
            mouseDownX = mx;
            mouseDownY = my;
            break;
        default:
            Page(1);
            updateMode = kPagingToEnd;
            updateAcc = 0;
            break;
        }
    }
    lastMouseX = mx;
    lastMouseY = my;
}

void ScrollbarWidget::MouseDrag(int mx, int my)
{
    if (pressedOnThumb)
        SetThumbPosition(mouseDownThumbPos + (horizontal ? mx - mouseDownX : my - mouseDownY));
    lastMouseX = mx;
    lastMouseY = my;
}

void ScrollbarWidget::MouseUp(int mx, int my)
{
    Widget::MouseUp(mx, my);
    updateMode = kNotPaging;
    pressedOnThumb = false;
    // Redraws the track in its normal colour now that paging has ended.
    MarkDirty();
}

//   update   paging to start                        paging to end
//   each     stop once the thumb is not below       stop once the thumb is not above
//            the pointer (compare != -1)            the pointer (compare != 1)
//   25th     page once, then count again from 20: so every 5th update after that
void ScrollbarWidget::Update()
{
    Widget::Update();
    if (updateMode == kNotPaging)
        return;
    const int towards = updateMode == kPagingToStart ? -1 : 1;
    // Checked before counting, so paging stops on the first update after the thumb reaches the
    // pointer, even during the delay.
    if (ThumbCompare(lastMouseX, lastMouseY) != towards) {
        updateMode = kNotPaging;
        MarkDirty();
        return;
    }
    if (++updateAcc >= kRepeatDelay) {
        Page(towards);
        updateAcc = kRepeatDelay - kPageRepeatInterval;
    }
}

void ScrollbarWidget::StepByArrow(int buttonId)
{
    // The down (or right) arrow adds one unit, the other subtracts one.
    SetValue(value + (buttonId == kDownButtonId ? 1 : -1));
}

void ScrollbarWidget::ButtonPress(int buttonId)
{
    // A fresh press restarts the repeat delay and steps once at once.
    buttonAcc = 0;
    StepByArrow(buttonId);
}

void ScrollbarWidget::ButtonDownTick(int buttonId)
{
    if (++buttonAcc >= kRepeatDelay) {
        StepByArrow(buttonId);
        // Setting the count to 24 makes every later tick reach 25 again, so the hold repeats on
        // each tick.
        buttonAcc = kRepeatDelay - 1;
    }
}

}  // namespace Zest
