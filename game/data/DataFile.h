#pragma once

#include "game/data/DemoSync.h"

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

}  // namespace Vantro
