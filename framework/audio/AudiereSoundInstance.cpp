/*
 * Adapts a mixer sound instance to an output stream: each setter stores its part and calls the
 * matching Recompute method, which pushes the combined value onto the stream, or does nothing when
 * there is none.
 */
#include "framework/audio/AudiereSoundInstance.h"

#include "framework/audio/MixMath.h"
#include "framework/audio/OutputStream.h"

#include <algorithm>

namespace Zest {

AudiereSoundInstance::AudiereSoundInstance(std::unique_ptr<OutputStream> stream, const double& masterVolume)
    : MixerSoundInstance(std::move(stream), masterVolume)
{
    // All three are pushed here so the stream starts with the instance's current settings.
    RecomputeVolume();
    RecomputePan();
    RecomputePitch();
}

void AudiereSoundInstance::SetBaseVolume(double value)
{
    MixerSoundInstance::SetBaseVolume(static_cast<float>(value));
}

void AudiereSoundInstance::AdjustPitch(double steps)
{
    pitch = static_cast<float>(steps);
    RecomputePitch();
}

void AudiereSoundInstance::SetBasePitch(float value)
{
    basePitch = value;
    RecomputePitch();
}

void AudiereSoundInstance::RecomputeVolume()
{
    if (stream)
        stream->SetVolume(static_cast<float>(CombinedVolume()));
}

void AudiereSoundInstance::RecomputePan()
{
    if (stream)
        stream->SetPan(MixMath::AudierePan(pan, basePan));
}

void AudiereSoundInstance::RecomputePitch()
{
    // The product is kept between half and double speed: pitch 1.5 with basePitch 1.6 gives 2.4,
    // clamped to 2.0.
    if (stream)
        stream->SetPitchShift(std::clamp(pitch * basePitch, 0.5f, 2.0f));
}

}  // namespace Zest
