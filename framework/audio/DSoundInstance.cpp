#include "framework/audio/DSoundInstance.h"

#include "framework/audio/MixMath.h"
#include "framework/audio/OutputStream.h"

namespace Zest {

DSoundInstance::DSoundInstance(std::unique_ptr<OutputStream> stream, const double& masterVolume)
    : stream(std::move(stream)), masterVolume(masterVolume)
{
    if (this->stream)
        initialFrequency = frequency = this->stream->GetSourceRate();
    RecomputeVolume();
    RecomputePan();
}

DSoundInstance::~DSoundInstance() = default;

void DSoundInstance::Release()
{
    if (stream)
        stream->Stop();
    stream.reset();
    released = true;
}

void DSoundInstance::SetBaseVolume(double value)
{
    baseVolume = value;
    RecomputeVolume();
}

void DSoundInstance::SetBasePan(int value)
{
    basePan = value;
    RecomputePan();
}

void DSoundInstance::AdjustPitch(double steps)
{
    if (!stream)
        return;
    frequency = MixMath::DirectSoundFrequency(steps, initialFrequency);
    stream->SetPitchShift(static_cast<float>(frequency) / static_cast<float>(initialFrequency));
}

void DSoundInstance::SetVolume(double value)
{
    volume = value;
    RecomputeVolume();
}

void DSoundInstance::SetPan(int value)
{
    pan = value;
    RecomputePan();
}

bool DSoundInstance::Play(bool looping, bool release)
{
    Stop();
    autoRelease = release;
    hasPlayed = true;
    if (!stream)
        return false;
    stream->SetRepeat(looping);
    stream->Play();
    return true;
}

void DSoundInstance::Stop()
{
    if (stream) {
        stream->Stop();
        stream->Reset();
    }
    autoRelease = false;
}

void DSoundInstance::StopKeepingAutoRelease()
{
    const bool keep = autoRelease;
    Stop();
    autoRelease = keep;
}

bool DSoundInstance::IsPlaying()
{
    return hasPlayed && stream && stream->IsPlaying();
}

bool DSoundInstance::IsReleased()
{
    if (!released && autoRelease && hasPlayed && !IsPlaying())
        Release();
    return released;
}

void DSoundInstance::RecomputeVolume()
{
    if (stream)
        stream->SetVolume(MixMath::DecibelsToGain(MixMath::DirectSoundVolume(masterVolume * volume * baseVolume)));
}

void DSoundInstance::RecomputePan()
{
    if (stream)
        stream->SetPan(MixMath::DirectSoundBalance(pan + basePan));
}

}  // namespace Zest
