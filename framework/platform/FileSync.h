#pragma once

#include <cstdio>

namespace Zest {

// Pushes everything written to `file` through the C library's buffer and the system's cache onto
// the disk (fflush, then fsync), so a rename that follows can never expose a file whose bytes
// are still only in memory. False when either step fails, or `file` is null or cannot be synced
// (a pipe, a device). The file stays open; the caller still owns and closes it.
bool FlushFileToDisk(std::FILE* file);

}  // namespace Zest
