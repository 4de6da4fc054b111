#pragma once

#include "framework/platform/DisplayBackend.h"

#include <memory>

namespace Zest {

// The display backend over SDL's renderer: the window's renderer (software, or accelerated in
// 3D mode), a streaming ARGB texture of the draw-surface size, logical-size scaling that keeps
// the aspect in full screen. The window belongs to the platform window, not to this object.
std::unique_ptr<DisplayBackend> CreatePlatformDisplay();

// An SDL window for tests and benchmarks that need a real one (hidden unless visible); null on
// failure. Destroy it with DestroyTestWindow.
void* CreateTestWindow(int width, int height, bool visible = false);
void DestroyTestWindow(void* window);

}  // namespace Zest
