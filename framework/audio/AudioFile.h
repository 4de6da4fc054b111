#pragma once

#include "framework/audio/PcmData.h"
#include "framework/audio/SampleSource.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Zest {

// Opening sound files of any of our formats, recognised by their first bytes (never by the
// name: the music files carry Ogg content under another extension).
class AudioFile {
public:
    using Bytes = std::vector<std::uint8_t>;

    static constexpr std::uintmax_t MAX_FILE_BYTES = 256u << 20;
    // Longest sound decoded into memory, in frames (about 12 minutes at 44.1 kHz).
    static constexpr std::int64_t MAX_DECODED_FRAMES = std::int64_t(32) << 20;

    // The whole file, or none when it is missing, unreadable, a folder or over MAX_FILE_BYTES.
    static std::optional<Bytes> ReadBytes(const std::string& path);
    // A source reading WAV, AU or Ogg Vorbis bytes; null for anything else or a broken header.
    // WAV and AU are decoded at once; Ogg decodes as it is read.
    static std::unique_ptr<SampleSource> OpenSource(std::shared_ptr<const Bytes> bytes);
    // ReadBytes then OpenSource.
    static std::unique_ptr<SampleSource> OpenSource(const std::string& path);
    // Reads a source to its end into memory; none when it holds no frames or is too long.
    static std::shared_ptr<const PcmData> DecodeAll(SampleSource& source);
};

}  // namespace Zest
