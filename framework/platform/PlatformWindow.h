#pragma once

#include "framework/types/Rect.h"

#include <cstdint>
#include <string>

struct SDL_Window;

namespace Zest {

// The application's one OS window (an SDL window). Windowed mode has a caption and a fixed client
// size; full screen covers the desktop at its own resolution, and the display device scales the
// picture into it keeping the aspect ratio. Methods are for the main thread unless noted.
class PlatformWindow {
public:
    PlatformWindow() = default;
    ~PlatformWindow();
    PlatformWindow(const PlatformWindow&) = delete;
    PlatformWindow& operator=(const PlatformWindow&) = delete;

    // Creates the window, hidden. Windowed: client size width x height at client position (x, y);
    // full screen: desktop full screen, made at the desktop's size and place (so it also fills the
    // screen where no window manager runs). Returns false (see LastError) when SDL refuses.
    bool Create(const std::string& title, int width, int height, bool fullScreen, int x, int y);
    void Destroy();
    bool IsCreated() const { return window != nullptr; }

    // The SDL_Window* behind this window, or null. For platform code only (the display device
    // presents into it); everything above the platform layer treats it as an opaque handle.
    void* NativeWindow() const { return window; }

    // SDL's id of the window, used to route events; 0 when there is none.
    unsigned WindowId() const;

    void Show();
    void Hide();
    void Raise();                   // restore when minimised, then bring to the front with focus
    void SetTitle(const std::string& title);
    // The picture the desktop shows for the window (taskbar, Alt+Tab): width x height 32-bit
    // ARGB pixels, not premultiplied, rows top to bottom; copied, not kept.
    void SetIcon(const std::uint32_t* argbPixels, int width, int height);
    void MoveTo(int x, int y);      // client position in desktop pixels
    Rect ClientRect() const;        // client position and size in desktop pixels
    bool IsMinimized() const;
    bool IsShownNormally() const;   // shown, neither minimised nor maximised nor full screen
    bool IsFullScreen() const { return fullScreen; }
    // A full-screen window steps back to an ordinary window (true) so that a message box shows
    // above it, and covers the desktop again afterwards (false). Windowed: nothing happens.
    void HandToDesktop(bool handOver);

    // Frame sizes around the client area (caption, borders); zeros when the window system cannot
    // tell (no window manager, dummy driver).
    void FrameSizes(int& left, int& top, int& right, int& bottom) const;

    // Whether the pointer is over the client area, and where in the picture's pixels (the client's
    // own in a window; full screen scales the picture onto the desktop). Safe from any thread.
    bool PointerInClient(int& x, int& y) const;
    // Moves the system pointer onto the picture's pixel (x, y), wherever the scaling puts it on
    // the desktop.
    void WarpPointer(int x, int y);

    // Mouse capture: while set, button-up and motion events outside the window still arrive.
    void CaptureMouse(bool capture);

    // The desktop's usable area (without panels), and the full desktop size, of the window's
    // display (or the first display before the window exists).
    static Rect WorkArea();
    static Rect DesktopBounds();

    const std::string& LastError() const { return lastError; }

private:
    SDL_Window* window = nullptr;
    bool fullScreen = false;
    int pictureWidth = 0;   // the client size asked for: the picture's size
    int pictureHeight = 0;
    std::string lastError;
};

// A point of a window of windowWidth x windowHeight into the pixels of a picture of pictureWidth x
// pictureHeight shown scaled to fit and centred in it (keeping the aspect). Identity when the sizes
// agree; points in the bars map outside the picture.
void WindowToPicture(int& x, int& y, int windowWidth, int windowHeight, int pictureWidth, int pictureHeight);
// The reverse: the window pixel that WindowToPicture brings back to the picture's pixel (x, y) (for
// a window at least as large as the picture; on a smaller one, a pixel beside it).
void PictureToWindow(int& x, int& y, int windowWidth, int windowHeight, int pictureWidth, int pictureHeight);

}  // namespace Zest
