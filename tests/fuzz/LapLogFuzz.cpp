// Any bytes handed to the lap log reader give a log or none, never a crash. A log it reads writes
// back to the very same bytes and replays on a race until it finishes or fails, by the update
// after its logged end. Each input is also read with its checksum made whole, so the reader's own
// checks and the replay meet damaged content too.
#include "game/match/LapLog.h"
#include "game/match/LapReplay.h"
#include "game/match/Race.h"

#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

namespace {

// A replay longer than this is not run through: the checks above it have been.
constexpr std::uint32_t MaxReplayedUpdates = 20000;

void ReadAndReplay(std::span<const std::uint8_t> bytes)
{
    const std::optional<Vantro::LapLog> log = Vantro::LapLog::FromBytes(bytes);
    if (!log) return;
    const std::vector<std::uint8_t> written = log->ToBytes();
    if (!std::equal(written.begin(), written.end(), bytes.begin(), bytes.end())) std::abort();
    if (!log->End() || log->End()->update > MaxReplayedUpdates) return;
    Vantro::Race race(Vantro::RaceServices(), nullptr, nullptr);
    Vantro::LapReplay replay(*log);
    replay.Start(race);
    for (std::uint32_t update = 0; update <= log->End()->update + 1; ++update) replay.Update(race, true);
    if (!replay.Finished() && !replay.Failed()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    ReadAndReplay(bytes);
    if (size < 4) return 0;
    std::vector<std::uint8_t> sealed(data, data + size - 4);
    const std::uint32_t sum = Vantro::LapLog::Checksum(sealed);
    for (int shift = 0; shift < 32; shift += 8) sealed.push_back(static_cast<std::uint8_t>(sum >> shift));
    ReadAndReplay(sealed);
    return 0;
}
