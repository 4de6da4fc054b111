#pragma once

#include <cstdint>
#include <vector>

namespace Zest {

// Where the settings store meets demo recording and playback. While a demo records, the outcome
// of every real store access is logged; while one plays back, the logged outcome replaces the
// store, so a replayed run sees the settings the recorded run saw. The demo machinery implements
// this; the application holds it (not owned) while a demo records or plays.
class SettingsDemoHook {
public:
    virtual ~SettingsDemoHook() = default;

    // Playback: true when the demo supplies the outcome, which is then in `result` (and for a read
    // in `type` and `data`); the store is not touched. False lets the real store answer.
    virtual bool ReplayWrite(bool& result) = 0;
    virtual bool ReplayRead(bool& result, std::uint32_t& type, std::vector<std::uint8_t>& data) = 0;

    // Recording: the outcome of a real access (type and data only when the read succeeded).
    virtual void RecordWrite(bool result) = 0;
    virtual void RecordRead(bool result, std::uint32_t type, const std::vector<std::uint8_t>& data) = 0;
};

}  // namespace Zest
