#pragma once

#include <string>

namespace Zest {

// The update a Jump To Time entry asks for. `text` is remaining play time as colon-separated
// numbers ("90", "1:30", "0:01:30"; each part a decimal integer, the total built as
// value x 60 + next); the target leaves that many seconds (plus one) of the demo to play.
// Computed in 64 bits and clamped to 0 .. demoLength, so any text gives a reachable update.
// frameTime: milliseconds per update (at least 1 is used).
int DemoJumpTarget(const std::string& text, int demoLength, int frameTime);

// The play time left from `update` to the end of a demo of `demoLength` updates, as "hh:mm:ss"
// (whole seconds, rounded down; nothing left past the end). frameTime: milliseconds per update.
std::string RemainingTimeText(int demoLength, int update, int frameTime);

// A line of the Marker List: the marker's name and the play time left at it, "name (hh:mm:ss)".
std::string MarkerLine(const std::string& name, int update, int demoLength, int frameTime);

}  // namespace Zest
