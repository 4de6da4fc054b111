/*
 * Maps the DirectSound volume, pan and pitch rules onto a mixer stream. Each Recompute turns the
 * instance's stored values into stream settings, and AdjustPitch works from the rate captured at
 * construction.
 */
#include "framework/audio/DSoundInstance.h"

#include "framework/audio/MixMath.h"
#include "framework/audio/OutputStream.h"

namespace Zest {

DSoundInstance::DSoundInstance(std::unique_ptr<OutputStream> stream, const double& masterVolume)
    : MixerSoundInstance(std::move(stream), masterVolume)
{
    // A null stream leaves both frequencies at 0, and every method then skips the stream.
    if (this->stream)
        initialFrequency = frequency = this->stream->GetSourceRate();
    // Applied at once so a new stream starts with this model's volume and pan.
    RecomputeVolume();
    RecomputePan();
}

void DSoundInstance::AdjustPitch(double steps)
{
    if (!stream)
        return;
    frequency = MixMath::DirectSoundFrequency(steps, initialFrequency);
    // The stream takes a ratio: 22050 Hz raised to 44100 Hz gives 2.0.
    stream->SetPitchShift(static_cast<float>(frequency) / static_cast<float>(initialFrequency));
}

bool DSoundInstance::IsPlaying()
{
    return HasPlayed() && MixerSoundInstance::IsPlaying();
}

void DSoundInstance::RecomputeVolume()
{
    if (stream)
        stream->SetVolume(MixMath::DecibelsToGain(MixMath::DirectSoundVolume(CombinedVolume())));
}

void DSoundInstance::RecomputePan()
{
    if (stream)
        stream->SetPan(MixMath::DirectSoundBalance(pan + basePan));
}

}  // namespace Zest
