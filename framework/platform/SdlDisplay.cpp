/*
 * Shows a frame buffer through SDL's 2D renderer and checks how that renderer blends. Open takes a
 * window it does not own, switches it to or from desktop full screen, then builds a renderer and a
 * streaming ARGB texture the size of the frame. Present copies only the changed rectangles into
 * that texture and draws it scaled to the window. Close frees the texture before the renderer that
 * made it, and Open always closes first, so reopening leaves no earlier renderer or texture
 * behind. RunBlendTest borrows the same renderer, draws one named pattern into a small target
 * texture, reads the pixels back, then restores the logical size and draw color that Present
 * relies on.
 */
#include "framework/platform/SdlDisplay.h"

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Zest {

namespace {

// Joins the failing step's name with SDL's last error, as "step: message".
std::string StepError(const char* step)
{
    return std::string(step) + ": " + SDL_GetError();
}

// The software renderer draws into the window's own surface. On X11, SDL would show that surface
// through an OpenGL texture, which costs ten times the processor time of putting it to the X
// server directly where OpenGL itself runs in software, and leans on the very device the software
// mode is there to avoid. A user's own setting of the hint still wins.
void PreferDirectWindowSurface()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::string(driver) == "x11")
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
}

class SdlDisplay final : public DisplayBackend {
public:
    ~SdlDisplay() override { Close(); }

    DisplayResult Open(void* nativeWindow, int w, int h, bool fullScreen, bool accelerated, std::string& error) override
    {
        // Frees any renderer and texture from an earlier Open before new ones are made; the window
        // pointer is simply replaced.
        Close();
        window = static_cast<SDL_Window*>(nativeWindow);
        width = w;
        height = h;
        if (!window) {
            error = "CreateSurface Windowed Primary: no window";
            return DisplayResult::SurfaceFailed;
        }
        // Desktop full screen keeps the desktop's mode, and the logical size set later letterboxes
        // the picture; passing 0 returns the window to windowed.
        if (SDL_SetWindowFullscreen(window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
            error = StepError(fullScreen ? "SetDisplayMode FullScreen" : "SetCooperativeLevel Windowed");
            // A failed switch into full screen is reported as a mode change failure, and a failed
            // switch back to windowed as a plain failure.
            return fullScreen ? DisplayResult::ModeChangeFailed : DisplayResult::Failed;
        }
        return CreateRenderer(fullScreen, accelerated, error);
    }

    void Close() override
    {
        if (texture)
            SDL_DestroyTexture(texture);
        if (renderer)
            SDL_DestroyRenderer(renderer);
        texture = nullptr;
        renderer = nullptr;
    }

    DisplayModeInfo Mode() override
    {
        DisplayModeInfo info;
        SDL_DisplayMode mode;
        // A negative display index from SDL means an error and falls back to display 0 below.
        const int index = window ? SDL_GetWindowDisplayIndex(window) : 0;
        if (SDL_GetCurrentDisplayMode(index < 0 ? 0 : index, &mode) != 0)
            return info;
        int bpp = 0;
        Uint32 r = 0, g = 0, b = 0, a = 0;
        // Formats without red, green and blue masks leave those fields of info at their defaults,
        // while bits per pixel and refresh rate are still filled.
        if (SDL_PixelFormatEnumToMasks(mode.format, &bpp, &r, &g, &b, &a) == SDL_TRUE && r && g && b) {
            info.redMask = r;
            info.greenMask = g;
            info.blueMask = b;
        }
        // Counted from storage bytes, so a 24-bit format stored in four bytes per pixel reports
        // 32.
        info.bitsPerPixel = SDL_BYTESPERPIXEL(mode.format) * 8;
        info.refreshRate = mode.refresh_rate;
        return info;
    }

    bool Present(const std::uint32_t* pixels, int w, int h, const std::vector<Rect>& changed,
                 std::string& error) override
    {
        // The texture was made at the size given to Open, so a frame of any other size is refused.
        if (!renderer || !texture || w != width || h != height) {
            error = "Redraw Windowed: no surface";
            return false;
        }
        if (!Upload(pixels, changed) || !CopyToWindow()) {
            error = StepError(fullScreenMode ? "Redraw FullScreen Blt" : "Redraw Windowed");
            return false;
        }
        // Reached even when changed is empty, and the texture then still shows the previous frame.
        SDL_RenderPresent(renderer);
        return true;
    }

    std::string DeviceDescription() override;
    BlendReadback RunBlendTest(const std::string& test) override;

private:
    // Only the changed areas go into the texture: the rest of it still holds the last picture.
    bool Upload(const std::uint32_t* pixels, const std::vector<Rect>& changed)
    {
        for (const Rect& area : changed) {
            const SDL_Rect r{area.x, area.y, area.width, area.height};
            // Each rectangle is read straight out of the caller's full frame: its top-left pixel
            // lies y rows of width pixels plus x in, and the pitch is a whole frame row of width *
            // 4 bytes. For example, x=10, y=2 in a 640-wide frame starts 1290 pixels in.
            // Rectangles are taken to lie inside the frame.
            const std::uint32_t* first = pixels + static_cast<std::ptrdiff_t>(area.y) * width + area.x;
            if (SDL_UpdateTexture(texture, &r, first, width * 4) != 0)
                return false;
        }
        return true;
    }

    // The texture covers the whole window except in full screen, where the bars around the
    // picture are cleared.
    bool CopyToWindow()
    {
        // The clear uses the black draw color set in CreateRenderer, which RunBlendTest puts back
        // after drawing with other colors.
        if (fullScreenMode && SDL_RenderClear(renderer) != 0)
            return false;
        // Null rectangles stretch the whole texture over the logical area.
        return SDL_RenderCopy(renderer, texture, nullptr, nullptr) == 0;
    }

    DisplayResult CreateRenderer(bool fullScreen, bool accelerated, std::string& error)
    {
        // Kept for CopyToWindow and for the error text in Present.
        fullScreenMode = fullScreen;
        const char* step = fullScreen ? "CreateSurface FullScreen Primary" : "CreateSurface Windowed Primary";
        // Only the software renderer draws into the window surface, so the hint is set just for
        // it, before the renderer is created.
        if (!accelerated)
            PreferDirectWindowSurface();
        renderer = SDL_CreateRenderer(window, -1, accelerated ? SDL_RENDERER_ACCELERATED : SDL_RENDERER_SOFTWARE);
        if (!renderer) {
            error = StepError(step);
            return DisplayResult::SurfaceFailed;
        }
        // Maps the frame size onto the window with its aspect kept, which is what leaves bars in
        // full screen.
        SDL_RenderSetLogicalSize(renderer, width, height);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        // Streaming access suits the per-frame uploads that Present makes through
        // SDL_UpdateTexture.
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
        if (!texture) {
            error = StepError(fullScreen ? "CreateSurface FullScreen DrawSurface" : "CreateSurface Windowed DrawSurface");
            // Also destroys the renderer just made, so a failed Open leaves neither object behind.
            Close();
            return DisplayResult::SurfaceFailed;
        }
        // The texture replaces whatever is under it, so the alpha byte of the frame's pixels has
        // no effect.
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        return DisplayResult::Ok;
    }

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    bool fullScreenMode = false;
};

std::string SdlDisplay::DeviceDescription()
{
    // Built from the renderer's name, then the OpenGL vendor and device name when they can be had,
    // then the video driver in parentheses; any part that cannot be had is left out.
    std::string text;
    SDL_RendererInfo info;
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0)
        text = info.name;
    // The OpenGL renderer leaves its context current: it names the actual device.
    using GetString = const unsigned char* (*)(unsigned int);
    // Without a current context there is no OpenGL state to ask, so only the renderer and driver
    // names are given.
    if (renderer && SDL_GL_GetCurrentContext()) {
        if (auto glGetString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"))) {
            const unsigned char* vendor = glGetString(0x1F00);
            const unsigned char* name = glGetString(0x1F01);
            if (vendor && name)
                text += std::string(" ") + reinterpret_cast<const char*>(vendor) + " " + reinterpret_cast<const char*>(name);
        }
    }
    if (const char* driver = SDL_GetCurrentVideoDriver())
        text += std::string(" (") + driver + ")";
    return text;
}

namespace {

// Edge of the square textures used by the blend test, in pixels.
constexpr int kTestSize = 8;

// One named blend test: the clear color, a solid source drawn over it with this blend mode and
// alpha modulation, and the color the read-back pixels should have.
struct BlendPattern {
    const char* name;
    SDL_BlendMode mode;
    std::uint32_t destination, source;  // ARGB
    Uint8 alphaMod;
    std::uint32_t expected;
};

// Known patterns and what a correct device makes of them (ARGB).
const BlendPattern kPatterns[] = {
    {"Alpha", SDL_BLENDMODE_BLEND, 0xFF0000FF, 0x80FF0000, 255, 0xFF80007F},
    {"Additive",
     SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
                                SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD),
     0xFF404040, 0xFF402010, 255, 0xFF806050},
    {"AlphaAdd",
     SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
                                SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD),
     0xFF404040, 0x80808080, 255, 0xFF808080},
    {"AlphaModulated", SDL_BLENDMODE_BLEND, 0xFF0000FF, 0xFFFF0000, 128, 0xFF80007F},
    {"Clip", SDL_BLENDMODE_NONE, 0xFF0000FF, 0xFFFF0000, 255, 0xFF0000FF},
};

SDL_Texture* SolidTexture(SDL_Renderer* renderer, std::uint32_t argb)
{
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kTestSize, kTestSize);
    if (t) {
        // Every pixel gets the same ARGB value; the pitch is one row of kTestSize four-byte
        // pixels.
        const std::vector<std::uint32_t> pixels(kTestSize * kTestSize, argb);
        SDL_UpdateTexture(t, nullptr, pixels.data(), kTestSize * 4);
    }
    return t;
}

// Draws the pattern into target and reads it back; the clip test reads the half kept out.
BlendReadback RenderPattern(SDL_Renderer* renderer, SDL_Texture* target, const BlendPattern& p)
{
    BlendReadback result;
    // Filled before any failure, so a refused test still reports what was expected.
    result.expected = p.expected;
    SDL_Texture* source = SolidTexture(renderer, p.source);
    if (!source || SDL_SetTextureBlendMode(source, p.mode) != 0 || SDL_SetTextureAlphaMod(source, p.alphaMod) != 0 ||
        SDL_SetRenderTarget(renderer, target) != 0) {
        result.supported = false;
        if (source)
            SDL_DestroyTexture(source);
        return result;
    }
    const bool clip = std::string(p.name) == "Clip";
    // Splits the ARGB destination into red, green, blue and alpha, so the clear fills the target
    // with exactly that color.
    SDL_SetRenderDrawColor(renderer, (p.destination >> 16) & 0xFF, (p.destination >> 8) & 0xFF, p.destination & 0xFF,
                           p.destination >> 24);
    SDL_RenderClear(renderer);
    // The left half of the target, columns 0 to 3 when kTestSize is 8.
    const SDL_Rect half{0, 0, kTestSize / 2, kTestSize};
    if (clip)
        SDL_RenderSetClipRect(renderer, &half);
    // Only the copy's own result decides support; comparing the pixels with expected is left to
    // the caller.
    result.supported = SDL_RenderCopy(renderer, source, nullptr, nullptr) == 0;
    // Cleared again so the clip does not carry over to later drawing.
    SDL_RenderSetClipRect(renderer, nullptr);
    std::vector<std::uint32_t> pixels(kTestSize * kTestSize);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kTestSize * 4) != 0)
        pixels.clear();
    for (int y = 0; y < kTestSize; ++y)
        for (int x = clip ? kTestSize / 2 : 0; x < kTestSize; ++x)
            result.pixels.push_back(pixels.empty() ? 0 : pixels[static_cast<std::size_t>(y * kTestSize + x)]);
    // Drawing goes back to the window before the source texture is destroyed.
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_DestroyTexture(source);
    return result;
}

}  // namespace

BlendReadback SdlDisplay::RunBlendTest(const std::string& test)
{
    BlendReadback refused;
    refused.supported = false;
    // Without a renderer from Open nothing can be drawn, so every test is refused.
    if (!renderer)
        return refused;
    for (const BlendPattern& p : kPatterns) {
        // Tests are found by exact name; a name not in kPatterns falls through to refused.
        if (test != p.name)
            continue;
        SDL_Texture* target =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kTestSize, kTestSize);
        if (!target)
            return refused;
        int logicalW = 0, logicalH = 0;
        SDL_RenderGetLogicalSize(renderer, &logicalW, &logicalH);
        // Turns off logical scaling so the 8x8 target is drawn pixel for pixel instead of being
        // mapped from the window's logical size.
        SDL_RenderSetLogicalSize(renderer, 0, 0);
        BlendReadback result = RenderPattern(renderer, target, p);
        // Restores the scaling and black draw color that Present and CopyToWindow depend on.
        SDL_RenderSetLogicalSize(renderer, logicalW, logicalH);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_DestroyTexture(target);
        return result;
    }
    return refused;
}

}  // namespace

std::unique_ptr<DisplayBackend> CreatePlatformDisplay()
{
    // Starts SDL's video subsystem only if it is not already running; null when it cannot start.
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return nullptr;
    return std::make_unique<SdlDisplay>();
}

void* CreateTestWindow(int width, int height, bool visible)
{
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return nullptr;
    // The window manager picks the position; the caller owns the window and frees it with
    // DestroyTestWindow.
    return SDL_CreateWindow("Vantro test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                            visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
}

void DestroyTestWindow(void* window)
{
    if (window)
        SDL_DestroyWindow(static_cast<SDL_Window*>(window));
}

}  // namespace Zest
