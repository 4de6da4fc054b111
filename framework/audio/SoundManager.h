#pragma once

#include <string>

namespace Zest {

class SoundInstance;

// Holds up to MAX_SOUNDS loaded sound effects by id and up to MAX_CHANNELS playing instances.
// The manager owns its sounds and the instances of its channels. The base class is the silent
// manager: every operation does nothing and reports false, none or 0.
class SoundManager {
public:
    static constexpr unsigned MAX_SOUNDS = 256;
    static constexpr unsigned MAX_CHANNELS = 32;

    virtual ~SoundManager() = default;

    // True when an output device exists.
    virtual bool Initialized() { return false; }
    // Loads `fileName` into slot id (0-255), replacing what was there.
    virtual bool LoadSound(unsigned id, const std::string& fileName)
    {
        (void)id;
        (void)fileName;
        return false;
    }
    virtual void ReleaseSound(unsigned id) { (void)id; }
    // Effects volume 0.0-1.0; every playing instance follows at once.
    virtual void SetVolume(double volume) { (void)volume; }
    // Slot volume 0.0-1.0; false for an id outside 0-255.
    virtual bool SetBaseVolume(unsigned id, double volume)
    {
        (void)id;
        (void)volume;
        return false;
    }
    // Slot pan -10000 (left) to 10000 (right); false for an id outside 0-255.
    virtual bool SetBasePan(unsigned id, int pan)
    {
        (void)id;
        (void)pan;
        return false;
    }
    // A new instance of sound id on a free channel, or null when the id is out of range, the
    // slot is empty or all channels are busy. The manager keeps ownership of the instance.
    virtual SoundInstance* GetSoundInstance(unsigned id)
    {
        (void)id;
        return nullptr;
    }
    virtual void ReleaseSounds() {}
    virtual void ReleaseChannels() {}
    // The output's master volume 0.0-1.0, which music shares.
    virtual double GetMasterVolume() { return 0.0; }
    virtual void SetMasterVolume(double volume) { (void)volume; }
    virtual void Flush() {}
    // window: the platform window now showing the game (may be null); nothing here needs it.
    virtual void SetCooperativeWindow(void* window, bool windowed)
    {
        (void)window;
        (void)windowed;
    }
    // Stops every playing instance; auto-release instances stay auto-release.
    virtual void StopAllSounds() {}
    // Slot pitch multiplier (1.0 = unchanged); false for an id outside 0-255 or a back end
    // without pitch per slot.
    virtual bool SetBasePitch(unsigned id, float pitch)
    {
        (void)id;
        (void)pitch;
        return false;
    }
};

}  // namespace Zest
