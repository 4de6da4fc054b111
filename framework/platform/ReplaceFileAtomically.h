#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <span>
#include <string>
#include <system_error>

namespace Zest {

// The one way the program replaces a file it saves (profiles, settings, demos, caches), so that
// a reader only ever finds the old file or the whole new one:
//
//   "<path>.tmp" made beside it -> `write` fills it -> flushed and fsynced -> renamed over `path`
//
// On any failure on the way (the temporary cannot be made, `write` returns false, the disk is
// full, the sync or the rename fails) the file at `path` stays exactly as it was, the temporary is
// removed, and false is returned with the system's reason in `why` (may be null): ENOSPC for a
// full disk, EROFS for a read-only folder, an input/output error when the system gave none. The
// folder of `path` must exist. A fault handler cannot use this (it allocates): it has RawFileWriter.
bool ReplaceFileAtomically(const std::string& path, const std::function<bool(std::FILE*)>& write,
                           std::error_code* why = nullptr);
// The same, with the whole new content given.
bool ReplaceFileAtomically(const std::string& path, std::span<const std::byte> bytes, std::error_code* why = nullptr);

// Pushes everything written to `file` through the C library's buffer and the system's cache onto
// the disk (fflush, then fsync), so a rename that follows can never expose a file whose bytes
// are still only in memory. False when either step fails, or `file` is null or cannot be synced
// (a pipe, a device). The file stays open; the caller still owns and closes it.
bool FlushFileToDisk(std::FILE* file);

}  // namespace Zest
