#pragma once

#include "framework/audio/DSoundInstance.h"
#include "framework/audio/PcmData.h"
#include "framework/audio/SoundManager.h"

#include <array>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace Zest {

class AudioDevice;
class FmodLibrary;

// The framework's default sound effects (used when the application installs no manager of
// its own), with the DirectSound volume and pan model on our mixer. Sounds decoded from ".ogg"
// (or ".mp3" through FMOD, or ".au") are cached beside the source as "cached_<name>.wav",
// which records the source's name and last-write time so a changed source is decoded again.
class DSoundManager : public SoundManager {
public:
    // On the process's shared output device; with useFMod the FMOD library is loaded for
    // ".mp3" sounds (the process ends with a message when it is missing).
    explicit DSoundManager(bool useFMod = false);
    // device: null for a manager that loads and plays nothing.
    DSoundManager(std::shared_ptr<AudioDevice> device, bool useFMod);
    ~DSoundManager() override;

    bool Initialized() override { return device != nullptr; }
    // fileName without extension: tries the cache, ".wav", ".mp3" (with FMOD), ".ogg", ".au".
    bool LoadSound(unsigned id, const std::string& fileName) override;
    void ReleaseSound(unsigned id) override;
    void SetVolume(double volume) override;
    bool SetBaseVolume(unsigned id, double volume) override;
    bool SetBasePan(unsigned id, int pan) override;
    SoundInstance* GetSoundInstance(unsigned id) override;
    void ReleaseSounds() override;
    void ReleaseChannels() override;
    // Our mixer's master volume, standing in for the desktop's wave-volume control.
    double GetMasterVolume() override;
    void SetMasterVolume(double volume) override;
    void StopAllSounds() override;

    // "dir/name" -> "dir/cached_name.wav" (the directory part ends at the last slash or
    // backslash).
    static std::string CacheFileName(const std::string& fileName);

private:
    struct Slot {
        std::shared_ptr<const PcmData> sound;
        double baseVolume = 1.0;
        int basePan = 0;
    };

    std::shared_ptr<const PcmData> ReadCache(const std::string& cacheName) const;
    // Decodes from the first source that works; sourceName is the file to record in the cache,
    // empty for a plain WAV (which needs no cache).
    std::shared_ptr<const PcmData> Decode(const std::string& fileName, std::string& sourceName) const;

    std::shared_ptr<AudioDevice> device;
    std::shared_ptr<FmodLibrary> fmod;
    // Sounds load on the loading thread while the main thread plays others.
    mutable std::recursive_mutex lock;  // guards slots, channels and the volumes
    std::array<Slot, MAX_SOUNDS> slots;
    std::array<std::unique_ptr<DSoundInstance>, MAX_CHANNELS> channels;
    double masterVolume = 1.0;
    double silentMasterVolume = 1.0;
};

}  // namespace Zest
