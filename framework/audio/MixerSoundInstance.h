#pragma once

#include "framework/audio/SoundInstance.h"

#include <memory>

namespace Zest {

class OutputStream;

// What the sound effect instances on our mixer share: the stream, the volume and pan settings
// and the play, stop and auto-release life cycle. A derived class says how volume and pan
// reach the stream (and what pitch means) and calls RecomputeVolume and RecomputePan from its
// constructor.
class MixerSoundInstance : public SoundInstance {
public:
    ~MixerSoundInstance() override;

    void Release() override;
    void SetBaseVolume(double volume) override;
    void SetBasePan(int pan) override;
    void SetVolume(double volume) override;
    void SetPan(int pan) override;
    bool Play(bool looping, bool autoRelease) override;
    void Stop() override;
    bool IsPlaying() override;
    bool IsReleased() override;
    double GetVolume() override { return volume; }

    // The manager's master volume changed.
    virtual void RecomputeVolume() = 0;
    // Stop, but an auto-release instance stays one, so its channel is recycled.
    void StopKeepingAutoRelease();

protected:
    // stream: the instance's own stream, or null for an instance without sound data (it plays
    // nothing). masterVolume: the manager's, which outlives its instances.
    MixerSoundInstance(std::unique_ptr<OutputStream> stream, const double& masterVolume);

    virtual void RecomputePan() = 0;
    bool HasPlayed() const { return hasPlayed; }
    // master volume x volume x base volume, each 0.0-1.0.
    double CombinedVolume() const { return masterVolume * volume * baseVolume; }

    std::unique_ptr<OutputStream> stream;  // null once released
    double baseVolume = 1.0;
    int basePan = 0;
    int pan = 0;

private:
    const double& masterVolume;
    double volume = 1.0;
    bool autoRelease = false;
    bool hasPlayed = false;
    bool released = false;
};

}  // namespace Zest
