/*
 * Loads effects for the mixer-based manager, preferring a WAV cache written beside each decoded
 * source. LoadSound tries the cache first. A missing or stale cache makes Decode walk through the
 * source formats, and a result not read from a plain WAV is written back as a cache recording the
 * source's name and write time. ReadCache compares that time on later loads, and CreateInstance
 * wraps each stream in a DSoundInstance.
 */
#include "framework/audio/DSoundManager.h"

#include "framework/audio/AudioFile.h"
#include "framework/audio/AuFile.h"
#include "framework/audio/DSoundInstance.h"
#include "framework/audio/FmodLibrary.h"
#include "framework/audio/OggSampleSource.h"
#include "framework/audio/OutputStream.h"
#include "framework/audio/WavFile.h"
#include "framework/platform/ReplaceFileAtomically.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <span>

namespace Zest {

namespace {

// Last-write time as a FILETIME (100 ns since 1601-01-01 UTC), or none for a missing file.
std::optional<std::uint64_t> LastWriteFileTime(const std::string& path)
{
    std::error_code error;
    const auto written = std::filesystem::last_write_time(path, error);
    if (error)
        return std::nullopt;
    // file_clock is converted to the system clock, whose epoch is 1970; the constant added below
    // moves the count to the 1601 epoch in 100 ns ticks.
    const auto since1970 = std::chrono::file_clock::to_sys(written).time_since_epoch();
    const auto ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(since1970).count() / 100;
    return static_cast<std::uint64_t>(ticks + 116444736000000000LL);
}

std::shared_ptr<const PcmData> ReadWav(const std::string& path, std::optional<WavDependency>* dependency = nullptr)
{
    // Any failure on the way gives null: a missing file, a bad header or a file with no samples.
    const std::optional<AudioFile::Bytes> bytes = AudioFile::ReadBytes(path);
    if (!bytes)
        return nullptr;
    std::optional<WavFile> wav = WavFile::Parse(*bytes);
    if (!wav || wav->pcm.samples.empty())
        return nullptr;
    // Filled only when asked for, with whatever dependency record the WAV carries, possibly none.
    if (dependency)
        *dependency = wav->dependency;
    return std::make_shared<const PcmData>(std::move(wav->pcm));
}

// Written beside the source through a temporary file, so a cut-off write never leaves a
// half cache behind. A folder we may not write to just means no cache.
void WriteCache(const std::string& cacheName, const PcmData& pcm, const std::string& sourceName)
{
    const std::optional<std::uint64_t> time = LastWriteFileTime(sourceName);
    // Without the source's time no dependency can be recorded, so no cache is written.
    if (!time)
        return;
    const WavDependency dependency{sourceName, *time};
    // Serialize embeds the dependency record that ReadCache checks on later loads.
    const AudioFile::Bytes image = WavFile::Serialize(pcm, &dependency);
    ReplaceFileAtomically(cacheName, std::as_bytes(std::span(image)));
}

}  // namespace

DSoundManager::DSoundManager(std::shared_ptr<AudioDevice> device, bool useFMod) : MixerSoundManager(std::move(device))
{
    // FMOD is loaded only on request; without it the ".mp3" step in Decode is skipped.
    if (useFMod)
        fmod = FmodLibrary::Acquire();
}

DSoundManager::~DSoundManager() = default;

std::string DSoundManager::CacheFileName(const std::string& fileName)
{
    const std::size_t slash = fileName.find_last_of("/\\");
    const std::size_t split = slash == std::string::npos ? 0 : slash + 1;
    // "sfx\\boom" becomes "sfx\\cached_boom.wav"; a name with no slash gets the prefix at its
    // start.
    return fileName.substr(0, split) + "cached_" + fileName.substr(split) + ".wav";
}

std::shared_ptr<const PcmData> DSoundManager::ReadCache(const std::string& cacheName) const
{
    std::optional<WavDependency> dependency;
    std::shared_ptr<const PcmData> pcm = ReadWav(cacheName, &dependency);
    // A cache with no dependency record is used as it is.
    if (pcm && dependency) {
        // A source that has gone leaves the cache as the only copy: keep using it.
        const std::optional<std::uint64_t> now = LastWriteFileTime(dependency->name);
        // Any difference in time, earlier or later, marks the cache stale.
        if (now && *now != dependency->fileTime)
            return nullptr;
    }
    return pcm;
}

std::shared_ptr<const PcmData> DSoundManager::Decode(const std::string& fileName, std::string& sourceName) const
{
    // Cleared first so that a plain WAV hit leaves it empty and no cache is written.
    sourceName.clear();
    if (std::shared_ptr<const PcmData> wav = ReadWav(fileName + ".wav"))
        return wav;
    std::shared_ptr<const PcmData> pcm;
    // The assignment inside the condition keeps the FMOD result only when it decodes; otherwise
    // Ogg is tried.
    if (fmod && (pcm = fmod->DecodeSample(fileName + ".mp3"))) {
        sourceName = fileName + ".mp3";
    } else if (const auto ogg = AudioFile::ReadBytes(fileName + ".ogg")) {
        // The bytes are copied into a shared buffer that the Ogg source keeps while decoding.
        if (auto source = OggSampleSource::Open(std::make_shared<const AudioFile::Bytes>(*ogg)))
            pcm = AudioFile::DecodeAll(*source);
        // Set even when decoding fails; the AU step below then replaces it.
        sourceName = fileName + ".ogg";
    }
    // AU is the fallback whenever nothing earlier produced samples.
    if (!pcm) {
        const auto au = AudioFile::ReadBytes(fileName + ".au");
        std::optional<PcmData> parsed = au ? AuFile::Parse(*au) : std::nullopt;
        if (parsed && !parsed->samples.empty())
            pcm = std::make_shared<const PcmData>(std::move(*parsed));
        // Set even when no AU file exists; pcm stays null then, and LoadSound writes no cache.
        sourceName = fileName + ".au";
    }
    return pcm;
}

bool DSoundManager::LoadSound(unsigned id, const std::string& fileName)
{
    if (id >= MAX_SOUNDS)
        return false;
    ReleaseSound(id);
    // Unlike the Audiere manager, a manager without a device reports the load as failed.
    if (!HasDevice())
        return false;
    const std::string cacheName = CacheFileName(fileName);
    std::shared_ptr<const PcmData> pcm = ReadCache(cacheName);
    if (!pcm) {
        std::string sourceName;
        pcm = Decode(fileName, sourceName);
        // Only a decode from a non-WAV source is cached.
        if (pcm && !sourceName.empty())
            WriteCache(cacheName, *pcm, sourceName);
    }
    // pcm may be null here; the caller gets StoreSound's result.
    return StoreSound(id, std::move(pcm));
}

std::unique_ptr<MixerSoundInstance> DSoundManager::CreateInstance(unsigned, std::unique_ptr<OutputStream> stream)
{
    // The slot id plays no part, so every instance follows the same model.
    return std::make_unique<DSoundInstance>(std::move(stream), EffectsVolume());
}

}  // namespace Zest
