#pragma once

#include <cstdint>
#include <string>

namespace Zest {

// The route every outside value a program depends on takes (the calendar time that seeds a
// shuffle, the bytes of a data file): recorded into the demo stream while a demo is recorded,
// replaced by the recorded value while one plays back, passed through otherwise.
class DemoSync {
public:
    virtual ~DemoSync() = default;

    // Returns the value to use in place of `live`.
    virtual std::int64_t SyncLong(std::int64_t live) = 0;

    // Replaces `bytes` with the recorded bytes during playback; records them otherwise.
    virtual void SyncBytes(std::string& bytes) = 0;
};

// No demo: every live value is used as it is.
class PassThroughSync : public DemoSync {
public:
    std::int64_t SyncLong(std::int64_t live) override { return live; }
    void SyncBytes(std::string&) override {}
};

}  // namespace Zest
