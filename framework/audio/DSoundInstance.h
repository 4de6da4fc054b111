#pragma once

#include "framework/audio/MixerSoundInstance.h"

#include <memory>

namespace Zest {

class OutputStream;

// A sound effect with the DirectSound model on our mixer: the volume becomes hundredths of a
// decibel (MixMath::DirectSoundVolume) and then a linear gain; pan = pan + base pan in
// hundredths of a decibel off the far side; AdjustPitch moves the playback frequency by
// semitones from the sound's own rate, within 100-100000 Hz.
class DSoundInstance : public MixerSoundInstance {
public:
    // stream: null for an instance without sound data. masterVolume: the manager's, which
    // outlives its instances.
    DSoundInstance(std::unique_ptr<OutputStream> stream, const double& masterVolume);

    // steps: semitones up (positive) or down from the sound's own frequency.
    void AdjustPitch(double steps) override;
    // False before the first Play.
    bool IsPlaying() override;
    void RecomputeVolume() override;
    // Playback frequency in Hz (the sound's own rate until AdjustPitch).
    int GetFrequency() const { return frequency; }

private:
    void RecomputePan() override;

    int initialFrequency = 0;
    int frequency = 0;
};

}  // namespace Zest
