/*
 * Reads whole files into memory with size limits, picks a decoder from the leading bytes, and can
 * drain any source into 16-bit PCM.
 */
#include "framework/audio/AudioFile.h"

#include "framework/audio/AuFile.h"
#include "framework/audio/MemorySampleSource.h"
#include "framework/audio/OggSampleSource.h"
#include "framework/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace Zest {

std::optional<AudioFile::Bytes> AudioFile::ReadBytes(const std::string& path)
{
    std::error_code error;
    // The error_code overloads report failures instead of throwing; missing paths and folders both
    // fail here.
    if (!std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // The size is checked before allocating, so an oversized file never gets a buffer.
    if (error || size > MAX_FILE_BYTES)
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    Bytes bytes(static_cast<std::size_t>(size));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
        return std::nullopt;
    return bytes;
}

std::unique_ptr<SampleSource> AudioFile::OpenSource(std::shared_ptr<const Bytes> bytes)
{
    if (!bytes)
        return nullptr;
    std::optional<PcmData> pcm;
    // Formats are checked in order: WAV, then AU, then Ogg. A WAV or AU whose header fails to
    // parse gives null rather than trying the next format.
    if (WavFile::HasSignature(*bytes)) {
        if (std::optional<WavFile> wav = WavFile::Parse(*bytes))
            pcm = std::move(wav->pcm);
    } else if (AuFile::HasSignature(*bytes)) {
        pcm = AuFile::Parse(*bytes);
    } else if (OggSampleSource::HasSignature(*bytes)) {
        // The Ogg source takes the shared bytes, keeping them alive while it decodes on demand.
        return OggSampleSource::Open(std::move(bytes));
    }
    if (!pcm)
        return nullptr;
    return std::make_unique<MemorySampleSource>(std::make_shared<const PcmData>(std::move(*pcm)));
}

std::unique_ptr<SampleSource> AudioFile::OpenSource(const std::string& path)
{
    std::optional<Bytes> bytes = ReadBytes(path);
    if (!bytes)
        return nullptr;
    return OpenSource(std::make_shared<const Bytes>(std::move(*bytes)));
}

std::shared_ptr<const PcmData> AudioFile::DecodeAll(SampleSource& source)
{
    auto pcm = std::make_shared<PcmData>();
    pcm->channels = source.GetChannels();
    pcm->rate = source.GetRate();
    constexpr int CHUNK = 4096;
    std::vector<float> block(static_cast<std::size_t>(CHUNK * pcm->channels));
    // Read returns a count of frames, and 0 ends the loop.
    while (const int got = source.Read(block.data(), CHUNK)) {
        for (int i = 0; i < got * pcm->channels; ++i)
            pcm->samples.push_back(static_cast<std::int16_t>(std::clamp(std::lround(block[static_cast<std::size_t>(i)] * 32768.0f), -32768L, 32767L)));
        // Checked after each chunk, so a source that is too long is dropped after decoding at most
        // one chunk past the limit.
        if (pcm->Frames() > MAX_DECODED_FRAMES)
            return nullptr;
    }
    if (pcm->samples.empty())
        return nullptr;
    return pcm;
}

}  // namespace Zest
