/*
 * Opens the platform backend, trying the accelerated renderer first when 3D is requested and the
 * optional test3D check accepts the device, and otherwise falling back to the software renderer.
 * It then builds the in-memory draw surface and the per-channel colour tables from the mode the
 * backend reports. Drawing code only marks areas. KeepDifferingAreas compares those marks with the
 * `shown` copy and moves the parts whose pixels really changed into `differing`, and
 * PresentChanges uploads those parts with the cursor composed over them. Every public entry point
 * takes displayLock, which may be shared with the application, and presenting does nothing until
 * an Init has succeeded.
 */
#include "framework/graphics/DDInterface.h"

#include "framework/graphics/DDImage.h"
#include "framework/platform/DisplayBackend.h"

#include <algorithm>

namespace Zest {

int ClampRefreshRate(int hz)
{
    // For example, 0 gives 60, 75 stays 75 and 144 gives 100.
    return std::clamp(hz, 60, 100);
}

// When no shared lock is given, displayLock points at the member ownLock, which lives exactly as
// long as this object.
DDInterface::DDInterface(std::unique_ptr<DisplayBackend> displayBackend, std::recursive_mutex* sharedLock)
    : backend(std::move(displayBackend)), displayLock(sharedLock ? sharedLock : &ownLock)
{
}

void DDInterface::Close()
{
    // Taking the lock means a DrawCursor on another thread cannot present through the backend
    // while it closes.
    std::lock_guard lock(*displayLock);
    if (backend)
        backend->Close();
}

DDInterface::~DDInterface()
{
    if (backend)
        backend->Close();
}

std::string DDInterface::ResultString(int result)
{
    static const char* const names[] = {"RESULT_OK",          "RESULT_FAIL",           "RESULT_DD_CREATE_FAIL",
                                        "RESULT_SURFACE_FAIL", "RESULT_EXCLUSIVE_FAIL", "RESULT_DISPCHANGE_FAIL",
                                        "RESULT_INVALID_COLORDEPTH"};
    // The index works only because the enum values run 0 to 6 in the same order as names: 4 gives
    // "RESULT_EXCLUSIVE_FAIL", while -1 or 7 gives "RESULT_UNKNOWN". A new Result code needs a
    // name and a new bound here.
    return result >= 0 && result <= RESULT_INVALID_COLORDEPTH ? names[result] : "RESULT_UNKNOWN";
}

int DDInterface::ResultCode(DisplayResult result)
{
    switch (result) {
    case DisplayResult::Ok:
        return RESULT_OK;
    case DisplayResult::Failed:
        return RESULT_FAIL;
    case DisplayResult::SurfaceFailed:
        return RESULT_SURFACE_FAIL;
    case DisplayResult::ModeChangeFailed:
        return RESULT_DISPCHANGE_FAIL;
    }
    // Any DisplayResult value outside the listed cases is reported as a general failure.
    return RESULT_FAIL;
}

bool DDInterface::ReadPixelFormat()
{
    const DisplayModeInfo mode = backend->Mode();
    // Any other depth makes Init return RESULT_INVALID_COLORDEPTH even though the backend opened.
    if (mode.bitsPerPixel != 16 && mode.bitsPerPixel != 32)
        return false;
    SetPixelLayout(mode.bitsPerPixel, mode.redMask, mode.greenMask, mode.blueMask);
    // Each entry scales c to the mask and keeps only the mask's bits. For the 16-bit red mask
    // 0xF800 and c=128: 63488*128/255 = 31868 (0x7C7C), and & 0xF800 gives 0x7800. The 64-bit
    // product keeps 32-bit masks such as 0xFF0000 from overflowing.
    for (std::uint32_t c = 0; c < 256; ++c) {
        redTable[c] = static_cast<std::uint32_t>((std::uint64_t{c} * redMask / 255) & redMask);
        greenTable[c] = static_cast<std::uint32_t>((std::uint64_t{c} * greenMask / 255) & greenMask);
        blueTable[c] = static_cast<std::uint32_t>((std::uint64_t{c} * blueMask / 255) & blueMask);
    }
    refreshRate = ClampRefreshRate(mode.refreshRate);
    // Integer division: 60 Hz gives 16 ms, 75 gives 13 and 100 gives 10.
    millisecondsPerFrame = 1000 / refreshRate;
    return true;
}

int DDInterface::Init(void* window, bool windowed)
{
    std::lock_guard lock(*displayLock);
    isWindowed = windowed;
    if (!backend)
        return RESULT_DD_CREATE_FAIL;
    // Closing first lets Init be called again to recover from a lost display or to switch mode.
    backend->Close();
    errorString.clear();
    d3dError.clear();
    is3DActive = false;
    int result = RESULT_OK;
    test3DFailed = false;
    had3DProblems = false;
    if (is3DRequested) {
        std::string error3D;
        result = ResultCode(backend->Open(window, width, height, !windowed, true, error3D));
        is3DActive = result == RESULT_OK;
        std::string description = is3DActive ? backend->DeviceDescription() : std::string();
        // The hook runs even when the accelerated open failed and the description is empty, so a
        // replay sees the same sequence of calls.
        if (syncDriverInfo)
            description = syncDriverInfo(description);
        if (is3DActive && test3D && !test3D(*backend, description, backend->Mode().bitsPerPixel, error3D)) {
            is3DActive = false;
            test3DFailed = true;
            // A refused device is closed before the software open below, so the two renderers are
            // never open together.
            backend->Close();
        }
        if (!is3DActive)
            d3dError = "3D init error: " + error3D;
    }
    // The software open's error goes into errorString, while the 3D reason stays in d3dError.
    if (!is3DActive)
        result = ResultCode(backend->Open(window, width, height, !windowed, false, errorString));
    if (result != RESULT_OK)
        return result;
    if (!ReadPixelFormat())
        return RESULT_INVALID_COLORDEPTH;
    // The draw surface is rebuilt only when the size changed; otherwise its pixels survive across
    // Init and are uploaded again in full.
    if (!screenImage || screenImage->GetWidth() != width || screenImage->GetHeight() != height) {
        screenImage = std::make_unique<DDImage>(this);
        screenImage->SetIsScreen(true);
        screenImage->CreateBlank(width, height);
        screenImage->FillRect(Rect(0, 0, width, height), Color::Black, 0);
    }
    // A new texture holds nothing yet: all of the picture goes up, unverified.
    marked.SetBounds(Rect(0, 0, width, height));
    // Marks made before this Init need no checking, because the whole picture is already queued in
    // `differing`.
    marked.Clear();
    differing.SetBounds(Rect(0, 0, width, height));
    differing.AddAll();
    // An empty `shown` makes the next KeepDifferingAreas take a fresh full copy instead of
    // comparing.
    shown.clear();
    // Only successful Inits are counted.
    ++initCount;
    return RESULT_OK;
}

bool DDInterface::Redraw()
{
    std::lock_guard lock(*displayLock);
    if (!backend || !screenImage)
        return false;
    if (PresentChanges(errorString))
        return true;
    // `differing` was not cleared, so the next successful presentation still uploads those areas.
    if (is3DActive)
        had3DProblems = true;
    return false;
}

// Of the areas drawn on, only the parts whose pixels differ from the picture last handed to the
// backend are kept, and the shown copy is brought up to date there: a screen that redraws the
// same picture costs no upload and no presentation.
void DDInterface::KeepDifferingAreas()
{
    const std::uint32_t* frame = screenImage->GetPixels();
    const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // The first check after Init lands here, because Init emptied `shown`.
    if (shown.size() != size) {
        shown.assign(frame, frame + size);
        marked.Clear();
        return;  // `differing` holds all of it since Init
    }
    for (const Rect& area : marked.Areas()) {
        // DifferingPart narrows the marked area to where frame and shown disagree; a width of 0 or
        // less means nothing changed there.
        const Rect part = DifferingPart(frame, shown.data(), width, area);
        if (part.width <= 0)
            continue;
        differing.Add(part);
        for (int y = part.y; y < part.Bottom(); ++y) {
            const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(part.x);
            std::copy_n(frame + at, part.width, shown.data() + at);
        }
    }
    marked.Clear();
}

bool DDInterface::PresentChanges(std::string& error)
{
    KeepDifferingAreas();
    std::vector<Rect> upload = differing.Areas();
    const std::uint32_t* frame = cursor.Compose(screenImage->GetPixels(), width, height, upload);
    if (!backend->Present(frame, width, height, upload, error))
        return false;
    // Cleared only after a successful present, so a failed one retries the same areas together
    // with any new ones.
    differing.Clear();
    return true;
}

void DDInterface::MarkChanged(const Rect& area)
{
    std::lock_guard lock(*displayLock);
    marked.Add(area);
}

void DDInterface::MarkAllChanged()
{
    std::lock_guard lock(*displayLock);
    marked.AddAll();
}

bool DDInterface::HasChanges()
{
    std::lock_guard lock(*displayLock);
    if (!screenImage)
        return false;
    // Checking is not read-only: it moves marks into `differing` and updates `shown`, and the next
    // Redraw relies on that.
    KeepDifferingAreas();
    return !differing.Empty();
}

bool DDInterface::SetCursorImage(MemoryImage* image)
{
    std::lock_guard lock(*displayLock);
    return cursor.SetImage(image);
}

void DDInterface::SetCursorPosition(int x, int y)
{
    std::lock_guard lock(*displayLock);
    cursor.SetPosition(x, y);
}

bool DDInterface::CursorShown()
{
    std::lock_guard lock(*displayLock);
    return cursor.Visible();
}

int DDInterface::CursorX()
{
    std::lock_guard lock(*displayLock);
    return cursor.X();
}

int DDInterface::CursorY()
{
    std::lock_guard lock(*displayLock);
    return cursor.Y();
}

bool DDInterface::DrawCursor(int x, int y)
{
    std::lock_guard lock(*displayLock);
    // The position is stored even when nothing is presented, so the next frame draws the cursor
    // there.
    cursor.SetPosition(x, y);
    if (!cursor.Visible() || is3DActive || !backend || !screenImage)
        return false;
    std::string error;
    // This error is dropped, and neither errorString nor had3DProblems is touched.
    return PresentChanges(error);
}

void DDInterface::RemoveImageData(MemoryImage* image)
{
    // Images keep no display-side copies: only the draw surface is uploaded.
    if (image) {
        image->displayData = nullptr;
        image->displayFlags = 0;
    }
}

}  // namespace Zest
