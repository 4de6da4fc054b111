#pragma once

#include "framework/platform/WindowMessage.h"
#include "framework/types/Color.h"

#include <memory>
#include <string>

namespace Zest {

class DisplayBackend;
class DDImage;
class MemoryImage;
class PlatformWindow;
class Widget;
class WidgetManager;

// A small window of its own beside the main one, for a few of the framework's stock widgets
// where the main window cannot take a dialog (a demo replay drives it). It has its own widget
// manager and picture, shows the picture through the platform's display, and takes the window
// messages the application routes to it by window id:
//
//   message                     what happens
//   mouse move / buttons        the widget manager's MouseMove, MouseDown, MouseUp
//   key down / up, character    the focused widget (Return and Escape too)
//   wheel                       the widget manager's MouseWheel, in notches
//   focus gained / lost         the widget manager's GotFocus / LostFocus
//   close                       CloseRequested() becomes true; the owner decides
//   paint                       the picture is shown again
// Main thread only.
class ToolWindow {
public:
    ToolWindow();
    ~ToolWindow();
    ToolWindow(const ToolWindow&) = delete;
    ToolWindow& operator=(const ToolWindow&) = delete;

    // Opens a width x height (pixels) window titled `title`, centred on the desktop point
    // (centerX, centerY), and shows it. False when the platform cannot make the window or show
    // anything in it.
    bool Open(const std::string& title, int width, int height, int centerX, int centerY);
    // The platform's id of the window, for routing; 0 before Open.
    unsigned WindowId() const;

    // Widgets of the window (not owned: they must outlive their time in it, and be removed
    // before they go). A face-coloured background lies below them.
    void AddWidget(Widget* widget);
    void RemoveWidget(Widget* widget);
    void SetFocus(Widget* widget);
    WidgetManager& Widgets() { return *widgets; }

    void HandleMessage(const WindowMessage& message);
    // One update step of the widgets (the text cursor's blink counts these).
    void Update();
    // Draws what changed and shows it; false when nothing needed showing.
    bool Draw();
    bool CloseRequested() const { return closeRequested; }
    // What the window shows (width x height ARGB).
    const MemoryImage& Picture() const;

    // The dialog face colour the background is drawn in.
    static const Color FaceColor;

private:
    class Background;

    bool Present(bool whole);

    std::unique_ptr<PlatformWindow> window;
    std::unique_ptr<DisplayBackend> display;
    std::unique_ptr<DDImage> picture;  // a display image: system text draws only there
    std::unique_ptr<WidgetManager> widgets;
    std::unique_ptr<Background> background;
    bool closeRequested = false;
};

}  // namespace Zest
