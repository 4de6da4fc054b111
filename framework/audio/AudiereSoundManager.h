#pragma once

#include "framework/audio/MixerSoundManager.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Zest {

class AudioDevice;

// The game's sound effects: each effect is decoded once into memory when loaded, and every
// instance streams from that shared copy through our mixer. Finished auto-release channels are
// swept at most once a second when a new instance is asked for. Without a device the manager
// is silent but usable: loads succeed with empty slots and instances play nothing.
class AudiereSoundManager : public MixerSoundManager {
public:
    using Clock = std::function<std::uint32_t()>;  // milliseconds, monotonic

    // device: the output the application opened, null for a silent manager. clock: defaults to
    // the steady clock.
    explicit AudiereSoundManager(std::shared_ptr<AudioDevice> device, Clock clock = {});

    // Tries the name as given, then with ".wav", ".ogg" and ".mp3" appended; the first file
    // that opens is kept (files are recognised by content: no MP3 decoder is built in).
    bool LoadSound(unsigned id, const std::string& fileName) override;
    // Kept as a float, as the Audiere back end stores it.
    bool SetBaseVolume(unsigned id, double volume) override;
    SoundInstance* GetSoundInstance(unsigned id) override;
    bool SetBasePitch(unsigned id, float pitch) override;

private:
    std::unique_ptr<MixerSoundInstance> CreateInstance(unsigned id, std::unique_ptr<OutputStream> stream) override;
    void SweepReleasedChannels();

    Clock clock;
    std::array<float, MAX_SOUNDS> basePitches;  // guarded by the lock
    std::uint32_t lastSweep = 0;
};

}  // namespace Zest
