#pragma once

namespace Zest {

// One playing copy of a loaded sound effect. Instances are made by SoundManager::GetSoundInstance
// and owned by the manager's channel table; callers never delete them. The base class is the
// silent instance: every operation does nothing and reports false or 0.
class SoundInstance {
public:
    virtual ~SoundInstance() = default;

    // Stops, frees the sound data and marks the instance released (its channel may be reused).
    virtual void Release() {}
    // volume 0.0-1.0 of the sound's slot; the output volume is recomputed.
    virtual void SetBaseVolume(double volume) { (void)volume; }
    // pan -10000 (left) to 10000 (right) of the sound's slot; the output pan is recomputed.
    virtual void SetBasePan(int pan) { (void)pan; }
    // Pitch change; what `steps` means depends on the back end (see the derived classes).
    virtual void AdjustPitch(double steps) { (void)steps; }
    // volume 0.0-1.0 of this instance.
    virtual void SetVolume(double volume) { (void)volume; }
    // pan -10000 (left) to 10000 (right) of this instance.
    virtual void SetPan(int pan) { (void)pan; }
    // Restarts from the beginning, once or looping. With autoRelease the instance frees itself
    // once it has stopped playing. Returns false when there is no sound data to play.
    virtual bool Play(bool looping, bool autoRelease)
    {
        (void)looping;
        (void)autoRelease;
        return false;
    }
    // Stops and rewinds to the start; clears auto-release.
    virtual void Stop() {}
    virtual bool IsPlaying() { return false; }
    // True once released; a finished auto-release instance releases itself here first.
    virtual bool IsReleased() { return false; }
    virtual double GetVolume() { return 0.0; }
    // Pitch multiplier of the sound's slot (1.0 = unchanged).
    virtual void SetBasePitch(float pitch) { (void)pitch; }
};

}  // namespace Zest
