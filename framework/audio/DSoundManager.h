#pragma once

#include "framework/audio/MixerSoundManager.h"
#include "framework/audio/PcmData.h"

#include <memory>
#include <string>

namespace Zest {

class AudioDevice;
class FmodLibrary;

// The framework's default sound effects (used when the application installs no manager of
// its own), with the DirectSound volume and pan model on our mixer. Sounds decoded from ".ogg"
// (or ".mp3" through FMOD, or ".au") are cached beside the source as "cached_<name>.wav",
// which records the source's name and last-write time so a changed source is decoded again.
class DSoundManager : public MixerSoundManager {
public:
    // device: the output the application opened, null for a manager that loads and plays
    // nothing. With useFMod the FMOD library is loaded for ".mp3" sounds (the process ends with
    // a message when it is missing).
    DSoundManager(std::shared_ptr<AudioDevice> device, bool useFMod);
    ~DSoundManager() override;

    // fileName without extension: tries the cache, ".wav", ".mp3" (with FMOD), ".ogg", ".au".
    bool LoadSound(unsigned id, const std::string& fileName) override;

    // "dir/name" -> "dir/cached_name.wav" (the directory part ends at the last slash or
    // backslash).
    static std::string CacheFileName(const std::string& fileName);

private:
    std::unique_ptr<MixerSoundInstance> CreateInstance(unsigned id, std::unique_ptr<OutputStream> stream) override;
    std::shared_ptr<const PcmData> ReadCache(const std::string& cacheName) const;
    // Decodes from the first source that works; sourceName is the file to record in the cache,
    // empty for a plain WAV (which needs no cache).
    std::shared_ptr<const PcmData> Decode(const std::string& fileName, std::string& sourceName) const;

    std::shared_ptr<FmodLibrary> fmod;
};

}  // namespace Zest
