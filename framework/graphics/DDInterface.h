#pragma once

#include "framework/graphics/ChangedRegion.h"
#include "framework/graphics/NativeDisplay.h"
#include "framework/graphics/SoftwareCursor.h"
#include "framework/platform/DisplayBackend.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Zest {

class DDImage;
class MemoryImage;

// The display device. Everything is drawn into the draw surface, an in-memory 32-bit DDImage
// of the display size, and presented by uploading it to the platform's renderer (windowed, or
// desktop full screen scaled to keep the aspect). 3D mode presents through the accelerated
// renderer. Owns the draw surface and the backend.
class DDInterface : public NativeDisplay {
public:
    enum Result {
        RESULT_OK = 0,
        RESULT_FAIL = 1,
        RESULT_DD_CREATE_FAIL = 2,
        RESULT_SURFACE_FAIL = 3,
        RESULT_EXCLUSIVE_FAIL = 4,
        RESULT_DISPCHANGE_FAIL = 5,
        RESULT_INVALID_COLORDEPTH = 6,
    };

    // backend: what the frames are presented through, chosen by the application; null makes every
    // Init fail with RESULT_DD_CREATE_FAIL. sharedLock (not owned, may be null) becomes the display
    // lock, so the application's image set and the frame share one lock.
    explicit DDInterface(std::unique_ptr<DisplayBackend> backend, std::recursive_mutex* sharedLock = nullptr);
    ~DDInterface() override;

    // window: the platform's native window, not owned. Returns a Result code.
    int Init(void* window, bool isWindowed);
    // "RESULT_OK" ... "RESULT_INVALID_COLORDEPTH", else "RESULT_UNKNOWN".
    static std::string ResultString(int result);
    // The Result code for what the backend's Open answered.
    static int ResultCode(DisplayResult result);
    // Lets go of the renderer before its window goes away; the draw surface is kept.
    void Close();
    // Presents the draw surface, uploading only what changed in the areas marked since the last
    // presentation (and the software cursor's places); false when the display was lost (Init
    // again to recover). With nothing changed, the last picture is shown again.
    bool Redraw();
    // Notes an area of the draw surface (its pixels) that was drawn on and may have changed.
    void MarkChanged(const Rect& area);
    void MarkAllChanged();
    // Some pixel of the marked areas differs from the picture last presented.
    bool HasChanges();
    // The draw surface; null before a successful Init.
    DDImage* GetScreenImage() { return screenImage.get(); }
    // Requested 3D mode; takes effect at the next Init.
    void SetIs3D(bool is3D) { is3DRequested = is3D; }
    bool GetIs3D() const { return is3DRequested; }
    bool Is3DActive() const { return is3DActive; }
    void SetAlphaDisabled(bool disabled) { alphaDisabled = disabled; }
    // Decides, on the open accelerated backend whose driver is `description`, whether 3D may be
    // used (the 3D tester); fills reason when not. Unset: 3D is used whenever the accelerated
    // renderer opens.
    std::function<bool(DisplayBackend& backend, const std::string& description, int screenBits, std::string& reason)>
        test3D;
    // Every Init that asks for 3D hands the driver description it read (empty when the
    // accelerated renderer did not open) through here and goes on with what comes back: the
    // application routes it through the demo stream, so a replay decides as the recording did.
    // Unset: the description is used as read.
    std::function<std::string(const std::string& description)> syncDriverInfo;
    // The last Init's 3D test refused the device.
    bool Test3DFailed() const { return test3DFailed; }
    // A 3D presentation failed since the last Init: the accelerated renderer misbehaved.
    bool Had3DProblems() const { return had3DProblems; }

    // The software cursor, drawn over every presented frame. image: not owned, null hides it; true
    // when the picture changed. Position in draw-surface pixels of the picture's top-left.
    bool SetCursorImage(MemoryImage* image);
    void SetCursorPosition(int x, int y);
    bool CursorShown();
    int CursorX();
    int CursorY();
    // From the cursor thread while the main loop is busy: moves the cursor and presents the last
    // frame with it at once. Only the software renderer is presented from another thread (the
    // accelerated one is bound to the main thread); then the position waits for the next frame.
    // True when a frame was presented.
    bool DrawCursor(int x, int y);

    // Drops whatever the display holds for image (nothing is held apart from its memory).
    void RemoveImageData(MemoryImage* image);

    // Guards the application's live images and the drawing of a frame.
    std::recursive_mutex& GetDisplayLock() { return *displayLock; }
    DisplayBackend* GetBackend() { return backend.get(); }

    int width = 800;   // set before Init
    int height = 600;
    bool isWindowed = true;
    int refreshRate = 60;          // Hz, 60-100
    int millisecondsPerFrame = 16;
    int initCount = 0;
    std::string errorString;       // last failing step: "%s: %s"
    std::string d3dError;          // "3D init error: ..." when 3D fell back
    // Per channel: component c (0-255) scaled to the channel's mask.
    std::array<std::uint32_t, 256> redTable{};
    std::array<std::uint32_t, 256> greenTable{};
    std::array<std::uint32_t, 256> blueTable{};

private:
    bool ReadPixelFormat();

    std::unique_ptr<DisplayBackend> backend;
    std::unique_ptr<DDImage> screenImage;
    std::recursive_mutex ownLock;
    std::recursive_mutex* displayLock;
    bool is3DRequested = false;
    bool is3DActive = false;
    bool alphaDisabled = false;
    bool test3DFailed = false;
    bool had3DProblems = false;
    SoftwareCursor cursor;  // under the display lock
    // Under the display lock. Marked: drawn on since last checked. Differing: checked against
    // `shown`, to be uploaded (all of the picture after each Init).
    ChangedRegion marked;
    ChangedRegion differing;
    std::vector<std::uint32_t> shown;  // the picture as last handed to the backend; empty after Init
    void KeepDifferingAreas();
    // Brings the cursor over the frame and presents it with the differing areas.
    bool PresentChanges(std::string& error);
};

// The monitor rate clamped to 60-100 Hz (unknown, 0 or lower: 60).
int ClampRefreshRate(int hz);

}  // namespace Zest
