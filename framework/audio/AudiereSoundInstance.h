#pragma once

#include "framework/audio/SoundInstance.h"

#include <memory>

namespace Zest {

class OutputStream;

// A sound effect playing through our mixer with the volume, pan and pitch model of the
// Audiere back end: volume = master x volume x base volume; pan from the instance and slot pans
// (MixMath::AudierePan); pitch shift = pitch x base pitch, kept within 0.5-2.0.
class AudiereSoundInstance : public SoundInstance {
public:
    // stream: the instance's own stream, or null for an instance without sound data (it plays
    // nothing). masterVolume: the manager's, which outlives its instances.
    AudiereSoundInstance(std::unique_ptr<OutputStream> stream, const double& masterVolume);
    ~AudiereSoundInstance() override;

    void Release() override;
    void SetBaseVolume(double volume) override;
    void SetBasePan(int pan) override;
    // steps: the pitch multiplier itself (1.0 = unchanged).
    void AdjustPitch(double steps) override;
    void SetVolume(double volume) override;
    void SetPan(int pan) override;
    bool Play(bool looping, bool autoRelease) override;
    void Stop() override;
    bool IsPlaying() override;
    bool IsReleased() override;
    double GetVolume() override { return volume; }
    void SetBasePitch(float pitch) override;

    // The manager's master volume changed.
    void RecomputeVolume();
    // Stop, but an auto-release instance stays one, so its channel is recycled.
    void StopKeepingAutoRelease();

private:
    void RecomputePan();
    void RecomputePitch();

    std::unique_ptr<OutputStream> stream;
    const double& masterVolume;
    float baseVolume = 1.0f;
    int basePan = 0;
    float basePitch = 1.0f;
    double volume = 1.0;
    int pan = 0;
    float pitch = 1.0f;
    bool autoRelease = false;
    bool hasPlayed = false;
    bool released = false;
};

}  // namespace Zest
