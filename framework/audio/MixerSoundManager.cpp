/*
 * Keeps the sound slots and the channel table for the mixer-based effect managers, guarding both
 * with one recursive lock so the loading thread can store sounds while the main thread plays
 * others. GetSoundInstance takes a channel, emptying released instances as it scans. It wraps the
 * slot's shared PCM data in a MemorySampleSource stream on the device's mixer, lets the derived
 * class build the instance, then applies the slot's base pan and volume. The effects volume lives
 * here, and instances recompute when it changes; the master volume lives in the mixer, or in a
 * field when there is no device.
 */
#include "framework/audio/MixerSoundManager.h"

#include "framework/audio/AudioDevice.h"
#include "framework/audio/MemorySampleSource.h"
#include "framework/audio/Mixer.h"
#include "framework/audio/OutputStream.h"

namespace Zest {

MixerSoundManager::MixerSoundManager(std::shared_ptr<AudioDevice> device) : device(std::move(device)) {}

MixerSoundManager::~MixerSoundManager()
{
    // Channels are emptied first, so the instances let go of their streams before the slots drop
    // their sound data.
    ReleaseChannels();
    ReleaseSounds();
}

bool MixerSoundManager::StoreSound(unsigned id, std::shared_ptr<const PcmData> sound)
{
    std::lock_guard guard(lock);
    if (id >= MAX_SOUNDS)
        return false;
    slots[id].sound = std::move(sound);
    // Storing null empties the slot and reports false, so a failed load also clears the old sound.
    return slots[id].sound != nullptr;
}

void MixerSoundManager::ReleaseSound(unsigned id)
{
    std::lock_guard guard(lock);
    if (id < MAX_SOUNDS)
        slots[id].sound.reset();  // instances still playing it keep their share
}

void MixerSoundManager::SetVolume(double volume)
{
    std::lock_guard guard(lock);
    masterVolume = volume;
    // Instances hold a reference to this field through EffectsVolume, so after the assignment each
    // one only has to recompute its output.
    for (auto& channel : channels)
        if (channel)
            channel->RecomputeVolume();
}

bool MixerSoundManager::SetBaseVolume(unsigned id, double volume)
{
    std::lock_guard guard(lock);
    if (id >= MAX_SOUNDS)
        return false;
    slots[id].baseVolume = volume;
    return true;
}

bool MixerSoundManager::SetBasePan(unsigned id, int pan)
{
    std::lock_guard guard(lock);
    if (id >= MAX_SOUNDS)
        return false;
    slots[id].basePan = pan;
    return true;
}

void MixerSoundManager::EmptyReleasedChannels()
{
    for (auto& channel : channels)
        if (channel && channel->IsReleased())
            channel.reset();
}

int MixerSoundManager::FindFreeChannel()
{
    for (std::size_t i = 0; i < channels.size(); ++i) {
        // A released instance is freed as the scan meets it, so the lowest such channel is reused;
        // with all 32 channels held by live instances the result is -1.
        if (channels[i] && channels[i]->IsReleased())
            channels[i].reset();
        if (!channels[i])
            return static_cast<int>(i);
    }
    return -1;
}

SoundInstance* MixerSoundManager::GetSoundInstance(unsigned id)
{
    std::lock_guard guard(lock);
    if (id >= MAX_SOUNDS)
        return nullptr;
    const int channel = FindFreeChannel();
    if (channel < 0)
        return nullptr;
    const Slot& slot = slots[id];
    std::unique_ptr<OutputStream> stream;
    // Without a device no stream is made and the slot is not checked, so even an empty slot yields
    // an instance, one that plays nothing.
    if (device) {
        if (!slot.sound)
            return nullptr;
        stream = Mixer::CreateStream(device->GetMixer(), std::make_unique<MemorySampleSource>(slot.sound));
    }
    std::unique_ptr<MixerSoundInstance> instance = CreateInstance(id, std::move(stream));
    instance->SetBasePan(slot.basePan);
    instance->SetBaseVolume(slot.baseVolume);
    channels[static_cast<std::size_t>(channel)] = std::move(instance);
    return channels[static_cast<std::size_t>(channel)].get();
}

void MixerSoundManager::ReleaseSounds()
{
    std::lock_guard guard(lock);
    // ReleaseSound takes the same lock again on this thread, which the recursive mutex allows.
    for (unsigned id = 0; id < MAX_SOUNDS; ++id)
        ReleaseSound(id);
}

void MixerSoundManager::ReleaseChannels()
{
    std::lock_guard guard(lock);
    for (auto& channel : channels)
        channel.reset();
}

double MixerSoundManager::GetMasterVolume()
{
    return device ? device->GetMixer()->GetMasterVolume() : silentMasterVolume;
}

void MixerSoundManager::SetMasterVolume(double volume)
{
    if (device)
        device->GetMixer()->SetMasterVolume(static_cast<float>(volume));
    else
        silentMasterVolume = volume;
}

void MixerSoundManager::StopAllSounds()
{
    std::lock_guard guard(lock);
    for (auto& channel : channels)
        if (channel && channel->IsPlaying())
            channel->StopKeepingAutoRelease();
}

}  // namespace Zest
