#pragma once

namespace Zest {

// The few calls widgets make into the current application. Without one (tests, or before the
// application exists) they do nothing.

// Shows cursor `cursorNum`: 0 arrow, 1 hand, 2 dragging hand, 3 text beam, 4 not allowed, 5 none.
void SetApplicationCursor(int cursorNum);

}  // namespace Zest
