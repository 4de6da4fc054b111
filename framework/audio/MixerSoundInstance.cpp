/*
 * Keeps an instance's volume and pan settings and drives its OutputStream through play, stop and
 * release. Auto-release is applied lazily, when IsReleased is polled.
 */
#include "framework/audio/MixerSoundInstance.h"

#include "framework/audio/OutputStream.h"

namespace Zest {

// masterVolume is held by reference, so a change made by the manager takes effect at the next
// RecomputeVolume.
MixerSoundInstance::MixerSoundInstance(std::unique_ptr<OutputStream> stream, const double& masterVolume)
    : stream(std::move(stream)), masterVolume(masterVolume)
{
}

MixerSoundInstance::~MixerSoundInstance() = default;

void MixerSoundInstance::Release()
{
    if (stream)
        stream->Stop();
    // Dropping the stream destroys it, which takes it out of the mix; later calls see a null
    // stream.
    stream.reset();
    released = true;
}

void MixerSoundInstance::SetBaseVolume(double value)
{
    baseVolume = value;
    RecomputeVolume();
}

void MixerSoundInstance::SetBasePan(int value)
{
    basePan = value;
    RecomputePan();
}

void MixerSoundInstance::SetVolume(double value)
{
    volume = value;
    RecomputeVolume();
}

void MixerSoundInstance::SetPan(int value)
{
    pan = value;
    RecomputePan();
}

bool MixerSoundInstance::Play(bool looping, bool release)
{
    // Stop clears autoRelease, so it has to run before the new flag is stored. hasPlayed is set
    // even when there is no stream, so an auto-release instance with no data is released at its
    // next IsReleased.
    Stop();
    autoRelease = release;
    hasPlayed = true;
    if (!stream)
        return false;
    stream->SetRepeat(looping);
    stream->Play();
    return true;
}

void MixerSoundInstance::Stop()
{
    if (stream) {
        stream->Stop();
        stream->Reset();
    }
    autoRelease = false;
}

void MixerSoundInstance::StopKeepingAutoRelease()
{
    const bool keep = autoRelease;
    Stop();
    autoRelease = keep;
}

bool MixerSoundInstance::IsPlaying()
{
    return stream && stream->IsPlaying();
}

bool MixerSoundInstance::IsReleased()
{
    // A finished auto-release instance is released on the first poll after it stops; an instance
    // that never played is not.
    if (!released && autoRelease && hasPlayed && !IsPlaying())
        Release();
    return released;
}

}  // namespace Zest
