#pragma once

#include "framework/graphics/DrawRecording.h"
#include "framework/types/CursorShape.h"
#include "framework/types/Rect.h"
#include "framework/widgets/CursorWidget.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Zest {

class Graphics;
class Image;
class MemoryImage;
class Widget;

// Holds every widget of the application in one flat list whose order is the stacking order
// (first = bottom, last = top), decides what must be redrawn, draws it onto the screen image and
// routes the input the application feeds it. It owns none of the widgets in its list, only the
// cursor widget and the overlay buffer. Main thread only.
//
// Mouse routing, in short:
//   move, no button held       hover follows GetWidgetAt: MouseLeave old, MouseEnter + MouseMove new
//   down                       goes to the widget under the pointer (or the one already held);
//                              it takes the focus when it WantsFocus
//   move with a button held    MouseDrag to the held widget, which leaves and re-enters hover as
//                              the pointer crosses it; nothing else hovers meanwhile
//   up                         MouseUp to the held widget, then hover is re-evaluated
// Keys and the wheel go to the focused widget. The pointer shape the widgets ask for goes to
// cursorListener, which the application sets.
class WidgetManager {
public:
    WidgetManager();
    WidgetManager(const WidgetManager&) = delete;
    WidgetManager& operator=(const WidgetManager&) = delete;
    virtual ~WidgetManager();

    // Appends on top; a widget already in the list only re-raises the cursor widget.
    void AddWidget(Widget* widget);
    // Forgets every reference to the widget; the caller still owns (and deletes) it.
    void RemoveWidget(Widget* widget);
    bool HasWidget(const Widget* widget) const;
    void BringToFront(Widget* widget);
    // Moves `widget` directly above `reference` (to the top when `reference` is not listed).
    void PutInFront(Widget* widget, Widget* reference);
    // Forgets the widget as hovered, pressed, focused and base modal.
    void DisableWidget(Widget* widget);
    // Widgets below `widget` get no mouse input and lose hover, held buttons and focus at once.
    // None lifts the restriction.
    void SetBaseModal(Widget* widget);
    // None, or a widget not in the list, leaves no focus.
    void SetFocus(Widget* widget);
    // The application window gained or lost the keyboard focus.
    void GotFocus();
    void LostFocus();
    // Sends the pending button-up events to the pressed widget and forgets it.
    void ReleaseHeldButtons();
    // Sends a key-up for every key held, as when the window system will never send them.
    void ReleaseHeldKeys();
    // Screen size in pixels.
    void Resize(int newWidth, int newHeight);
    void MarkAllDirty();
    void MarkDirty(Widget* widget);
    void MarkDirtyFull(Widget* widget);
    // One update pass; true when any widget was marked dirty during it.
    bool UpdateFrame();
    bool UpdateFrameF(float fraction);
    // Draws the dirty widgets onto the screen image; true when anything was drawn. When the
    // screen image belongs to a display, the areas drawn are marked changed on it.
    bool DrawScreen();
    // The areas of the screen image the last DrawScreen drew on (screen pixels, clipped to it).
    const std::vector<Rect>& DrawnAreas() const { return drawnAreas; }
    // The topmost widget taking mouse input at the screen point, or none.
    Widget* GetWidgetAt(int px, int py);
    void MousePosition(int px, int py);
    // Re-evaluates hover after the list or a widget's geometry, visibility or state changed.
    void RehupMouse();
    void MouseMove(int px, int py);
    void MouseDrag(int px, int py);
    void MouseDown(int px, int py, int clickCount);
    void MouseUp(int px, int py, int clickCount);
    void MouseExit(int px, int py);
    void MouseWheel(int delta);
    void KeyChar(unsigned char character);
    void KeyDown(int key);
    void KeyUp(int key);
    // True when `a` comes before (below) `b` in the list; false when `b` comes first or
    // either is missing.
    bool IsBelow(const Widget* a, const Widget* b) const;

    bool IsShiftDown() const { return keyDown[kShiftKey]; }
    bool IsCtrlDown() const { return keyDown[kCtrlKey]; }
    bool IsAltDown() const { return keyDown[kAltKey]; }
    // The last key down came while that key was already held: the keyboard's auto-repeat.
    bool LastKeyRepeated() const { return lastKeyRepeated; }
    // A mouse button went down on a widget and has not come up.
    bool HasHeldButton() const { return downButtons != 0; }
    // The screen image to draw on; none while the display is lost. Not owned.
    void SetScreenImage(Image* image) { screenImage = image; }
    const std::vector<Widget*>& GetWidgets() const { return widgets; }
    // A widget asks for a pointer shape (the hand over a button); passed on to cursorListener.
    void SetCursor(CursorShape shape) const;
    // The clipboard's text as a widget reads it (a paste): from clipboardReader when set, else
    // straight from the platform.
    std::string ReadClipboard() const;

    static constexpr int kTabKey = 9;
    static constexpr int kShiftKey = 16;
    static constexpr int kCtrlKey = 17;
    static constexpr int kAltKey = 18;
    static constexpr int kKeyCount = 255;
    // `downButtons` bits.
    static constexpr int kLeftButton = 1;
    static constexpr int kRightButton = 2;
    static constexpr int kMiddleButton = 4;

    int updateCount = 0;
    Widget* defaultTab = nullptr;  // receives Ctrl+Tab as a character; may be none
    // Told every pointer shape a widget asks for; may be empty (then nothing changes).
    std::function<void(CursorShape shape)> cursorListener;
    // Where widgets read the clipboard; the application routes it through the demo stream so a
    // recorded paste replays. May be empty (then the platform's clipboard is read).
    std::function<std::string()> clipboardReader;
    Image* screenImage = nullptr;
    std::unique_ptr<MemoryImage> overlayBuffer;  // a display image of the normal widgets under the overlays, made on demand
    bool lastHadOverlay = false;
    int width = 0;
    int height = 0;
    Widget* popupCommandWidget = nullptr;  // removed as soon as a button goes down outside it
    std::unique_ptr<CursorWidget> cursorWidget;
    bool showCursorWidget = false;
    int widgetCount = 0;
    bool hasFocus = true;
    Widget* focusWidget = nullptr;
    Widget* lastDownWidget = nullptr;
    Widget* overWidget = nullptr;
    Widget* baseModalWidget = nullptr;
    bool mouseIn = false;
    int lastMouseX = 0;
    int lastMouseY = 0;
    int downButtons = 0;
    int lastInputUpdateCount = 0;
    std::array<bool, kKeyCount> keyDown{};
    bool lastKeyRepeated = false;
    bool anyDirty = false;

private:
    // A pass over the list that survives widgets being removed, added or moved while it runs:
    // `next` is the index of the next widget to visit and is moved along with the list;
    // `missed` notes a widget put back behind it, which this pass would otherwise skip.
    struct Pass {
        std::size_t next = 0;
        bool missed = false;
    };

    std::ptrdiff_t IndexOf(const Widget* widget) const;
    void Unlink(std::size_t index);
    void Insert(std::size_t index, Widget* widget);
    void KeepCursorOnTop(const Widget* raised);
    // Returns true when a widget was put behind the running pass and so was not visited.
    template <typename Visit>
    bool RunPass(Visit visit);
    void SendMouseUp(Widget* widget, int clickCount);
    void LeaveOverWidget();
    void MoveCursorWidget(int px, int py);
    void CloseDirtyOverOverlap();
    std::size_t FirstVisibleOverlay() const;
    bool AnyDirty(std::size_t from, std::size_t to) const;
    Rect DrawArea(Widget* widget) const;
    // Draws the visible widgets [from, to) that are dirty (or all), noting their areas in `areas`
    // when given.
    bool DrawWidgets(Image* target, std::size_t from, std::size_t to, bool all, std::vector<Rect>* areas);
    bool PrepareOverlayBuffer();
    void CopyOverlayBufferToScreen(const std::vector<Rect>& areas);
    bool DrawLockedScreen();
    // True when the pass just recorded asks for what the last one drew, over the pictures that
    // one left: doing it again would change no pixel.
    bool RepeatsKeptPass(bool hasOverlay) const;
    void KeepPass(bool hasOverlay);
    // Adds the parts of `areas` inside the screen image to drawnAreas.
    void NoteDrawn(const std::vector<Rect>& areas);

    // The widgets draw into these first; the drawing is then done on the overlay buffer (or
    // the screen) and on the screen, unless it repeats the kept pass.
    struct PassRecording {
        std::unique_ptr<DrawRecording> below = std::make_unique<DrawRecording>();
        std::unique_ptr<DrawRecording> above = std::make_unique<DrawRecording>();
    };
    PassRecording recording;
    PassRecording kept;  // the last pass that was drawn
    bool hasKeptPass = false;
    std::uint64_t screenStampAfterKept = 0;
    std::uint64_t bufferStampAfterKept = 0;

    std::vector<Widget*> widgets;
    std::vector<Pass*> passes;  // the passes running now, innermost last
    std::vector<Rect> overlayAreas;  // where the overlays (and what lies above them) were drawn
    std::vector<Rect> drawnAreas;    // what the last pass changed on the screen image
    const Image* lastDrawnScreen = nullptr;
};

}  // namespace Zest
