#pragma once

#include "framework/audio/AudiereSoundInstance.h"
#include "framework/audio/PcmData.h"
#include "framework/audio/SoundManager.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace Zest {

class AudioDevice;

// The game's sound effects: each effect is decoded once into memory when loaded, and every
// instance streams from that shared copy through our mixer. Finished auto-release channels are
// swept at most once a second when a new instance is asked for. Without a device the manager
// is silent but usable: loads succeed with empty slots and instances play nothing.
class AudiereSoundManager : public SoundManager {
public:
    using Clock = std::function<std::uint32_t()>;  // milliseconds, monotonic

    // On the process's shared output device, when one can be opened.
    AudiereSoundManager();
    // device: null for a silent manager. clock: defaults to the steady clock.
    explicit AudiereSoundManager(std::shared_ptr<AudioDevice> device, Clock clock = {});
    ~AudiereSoundManager() override;

    bool Initialized() override { return device != nullptr; }
    // Tries the name as given, then with ".wav", ".ogg" and ".mp3" appended; the first file
    // that opens is kept (files are recognised by content: no MP3 decoder is built in).
    bool LoadSound(unsigned id, const std::string& fileName) override;
    void ReleaseSound(unsigned id) override;
    void SetVolume(double volume) override;
    bool SetBaseVolume(unsigned id, double volume) override;
    bool SetBasePan(unsigned id, int pan) override;
    SoundInstance* GetSoundInstance(unsigned id) override;
    void ReleaseSounds() override;
    void ReleaseChannels() override;
    // The desktop's wave-volume control is out of reach on Linux: these act on our mixer's
    // master volume instead, which music shares.
    double GetMasterVolume() override;
    void SetMasterVolume(double volume) override;
    void StopAllSounds() override;
    bool SetBasePitch(unsigned id, float pitch) override;

private:
    struct Slot {
        std::shared_ptr<const PcmData> sound;
        float baseVolume = 1.0f;
        int basePan = 0;
        float basePitch = 1.0f;
    };

    void SweepReleasedChannels();
    int FindFreeChannel();

    std::shared_ptr<AudioDevice> device;
    Clock clock;
    // Sounds load on the loading thread while the main thread plays others.
    mutable std::recursive_mutex lock;  // guards slots, channels and the volumes
    std::array<Slot, MAX_SOUNDS> slots;
    std::array<std::unique_ptr<AudiereSoundInstance>, MAX_CHANNELS> channels;
    double masterVolume = 1.0;
    double silentMasterVolume = 1.0;  // kept when there is no device to hold it
    std::uint32_t lastSweep = 0;
};

}  // namespace Zest
