#pragma once

#include "framework/audio/MixerSoundInstance.h"
#include "framework/audio/PcmData.h"
#include "framework/audio/SoundManager.h"

#include <array>
#include <memory>
#include <mutex>

namespace Zest {

class AudioDevice;
class OutputStream;

// What the sound effect managers on our mixer share: the sound slots with their base volume
// and pan, the channel table and its allocation, the effects volume and the master volume.
// A derived class loads the sounds (StoreSound) and makes the instances (CreateInstance).
// Without a device the manager is silent: instances have no sound data and play nothing.
class MixerSoundManager : public SoundManager {
public:
    ~MixerSoundManager() override;

    bool Initialized() override { return device != nullptr; }
    void ReleaseSound(unsigned id) override;
    void SetVolume(double volume) override;
    bool SetBaseVolume(unsigned id, double volume) override;
    bool SetBasePan(unsigned id, int pan) override;
    // Takes the first channel that is empty or whose instance is released.
    SoundInstance* GetSoundInstance(unsigned id) override;
    void ReleaseSounds() override;
    void ReleaseChannels() override;
    // The desktop's wave-volume control is out of reach on Linux: these act on our mixer's
    // master volume instead, which music shares.
    double GetMasterVolume() override;
    void SetMasterVolume(double volume) override;
    void StopAllSounds() override;

protected:
    // device: null for a silent manager.
    explicit MixerSoundManager(std::shared_ptr<AudioDevice> device);

    // A new instance of slot id on stream (null without a device); the base volume and pan
    // are applied afterwards. Called with the lock held.
    virtual std::unique_ptr<MixerSoundInstance> CreateInstance(unsigned id, std::unique_ptr<OutputStream> stream) = 0;
    // Puts sound (may be null) into slot id (0-255); true when it holds a sound.
    bool StoreSound(unsigned id, std::shared_ptr<const PcmData> sound);
    // Empties every channel whose instance is released. Called with the lock held.
    void EmptyReleasedChannels();
    bool HasDevice() const { return device != nullptr; }
    // The effects volume; instances keep a reference to it.
    const double& EffectsVolume() const { return masterVolume; }

    // Sounds load on the loading thread while the main thread plays others.
    mutable std::recursive_mutex lock;  // guards slots, channels and the volumes

private:
    struct Slot {
        std::shared_ptr<const PcmData> sound;
        double baseVolume = 1.0;
        int basePan = 0;
    };

    int FindFreeChannel();

    std::shared_ptr<AudioDevice> device;
    std::array<Slot, MAX_SOUNDS> slots;
    std::array<std::unique_ptr<MixerSoundInstance>, MAX_CHANNELS> channels;
    double masterVolume = 1.0;
    double silentMasterVolume = 1.0;  // kept when there is no device to hold it
};

}  // namespace Zest
