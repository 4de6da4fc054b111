/*
 * Writes a file with open, write, close, rename and unlink only, into a temporary path. Commit
 * renames it over the target; Abandon, run by the destructor and by a new Open, closes and unlinks
 * it instead. A failed write sets a flag that skips later writes and makes Commit fail.
 */
#include "framework/platform/RawFileWriter.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>

namespace Zest {

RawFileWriter::~RawFileWriter()
{
    Abandon();
}

bool RawFileWriter::Open(const char* temporaryPath)
{
    Abandon();
    temporary = temporaryPath;
    failed = false;
    descriptor = open(temporaryPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    return descriptor >= 0;
}

void RawFileWriter::Write(const void* data, std::size_t size)
{
    if (descriptor < 0 || failed)
        return;
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = write(descriptor, bytes, size);
        // A write interrupted by a signal is retried; zero bytes or any other error stops writing
        // for good.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            failed = true;
            return;
        }
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
}

bool RawFileWriter::Commit(const char* path)
{
    if (descriptor < 0)
        return false;
    const bool closed = close(descriptor) == 0;
    // Cleared before the rename so that the destructor's Abandon does nothing, however Commit
    // ends.
    descriptor = -1;
    if (failed || !closed || rename(temporary, path) != 0) {
        unlink(temporary);
        temporary = nullptr;
        return false;
    }
    temporary = nullptr;
    return true;
}

void RawFileWriter::Abandon()
{
    if (descriptor < 0)
        return;
    close(descriptor);
    descriptor = -1;
    unlink(temporary);
    temporary = nullptr;
}

}  // namespace Zest
