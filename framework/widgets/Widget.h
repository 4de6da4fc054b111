#pragma once

#include "framework/types/Color.h"
#include "framework/types/Rect.h"

#include <string>
#include <vector>

namespace Zest {

class Graphics;
class Image;
class WidgetManager;

// Something on screen: a rectangle in screen coordinates that draws itself, updates once per
// update step and receives mouse and keyboard events from the WidgetManager. Widgets are not
// nested; the manager keeps them in one flat stacking list. The creator owns the widget: remove
// it from the manager, then delete it (through the application's deferred deletion when inside
// an event or update).
//
// Mouse button numbers (click counts): 1 left, 2 left double-click, -1 right, -2 right
// double-click, 3 middle (MouseClick.h names them). The four-argument mouse forms get (button,
// clicks) instead: 0 left, 1 right, 2 middle; a right double-click is (1, 2).
//
// Hover and press, as the manager delivers them:
//   MouseEnter, MouseMove*, MouseLeave                  while the pointer crosses the widget
//   MouseDown, MouseDrag*, MouseUp                      always to the widget that got the down,
//                                                       with MouseLeave/MouseEnter as the drag
//                                                       leaves and re-enters it
class Widget {
public:
    Widget() = default;
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;
    // A widget still in a manager's list takes itself out (owners should remove it first).
    virtual ~Widget();

    virtual void AddedToManager(WidgetManager* manager);
    virtual void RemovedFromManager(WidgetManager* manager);
    virtual void OrderInManagerChanged();
    virtual void SetVisible(bool isVisible);
    // Replaces the colour table with `count` {r, g, b, a} rows.
    virtual void SetColors(const int (*table)[4], int count);
    // Replaces the colour table with `count` {r, g, b} rows, alpha 255.
    virtual void SetColors(const int (*table)[3], int count);
    // Grows the table with default colours up to `index` as needed.
    virtual void SetColor(int index, const Color& color);
    // Grows the table with default colours up to `index` as needed (so not const).
    virtual Color GetColor(int index);
    virtual void SetOverlay(bool overlay);
    virtual void SetDisabled(bool isDisabled);
    // Asks the manager (and so the application) for the hand when on, the arrow when off; nothing
    // happens while the widget is in no manager.
    virtual void ShowFinger(bool on);
    virtual void Resize(const Rect& rect);
    virtual void Resize(int newX, int newY, int newWidth, int newHeight);
    virtual void Move(int newX, int newY);
    virtual bool WantsFocus() const;
    // `g` is already translated to the widget's top-left (and clipped to it when `clip`).
    virtual void Draw(Graphics* g);
    virtual void Update();
    virtual void UpdateF(float fraction);
    virtual void GotFocus();
    virtual void LostFocus();
    // A character in the platform's 8-bit code page, 0-255 (accented letters are 0x80 and up).
    virtual void KeyChar(unsigned char character);
    // Virtual key codes of the desktop platform (Tab 9, Shift 16, ...).
    virtual void KeyDown(int key);
    virtual void KeyUp(int key);
    virtual void MouseEnter();
    virtual void MouseLeave();
    // Mouse coordinates are relative to the widget's top-left.
    virtual void MouseMove(int mx, int my);
    virtual void MouseDown(int mx, int my, int buttonNum, int clickCount);
    virtual void MouseDown(int mx, int my, int clickCount);
    virtual void MouseUp(int mx, int my, int buttonNum, int clickCount);
    virtual void MouseUp(int mx, int my, int clickCount);
    virtual void MouseUp(int mx, int my);
    virtual void MouseDrag(int mx, int my);
    // Wheel steps: positive away from the user.
    virtual void MouseWheel(int delta);
    // Fine hit test after the rectangle test; coordinates relative to the widget.
    virtual bool IsPointVisible(int mx, int my) const;
    // Text in the widget's own coordinates, with the font of `g` (nothing without one).
    // The line centred in the widget's width, baseline at `offset`: first in `shadowColor` moved
    // by (shadowX, shadowY), then in `color` (which stays set). Returns the main text's rectangle.
    virtual Rect WriteCenteredLine(Graphics* g, int offset, const std::string& text, const Color& color,
                                   const Color& shadowColor, int shadowX, int shadowY);
    // The line centred in the widget's width, baseline at `offset`, in the current colour.
    virtual Rect WriteCenteredLine(Graphics* g, int offset, const std::string& text);
    // The context's coloured-string writer: justification 0 centred in `areaWidth`, 1 right,
    // else left; returns the pixel width; `draw` false only measures.
    virtual int WriteString(Graphics* g, const std::string& text, int px, int py, int areaWidth = -1,
                            int justification = -1, bool draw = true, int offset = 0, int length = -1);
    // Returns the height used (lineSpacing -1: the font's).
    virtual int WriteWordWrapped(Graphics* g, const Rect& rect, const std::string& text, int lineSpacing = -1,
                                 int justification = -1);
    virtual int GetWordWrappedHeight(Graphics* g, int areaWidth, const std::string& text, int lineSpacing = -1);
    // Decimal digits of a non-negative number (1 for 0-9).
    virtual int GetNumDigits(int number) const;
    // Each digit as one tenth of `strip` (not owned), left to right from (px, py), `spacing`
    // extra pixels between digits. Negative numbers draw as 0.
    virtual void WriteNumberFromStrip(Graphics* g, int number, int px, int py, Image* strip, int spacing);
    // Screen coordinates.
    virtual bool Contains(int px, int py) const;
    // The rectangle shrunk by `mouseInsets`: what mouse hit testing uses.
    virtual Rect GetInsetRect() const;
    virtual Rect GetRect() const;
    // The rectangles overlap; touching edges do not count.
    virtual bool Intersects(const Widget* other) const;
    // Redraw this widget and what it uncovers below (as well as everything above it).
    virtual void MarkDirtyFull();
    // Redraw this widget and everything above it that it overlaps.
    virtual void MarkDirty();

    struct Insets {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
    };

    int lastUpdateCount = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool dirty = true;
    bool visible = true;
    bool mouseVisible = true;
    bool clip = true;
    bool isOverlay = false;
    bool disabled = false;
    bool hasFocus = false;
    bool isDown = false;
    bool isOver = false;
    // Either flag: the widget does not fully cover its rectangle. With `hasTransparencies` a
    // change also redraws what lies below it.
    bool hasAlpha = false;
    bool hasTransparencies = false;
    WidgetManager* widgetManager = nullptr;  // not owned; none until added
    std::vector<Color> colors;
    Insets mouseInsets;
    bool doFinger = false;
    int updateCount = 0;
    Widget* tabPrev = nullptr;  // not owned; where Shift+Tab moves the focus, may be none
    Widget* tabNext = nullptr;  // not owned; where Tab moves the focus, may be none
};

}  // namespace Zest
