/*
 * Passes each demo value through the application's sync calls, so the application decides whether
 * it is recorded, replayed or left alone.
 */
#include "framework/app/AppDemoSync.h"

#include "framework/app/ZestAppBase.h"

namespace Zest {

std::int64_t AppDemoSync::SyncLong(std::int64_t live)
{
    return app.SyncLong(live);
}

void AppDemoSync::SyncBytes(std::string& bytes)
{
    Buffer buffer;
    buffer.WriteBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    app.SyncBuffer(buffer);
    // The string takes whatever bytes the buffer holds after the sync.
    bytes.assign(reinterpret_cast<const char*>(buffer.GetData()), buffer.GetDataLen());
}

}  // namespace Zest
