#pragma once

#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/ScrollbuttonWidget.h"
#include "framework/widgets/Widget.h"

#include <memory>

namespace Zest {

class ScrollListener;

// A vertical or horizontal scrollbar: the track with its thumb is this widget; the two arrow
// buttons are separate widgets that it owns and adds to the manager right above itself.
// Values are in the owner's units (lines for a list): `value` is the first visible unit, from 0
// to `maxValue` - `pageSize`.
//
//   arrow clicked             one unit at once; held: from the 25th update on, one unit per update
//   track pressed             one page at once towards the pointer; from the 25th update on, one
//                             page every 5 updates until the thumb covers the pointer or the
//                             button comes up
//   thumb dragged             the value follows the pointer
// The scrollbar and its arrows are disabled (and, with `invisIfNoScroll`, hidden) while
// everything fits in one page.
class ScrollbarWidget : public Widget, public ButtonListener {
public:
    // `listener` is not owned and may be none.
    ScrollbarWidget(int scrollbarId, ScrollListener* listener);
    ~ScrollbarWidget() override;

    void AddedToManager(WidgetManager* manager) override;
    void RemovedFromManager(WidgetManager* manager) override;
    void OrderInManagerChanged() override;
    void Draw(Graphics* g) override;
    void Update() override;
    using Widget::MouseDown;
    void MouseDown(int mx, int my, int clickCount) override;
    using Widget::MouseUp;
    void MouseUp(int mx, int my) override;
    void MouseDrag(int mx, int my) override;
    using ButtonListener::ButtonPress;
    void ButtonPress(int buttonId) override;
    void ButtonDownTick(int buttonId) override;

    virtual void SetInvisIfNoScroll(bool invisible);
    virtual void SetMaxValue(double newMaxValue);
    virtual void SetPageSize(double newPageSize);
    // Clamps, then always tells the listener (so a clamped value is heard twice).
    virtual void SetValue(double newValue);
    virtual void SetHorizontal(bool isHorizontal);
    // The whole bar in screen pixels, arrows included: they take a square at each end.
    virtual void ResizeScrollbar(int barX, int barY, int barWidth, int barHeight);
    // Within one unit of the end.
    virtual bool AtBottom() const;
    // More units than one page holds: the state in which the bar is enabled (and shown).
    bool CanScroll() const { return pageSize < maxValue; }
    virtual void GoToBottom();
    virtual void DrawThumb(Graphics* g, int tx, int ty, int tw, int th);
    // Pixels along the bar: the track's length, the thumb's length (0 when all fits) and the
    // thumb's start from the track's start.
    virtual int GetTrackSize() const;
    virtual int GetThumbSize() const;
    virtual int GetThumbPosition() const;
    // Keeps `value` in range, updates the disabled (and hidden) state and tells the listener
    // when the value changed.
    virtual void ClampValue();
    // Moves the value so the thumb starts `position` pixels into the track.
    virtual void SetThumbPosition(int position);
    // -1 when the point (relative to the widget) lies before the thumb, 0 on it, 1 after it.
    virtual int ThumbCompare(int px, int py) const;

    // The arithmetic behind the three queries above, in pixels and units.
    static int ThumbSize(int track, double pageSize, double maxValue);
    static int ThumbPosition(int track, int thumbSize, double value, double pageSize, double maxValue);
    // The value that puts the thumb at `position`; `value` itself when the thumb cannot move.
    static double ValueForThumb(int position, int track, int thumbSize, double value, double pageSize,
                                double maxValue);

    // `updateMode`.
    static constexpr int kNotPaging = 0;
    static constexpr int kPagingToStart = 1;
    static constexpr int kPagingToEnd = 2;
    // Auto-repeat: the first repeat comes on this update (or arrow tick) after the press ...
    static constexpr int kRepeatDelay = 25;
    // ... and the track repeats every this many updates after it (the arrows every update).
    static constexpr int kPageRepeatInterval = 5;
    static constexpr int kMinThumbSize = 8;

    std::unique_ptr<ScrollbuttonWidget> upButton;  // id 0
    std::unique_ptr<ScrollbuttonWidget> downButton;  // id 1
    bool invisIfNoScroll = false;
    int id;
    double value = 0;
    double maxValue = 0;
    double pageSize = 0;
    bool horizontal = false;
    bool pressedOnThumb = false;
    int mouseDownThumbPos = 0;
    int mouseDownX = 0;
    int mouseDownY = 0;
    int updateMode = kNotPaging;
    int updateAcc = 0;
    int buttonAcc = 0;
    int lastMouseX = 0;  // relative to the widget, at the last press or drag
    int lastMouseY = 0;
    ScrollListener* scrollListener;  // not owned; may be none

private:
    void Tell();
    void Page(int direction);
    void StepByArrow(int buttonId);
};

}  // namespace Zest
