#pragma once

#include "framework/audio/SoundInstance.h"

#include <memory>

namespace Zest {

class OutputStream;

// A sound effect with the DirectSound model on our mixer: the volume becomes hundredths of a
// decibel (MixMath::DirectSoundVolume) and then a linear gain; pan = pan + base pan in
// hundredths of a decibel off the far side; AdjustPitch moves the playback frequency by
// semitones from the sound's own rate, within 100-100000 Hz.
class DSoundInstance : public SoundInstance {
public:
    // stream: null for an instance without sound data. masterVolume: the manager's, which
    // outlives its instances.
    DSoundInstance(std::unique_ptr<OutputStream> stream, const double& masterVolume);
    ~DSoundInstance() override;

    void Release() override;
    void SetBaseVolume(double volume) override;
    void SetBasePan(int pan) override;
    // steps: semitones up (positive) or down from the sound's own frequency.
    void AdjustPitch(double steps) override;
    void SetVolume(double volume) override;
    void SetPan(int pan) override;
    bool Play(bool looping, bool autoRelease) override;
    void Stop() override;
    bool IsPlaying() override;
    bool IsReleased() override;
    double GetVolume() override { return volume; }

    void RecomputeVolume();
    void StopKeepingAutoRelease();
    // Playback frequency in Hz (the sound's own rate until AdjustPitch).
    int GetFrequency() const { return frequency; }

private:
    void RecomputePan();

    std::unique_ptr<OutputStream> stream;
    const double& masterVolume;
    double baseVolume = 1.0;
    int basePan = 0;
    double volume = 1.0;
    int pan = 0;
    int initialFrequency = 0;
    int frequency = 0;
    bool autoRelease = false;
    bool hasPlayed = false;
    bool released = false;
};

}  // namespace Zest
