#pragma once

#include "game/data/DemoSync.h"

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <system_error>

namespace Vantro {


// What reading a data file found.
struct DataFileContents {
    std::optional<std::string> bytes;  // none when the file is missing or could not be read
    bool unreadable = false;           // the file is there but could not be read (permission, I/O error)
    std::error_code error;             // why it could not be read; empty unless unreadable
};

// Reads a whole data file through the demo route, so a replayed race sees the bytes the recorded
// one saw. `unreadable` always describes the file on this machine, since it guards what a later
// save may replace. `sync` may be null (no demo route).
DataFileContents ReadDataFileContents(const std::string& fileName, DemoSync* sync);
// The bytes alone: none when the file is missing or unreadable.
std::optional<std::string> ReadDataFile(const std::string& fileName, DemoSync* sync);

// Replaces `fileName` in one step: `write` fills a temporary file beside it (returning false on
// failure), which is renamed over the old file only when everything was written and flushed to
// the disk. On any failure the old file stays untouched and the temporary file is removed.
// Returns whether it succeeded; on failure `why` (may be null) receives the system's reason (a full
// disk, a read-only folder...), or an input/output error when the system gave none.
bool ReplaceFileAtomically(const std::string& fileName, const std::function<bool(std::FILE*)>& write,
                           std::error_code* why = nullptr);

}  // namespace Vantro
