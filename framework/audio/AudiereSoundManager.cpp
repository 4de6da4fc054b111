#include "framework/audio/AudiereSoundManager.h"

#include "framework/audio/AudioDevice.h"
#include "framework/audio/AudioFile.h"
#include "framework/audio/MemorySampleSource.h"
#include "framework/audio/Mixer.h"
#include "framework/audio/OutputStream.h"
#include "framework/audio/SteadyClock.h"
#include "framework/platform/SdlAudioDevice.h"

namespace Zest {

namespace {
constexpr std::uint32_t SWEEP_INTERVAL_MS = 1000;
}

AudiereSoundManager::AudiereSoundManager() : AudiereSoundManager(SdlAudioDevice::OpenShared()) {}

AudiereSoundManager::AudiereSoundManager(std::shared_ptr<AudioDevice> device, Clock clock)
    : device(std::move(device)), clock(clock ? std::move(clock) : Clock(&SteadyClock::Milliseconds))
{
    lastSweep = this->clock();
}

AudiereSoundManager::~AudiereSoundManager()
{
    ReleaseChannels();
    ReleaseSounds();
}

bool AudiereSoundManager::LoadSound(unsigned id, const std::string& fileName)
{
    if (id >= MAX_SOUNDS)
        return false;
    ReleaseSound(id);
    if (!device)
        return true;
    for (const char* extension : {"", ".wav", ".ogg", ".mp3"}) {
        std::unique_ptr<SampleSource> source = AudioFile::OpenSource(fileName + extension);
        if (source) {
            std::shared_ptr<const PcmData> sound = AudioFile::DecodeAll(*source);
            std::lock_guard guard(lock);
            slots[id].sound = std::move(sound);
            return slots[id].sound != nullptr;
        }
    }
    return false;
}

void AudiereSoundManager::ReleaseSound(unsigned id)
{
    std::lock_guard guard(lock);
    if (id < MAX_SOUNDS)
        slots[id].sound.reset();  // instances still playing it keep their share
}

void AudiereSoundManager::SetVolume(double volume)
{
    std::lock_guard guard(lock);
    masterVolume = volume;
    for (auto& channel : channels)
        if (channel)
            channel->RecomputeVolume();
}

bool AudiereSoundManager::SetBaseVolume(unsigned id, double volume)
{
    std::lock_guard guard(lock);
    if (id >= MAX_SOUNDS)
        return false;
    slots[id].baseVolume = static_cast<float>(volume);
    return true;
}

bool AudiereSoundManager::SetBasePan(unsigned id, int pan)
{
    std::lock_guard guard(lock);
    if (id >= MAX_SOUNDS)
        return false;
    slots[id].basePan = pan;
    return true;
}

bool AudiereSoundManager::SetBasePitch(unsigned id, float pitch)
{
    std::lock_guard guard(lock);
    if (id >= MAX_SOUNDS)
        return false;
    slots[id].basePitch = pitch;
    return true;
}

void AudiereSoundManager::SweepReleasedChannels()
{
    const std::uint32_t now = clock();
    if (now - lastSweep <= SWEEP_INTERVAL_MS)
        return;
    for (auto& channel : channels)
        if (channel && channel->IsReleased())
            channel.reset();
    lastSweep = now;
}

int AudiereSoundManager::FindFreeChannel()
{
    for (std::size_t i = 0; i < channels.size(); ++i) {
        if (channels[i] && channels[i]->IsReleased())
            channels[i].reset();
        if (!channels[i])
            return static_cast<int>(i);
    }
    return -1;
}

SoundInstance* AudiereSoundManager::GetSoundInstance(unsigned id)
{
    std::lock_guard guard(lock);
    if (id >= MAX_SOUNDS)
        return nullptr;
    SweepReleasedChannels();
    const int channel = FindFreeChannel();
    if (channel < 0)
        return nullptr;
    const Slot& slot = slots[id];
    std::unique_ptr<OutputStream> stream;
    if (device) {
        if (!slot.sound)
            return nullptr;
        stream = Mixer::CreateStream(device->GetMixer(), std::make_unique<MemorySampleSource>(slot.sound));
    }
    auto instance = std::make_unique<AudiereSoundInstance>(std::move(stream), masterVolume);
    instance->SetBasePan(slot.basePan);
    instance->SetBaseVolume(slot.baseVolume);
    instance->SetBasePitch(slot.basePitch);
    channels[static_cast<std::size_t>(channel)] = std::move(instance);
    return channels[static_cast<std::size_t>(channel)].get();
}

void AudiereSoundManager::ReleaseSounds()
{
    std::lock_guard guard(lock);
    for (unsigned id = 0; id < MAX_SOUNDS; ++id)
        ReleaseSound(id);
}

void AudiereSoundManager::ReleaseChannels()
{
    std::lock_guard guard(lock);
    for (auto& channel : channels)
        channel.reset();
}

double AudiereSoundManager::GetMasterVolume()
{
    return device ? device->GetMixer()->GetMasterVolume() : silentMasterVolume;
}

void AudiereSoundManager::SetMasterVolume(double volume)
{
    if (device)
        device->GetMixer()->SetMasterVolume(static_cast<float>(volume));
    else
        silentMasterVolume = volume;
}

void AudiereSoundManager::StopAllSounds()
{
    std::lock_guard guard(lock);
    for (auto& channel : channels) {
        if (channel && channel->IsPlaying())
            channel->StopKeepingAutoRelease();
    }
}

}  // namespace Zest
