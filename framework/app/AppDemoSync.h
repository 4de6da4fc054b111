#pragma once

#include "framework/app/DemoSync.h"

namespace Zest {

class ZestAppBase;

// The application's demo route: each value goes through the application's SyncBuffer, so it is
// recorded or replaced while a demo records or plays, and passes through otherwise.
class AppDemoSync : public DemoSync {
public:
    // `app` is not owned and must outlive this object.
    explicit AppDemoSync(ZestAppBase& app) : app(app) {}

    std::int64_t SyncLong(std::int64_t live) override;
    void SyncBytes(std::string& bytes) override;

private:
    ZestAppBase& app;
};

}  // namespace Zest
