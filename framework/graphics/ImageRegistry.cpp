/*
 * Keeps the current registry in one process-wide atomic pointer, so any thread may read or replace
 * it.
 */
#include "framework/graphics/ImageRegistry.h"

#include <atomic>

namespace Zest {

namespace {
std::atomic<ImageRegistry*> gCurrentRegistry{nullptr};
}

ImageRegistry* ImageRegistry::Current()
{
    return gCurrentRegistry.load();
}

void ImageRegistry::SetCurrent(ImageRegistry* registry)
{
    gCurrentRegistry.store(registry);
}

}  // namespace Zest
