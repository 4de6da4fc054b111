#pragma once

#include "framework/audio/MixerSoundInstance.h"

#include <memory>

namespace Zest {

class OutputStream;

// A sound effect playing through our mixer with the volume, pan and pitch model of the
// Audiere back end: volume = master x volume x base volume; pan from the instance and slot pans
// (MixMath::AudierePan); pitch shift = pitch x base pitch, kept within 0.5-2.0.
class AudiereSoundInstance : public MixerSoundInstance {
public:
    // stream: the instance's own stream, or null for an instance without sound data (it plays
    // nothing). masterVolume: the manager's, which outlives its instances.
    AudiereSoundInstance(std::unique_ptr<OutputStream> stream, const double& masterVolume);

    // Kept as a float, as the Audiere back end stores it.
    void SetBaseVolume(double volume) override;
    // steps: the pitch multiplier itself (1.0 = unchanged).
    void AdjustPitch(double steps) override;
    void SetBasePitch(float pitch) override;
    void RecomputeVolume() override;

private:
    void RecomputePan() override;
    void RecomputePitch();

    float basePitch = 1.0f;
    float pitch = 1.0f;
};

}  // namespace Zest
