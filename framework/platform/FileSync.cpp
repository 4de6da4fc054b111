/*
 * Flushes a stdio stream's buffer, then fsyncs its descriptor so the written bytes reach the disk.
 */
#include "framework/platform/FileSync.h"

#include <unistd.h>

namespace Zest {

bool FlushFileToDisk(std::FILE* file)
{
    if (!file || std::fflush(file) != 0) return false;
    const int descriptor = fileno(file);
    return descriptor >= 0 && fsync(descriptor) == 0;
}

}  // namespace Zest
