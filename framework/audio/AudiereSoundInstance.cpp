#include "framework/audio/AudiereSoundInstance.h"

#include "framework/audio/MixMath.h"
#include "framework/audio/OutputStream.h"

#include <algorithm>

namespace Zest {

AudiereSoundInstance::AudiereSoundInstance(std::unique_ptr<OutputStream> stream, const double& masterVolume)
    : stream(std::move(stream)), masterVolume(masterVolume)
{
    RecomputeVolume();
    RecomputePan();
    RecomputePitch();
}

AudiereSoundInstance::~AudiereSoundInstance() = default;

void AudiereSoundInstance::Release()
{
    if (stream)
        stream->Stop();
    stream.reset();
    released = true;
}

void AudiereSoundInstance::SetBaseVolume(double value)
{
    baseVolume = static_cast<float>(value);
    RecomputeVolume();
}

void AudiereSoundInstance::SetBasePan(int value)
{
    basePan = value;
    RecomputePan();
}

void AudiereSoundInstance::AdjustPitch(double steps)
{
    pitch = static_cast<float>(steps);
    RecomputePitch();
}

void AudiereSoundInstance::SetVolume(double value)
{
    volume = value;
    RecomputeVolume();
}

void AudiereSoundInstance::SetPan(int value)
{
    pan = value;
    RecomputePan();
}

bool AudiereSoundInstance::Play(bool looping, bool release)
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

void AudiereSoundInstance::Stop()
{
    if (stream) {
        stream->Stop();
        stream->Reset();
    }
    autoRelease = false;
}

void AudiereSoundInstance::StopKeepingAutoRelease()
{
    const bool keep = autoRelease;
    Stop();
    autoRelease = keep;
}

bool AudiereSoundInstance::IsPlaying()
{
    return stream && stream->IsPlaying();
}

bool AudiereSoundInstance::IsReleased()
{
    if (!released && autoRelease && hasPlayed && !IsPlaying())
        Release();
    return released;
}

void AudiereSoundInstance::SetBasePitch(float value)
{
    basePitch = value;
    RecomputePitch();
}

void AudiereSoundInstance::RecomputeVolume()
{
    if (stream)
        stream->SetVolume(static_cast<float>(masterVolume * volume * baseVolume));
}

void AudiereSoundInstance::RecomputePan()
{
    if (stream)
        stream->SetPan(MixMath::AudierePan(pan, basePan));
}

void AudiereSoundInstance::RecomputePitch()
{
    if (stream)
        stream->SetPitchShift(std::clamp(pitch * basePitch, 0.5f, 2.0f));
}

}  // namespace Zest
