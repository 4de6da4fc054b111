#include "framework/platform/PlatformWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace Zest {

PlatformWindow::~PlatformWindow()
{
    Destroy();
}

bool PlatformWindow::Create(const std::string& title, int width, int height, bool full, int x, int y)
{
    Destroy();
    Uint32 flags = SDL_WINDOW_HIDDEN;
    Rect place(x, y, width, height);
    if (full) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        // A full-screen window is made with the desktop's size and place from the start: a window
        // manager would make it so anyway, and where none runs (a bare X session) nobody else does.
        const Rect desktop = DesktopBounds();
        place = desktop.width > 0 && desktop.height > 0
                    ? desktop
                    : Rect(SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height);
    }
    window = SDL_CreateWindow(title.c_str(), place.x, place.y, place.width, place.height, flags);
    if (!window) {
        lastError = SDL_GetError();
        return false;
    }
    fullScreen = full;
    pictureWidth = width;
    pictureHeight = height;
    return true;
}

void PlatformWindow::Destroy()
{
    if (!window)
        return;
    SDL_CaptureMouse(SDL_FALSE);
    SDL_DestroyWindow(window);
    window = nullptr;
}

unsigned PlatformWindow::WindowId() const
{
    return window ? SDL_GetWindowID(window) : 0;
}

void PlatformWindow::Show()
{
    if (window)
        SDL_ShowWindow(window);
}

void PlatformWindow::Hide()
{
    if (window)
        SDL_HideWindow(window);
}

void PlatformWindow::Raise()
{
    if (!window)
        return;
    if (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED)
        SDL_RestoreWindow(window);
    SDL_ShowWindow(window);
    SDL_RaiseWindow(window);
}

void PlatformWindow::SetIcon(const std::uint32_t* argbPixels, int width, int height)
{
    if (!window || !argbPixels || width <= 0 || height <= 0)
        return;
    constexpr int BytesPerPixel = 4;
    // SDL copies the pixels; the surface only wraps the caller's buffer for the call.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(argbPixels), width, height, 32,
                                                              width * BytesPerPixel, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

void PlatformWindow::SetTitle(const std::string& title)
{
    if (window)
        SDL_SetWindowTitle(window, title.c_str());
}

void PlatformWindow::MoveTo(int x, int y)
{
    if (window)
        SDL_SetWindowPosition(window, x, y);
}

Rect PlatformWindow::ClientRect() const
{
    Rect r;
    if (window) {
        SDL_GetWindowPosition(window, &r.x, &r.y);
        SDL_GetWindowSize(window, &r.width, &r.height);
    }
    return r;
}

bool PlatformWindow::IsMinimized() const
{
    return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED);
}

bool PlatformWindow::IsShownNormally() const
{
    if (!window)
        return false;
    const Uint32 flags = SDL_GetWindowFlags(window);
    return (flags & SDL_WINDOW_SHOWN) &&
           !(flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN | SDL_WINDOW_HIDDEN));
}

void PlatformWindow::FrameSizes(int& left, int& top, int& right, int& bottom) const
{
    left = top = right = bottom = 0;
    if (window && SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0)
        left = top = right = bottom = 0;
}

bool PlatformWindow::PointerInClient(int& x, int& y) const
{
    if (!window || SDL_GetMouseFocus() != window)
        return false;
    SDL_GetMouseState(&x, &y);
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window, &w, &h);
    const bool inside = x >= 0 && y >= 0 && x < w && y < h;
    WindowToPicture(x, y, w, h, pictureWidth, pictureHeight);
    return inside;
}

namespace {

// Where the picture lies in the window when scaled to fit with its aspect kept: its scale and
// the top-left corner of the centred picture, in window pixels.
struct Letterbox {
    double scale;
    double left;
    double top;
};

// False when there is nothing to map: a size is not positive, or window and picture match.
bool FitPicture(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight, Letterbox& box)
{
    if (pictureWidth <= 0 || pictureHeight <= 0 || windowWidth <= 0 || windowHeight <= 0 ||
        (windowWidth == pictureWidth && windowHeight == pictureHeight))
        return false;
    box.scale = std::min(static_cast<double>(windowWidth) / pictureWidth,
                         static_cast<double>(windowHeight) / pictureHeight);
    box.left = (windowWidth - pictureWidth * box.scale) / 2;
    box.top = (windowHeight - pictureHeight * box.scale) / 2;
    return true;
}

}  // namespace

void WindowToPicture(int& x, int& y, int windowWidth, int windowHeight, int pictureWidth, int pictureHeight)
{
    Letterbox box;
    if (!FitPicture(windowWidth, windowHeight, pictureWidth, pictureHeight, box))
        return;
    x = static_cast<int>(std::floor((x - box.left) / box.scale));
    y = static_cast<int>(std::floor((y - box.top) / box.scale));
}

void PictureToWindow(int& x, int& y, int windowWidth, int windowHeight, int pictureWidth, int pictureHeight)
{
    Letterbox box;
    if (!FitPicture(windowWidth, windowHeight, pictureWidth, pictureHeight, box))
        return;
    const double scale = box.scale, left = box.left, top = box.top;
    // The first window pixel whose left (top) edge lies inside the picture pixel; a hair of
    // slack keeps an exact edge from rounding up past it.
    constexpr double Slack = 1e-9;
    x = static_cast<int>(std::ceil(left + x * scale - Slack));
    y = static_cast<int>(std::ceil(top + y * scale - Slack));
}

void PlatformWindow::WarpPointer(int x, int y)
{
    if (!window)
        return;
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window, &w, &h);
    PictureToWindow(x, y, w, h, pictureWidth, pictureHeight);
    SDL_WarpMouseInWindow(window, x, y);
}

void PlatformWindow::CaptureMouse(bool capture)
{
    // Capture only makes sense while our window has the focus; SDL reports an error otherwise,
    // which is harmless.
    SDL_CaptureMouse(capture ? SDL_TRUE : SDL_FALSE);
}

namespace {

int DisplayIndexOf(SDL_Window* window)
{
    const int index = window ? SDL_GetWindowDisplayIndex(window) : 0;
    return index < 0 ? 0 : index;
}

}  // namespace

Rect PlatformWindow::WorkArea()
{
    SDL_Rect r{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(DisplayIndexOf(nullptr), &r) != 0)
        return DesktopBounds();
    return Rect(r.x, r.y, r.w, r.h);
}

Rect PlatformWindow::DesktopBounds()
{
    SDL_Rect r{0, 0, 0, 0};
    if (SDL_GetDisplayBounds(DisplayIndexOf(nullptr), &r) != 0)
        return Rect(0, 0, 0, 0);
    return Rect(r.x, r.y, r.w, r.h);
}

void PlatformWindow::HandToDesktop(bool handOver)
{
    if (window && fullScreen)
        SDL_SetWindowFullscreen(window, handOver ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace Zest
