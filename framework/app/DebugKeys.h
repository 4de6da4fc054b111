#pragma once

#include "framework/platform/KeyCodes.h"

namespace Zest {

// Ctrl+Alt+ this key switches the debug keys on and off.
inline constexpr int DEBUG_KEYS_TOGGLE = KeyA + ('D' - 'A');

// What each function key does while the debug keys are on (ZestAppBase::DebugKeyDown).
enum DebugKey : int {
    DEBUG_KEY_PROFILER = KeyF2,       // start or stop the frame-time profiler
    DEBUG_KEY_FPS = KeyF3,            // the frame-rate overlay
    DEBUG_KEY_3D_MODE = KeyF8,        // switch the display's 3D mode
    DEBUG_KEY_MEMORY_REPORT = KeyF9,  // video and texture memory report
    DEBUG_KEY_SCREENSHOT = KeyF10,    // save the current frame as a numbered PNG
    DEBUG_KEY_IMAGE_DUMP = KeyF11,    // every live image as an HTML page
};

}  // namespace Zest
