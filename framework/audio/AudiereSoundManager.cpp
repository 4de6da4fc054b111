/*
 * Loads effects into the mixer-based manager's slots, keeps a base pitch for each slot that every
 * new instance copies, and clears finished released channels when instances are requested. An
 * injectable millisecond clock limits how often that clearing runs. LoadSound and SetBasePitch
 * fill the slots; GetSoundInstance sweeps, then hands off to the base class, which calls
 * CreateInstance to wrap the stream.
 */
#include "framework/audio/AudiereSoundManager.h"

#include "framework/audio/AudiereSoundInstance.h"
#include "framework/audio/AudioFile.h"
#include "framework/audio/OutputStream.h"
#include "framework/audio/SteadyClock.h"

namespace Zest {

namespace {
constexpr std::uint32_t SWEEP_INTERVAL_MS = 1000;
}

// An empty clock falls back to the steady clock, so tests can pass their own and the game passes
// none.
AudiereSoundManager::AudiereSoundManager(std::shared_ptr<AudioDevice> device, Clock clock)
    : MixerSoundManager(std::move(device)), clock(clock ? std::move(clock) : Clock(&SteadyClock::Milliseconds))
{
    basePitches.fill(1.0f);
    // Starting from the construction time means the first sweep comes no sooner than one interval
    // later.
    lastSweep = this->clock();
}

bool AudiereSoundManager::LoadSound(unsigned id, const std::string& fileName)
{
    if (id >= MAX_SOUNDS)
        return false;
    // The old sound is released first, so a failed load leaves the slot empty rather than holding
    // the previous sound.
    ReleaseSound(id);
    if (!HasDevice())
        return true;
    // The first file that opens ends the search, even if decoding it then yields nothing.
    for (const char* extension : {"", ".wav", ".ogg", ".mp3"}) {
        std::unique_ptr<SampleSource> source = AudioFile::OpenSource(fileName + extension);
        if (source)
            return StoreSound(id, AudioFile::DecodeAll(*source));
    }
    return false;
}

bool AudiereSoundManager::SetBaseVolume(unsigned id, double volume)
{
    return MixerSoundManager::SetBaseVolume(id, static_cast<float>(volume));
}

bool AudiereSoundManager::SetBasePitch(unsigned id, float pitch)
{
    std::lock_guard guard(lock);
    if (id >= MAX_SOUNDS)
        return false;
    basePitches[id] = pitch;
    return true;
}

void AudiereSoundManager::SweepReleasedChannels()
{
    const std::uint32_t now = clock();
    // Unsigned subtraction keeps this right across a clock wrap; the test is strict, so with
    // lastSweep 5000 a call at 6000 skips and one at 6001 sweeps.
    if (now - lastSweep <= SWEEP_INTERVAL_MS)
        return;
    EmptyReleasedChannels();
    lastSweep = now;
}

SoundInstance* AudiereSoundManager::GetSoundInstance(unsigned id)
{
    std::lock_guard guard(lock);
    if (id < MAX_SOUNDS)
        SweepReleasedChannels();
    return MixerSoundManager::GetSoundInstance(id);
}

std::unique_ptr<MixerSoundInstance> AudiereSoundManager::CreateInstance(unsigned id, std::unique_ptr<OutputStream> stream)
{
    auto instance = std::make_unique<AudiereSoundInstance>(std::move(stream), EffectsVolume());
    // The pitch is copied once here; later SetBasePitch calls only reach instances made after
    // them.
    instance->SetBasePitch(basePitches[id]);
    return instance;
}

}  // namespace Zest
