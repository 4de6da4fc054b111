#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <string>

namespace Vantro {

class DemoSync;

// Reads a whole data file through the demo route, so a replayed race sees the bytes the recorded
// one saw. None when the file is missing or unreadable. `sync` may be null (no demo route).
std::optional<std::string> ReadDataFile(const std::string& fileName, DemoSync* sync);

// Replaces `fileName` in one step: `write` fills a temporary file beside it (returning false on
// failure), which is renamed over the old file only when everything was written. On any failure
// the old file stays untouched and the temporary file is removed. Returns whether it succeeded.
bool ReplaceFileAtomically(const std::string& fileName, const std::function<bool(std::FILE*)>& write);

}  // namespace Vantro
