#pragma once

#include "framework/types/Rect.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Zest {

// The screen as the platform describes it.
struct DisplayModeInfo {
    int bitsPerPixel = 32;  // 16 or 32 for a usable screen
    std::uint32_t redMask = 0x00FF0000u;
    std::uint32_t greenMask = 0x0000FF00u;
    std::uint32_t blueMask = 0x000000FFu;
    int refreshRate = 0;  // Hz, 0 when unknown
};

// How opening the display went. The display device turns these into its own result codes.
enum class DisplayResult {
    Ok,
    Failed,             // the window would not take the requested mode
    SurfaceFailed,      // no renderer or no draw texture
    ModeChangeFailed,   // the window could not go full screen
};

// What the blend tests read back: one pixel list per test pattern (ARGB).
struct BlendReadback {
    bool supported = true;               // the device accepted the blend state
    std::vector<std::uint32_t> pixels;   // pixels that must all be equal
    std::uint32_t expected = 0;          // the value a correct device gives
};

// The platform side of the display device: a window's renderer and a streaming texture the
// size of the draw surface. Implemented over SDL beside this file (SdlDisplay.h); tests use fakes.
// The application picks the one to use. Failures come back as a DisplayResult with the step and
// error name in errorText.
class DisplayBackend {
public:
    virtual ~DisplayBackend() = default;

    // window: the platform's native window (not owned).
    virtual DisplayResult Open(void* window, int width, int height, bool fullScreen, bool accelerated,
                     std::string& errorText) = 0;
    virtual void Close() = 0;
    virtual DisplayModeInfo Mode() = 0;
    // Shows the width x height ARGB picture, keeping the aspect. Only the areas in `changed` (each
    // inside the picture) are uploaded; elsewhere the picture must be what was presented before,
    // so the first Present after an Open names the whole picture. No areas: the last picture is
    // shown again (after the window was uncovered). False when the display was lost (errorText
    // says where).
    virtual bool Present(const std::uint32_t* pixels, int width, int height, const std::vector<Rect>& changed,
                         std::string& errorText) = 0;
    // A text naming the graphics device (vendor and renderer), for the 3D card lists.
    virtual std::string DeviceDescription() = 0;
    // Renders the named blend test ("Alpha", "Additive", "AlphaAdd", "AlphaModulated", "Clip")
    // into an off-screen target and reads it back. Needs an accelerated Open.
    virtual BlendReadback RunBlendTest(const std::string& test) = 0;
};

}  // namespace Zest
