#pragma once

#include "game/data/DemoSync.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Vantro {

// A demo route with one value taken ahead of time: the first SyncLong after Prime returns the
// primed value without asking `next`; every other call goes on to `next`. The main thread primes
// the first shuffle's seed before the loading thread starts, so the loading thread never reads
// or writes the demo stream.
class PrimedSync : public DemoSync {
public:
    // `next` is not owned and must outlive this object.
    explicit PrimedSync(DemoSync& next) : next(next) {}

    void Prime(std::int64_t value) { primed = value; }
    bool IsPrimed() const { return primed.has_value(); }

    std::int64_t SyncLong(std::int64_t live) override
    {
        if (!primed) return next.SyncLong(live);
        const std::int64_t value = *primed;
        primed.reset();
        return value;
    }
    void SyncBytes(std::string& bytes) override { next.SyncBytes(bytes); }

private:
    DemoSync& next;
    std::optional<std::int64_t> primed;
};

}  // namespace Vantro
