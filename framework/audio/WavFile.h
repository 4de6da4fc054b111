#pragma once

#include "framework/audio/PcmData.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Zest {

// The file a cached sound was decoded from, and that file's last-write time as a FILETIME
// (100 ns units since 1601-01-01 UTC), kept in the cache's "dep " chunk.
struct WavDependency {
    std::string name;
    std::uint64_t fileTime = 0;
};

// A RIFF/WAVE file: PCM (format 1) with 8-bit unsigned or 16-bit signed samples, 1 or 2
// channels, any rate. Unknown chunks are skipped by their size.
struct WavFile {
    PcmData pcm;
    std::optional<WavDependency> dependency;

    // "RIFF" .... "WAVE" at the start.
    static bool HasSignature(std::span<const std::uint8_t> bytes);
    // None for a file that is not PCM WAV, is truncated or holds no "data" chunk.
    static std::optional<WavFile> Parse(std::span<const std::uint8_t> bytes);
    // A 16-bit PCM WAV image; with a dependency, a "dep " chunk (name cut to 255 bytes) before
    // "data". The chunks are not padded, and the RIFF size counts everything after it.
    static std::vector<std::uint8_t> Serialize(const PcmData& pcm, const WavDependency* dependency);
};

}  // namespace Zest
