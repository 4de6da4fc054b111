#pragma once

#include "framework/audio/MixMath.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Zest {

class Mixer;
class SampleSource;

// One sound playing through the Mixer: play, stop (keeping the position), reset (rewind),
// repeat, volume, pan, pitch shift by resampling, position and playing state. Made by
// Mixer::CreateStream; every call is safe while the mixer's thread plays the stream.
//
// Start, stop and seek are click-free: a start ramps the gain up over Mixer::RAMP_FRAMES, and
// a stop leaves the last output value to decay in the mixer. A stream that is not repeating
// stops at the end of its source and rewinds, ready to play again.
class OutputStream {
public:
    OutputStream(std::shared_ptr<Mixer> mixer, std::unique_ptr<SampleSource> source);
    ~OutputStream();
    OutputStream(const OutputStream&) = delete;
    OutputStream& operator=(const OutputStream&) = delete;

    void Play();
    // Stops where it is; Play continues from there.
    void Stop();
    // Rewinds to the first frame, playing or not.
    void Reset();
    bool IsPlaying() const;
    void SetRepeat(bool repeat);
    bool GetRepeat() const;
    // volume 0.0-1.0
    void SetVolume(float volume);
    float GetVolume() const;
    // pan -1.0 (left) to 1.0 (right)
    void SetPan(float pan);
    float GetPan() const;
    // Playback rate multiplier: 2.0 an octave up, 0.5 an octave down.
    void SetPitchShift(float pitch);
    float GetPitchShift() const;
    // Position in source frames.
    std::int64_t GetPosition() const;
    void SetPosition(std::int64_t frame);
    // Length in source frames, -1 when unknown.
    std::int64_t GetLength() const;
    int GetSourceRate() const;

private:
    friend class Mixer;
    // Adds up to `frames` stereo frames to `mix`; the mixer's lock is held.
    void Render(float* mix, int frames, float* declick);
    void Cut(float* declick);
    void ApplySeek();
    bool HasFrames();
    bool ReadMore();
    void Finish();
    std::int64_t PositionLocked() const;
    // One control read or written under the mixer's lock.
    template <typename T>
    T ReadControl(const T& control) const;
    template <typename T>
    void WriteControl(T& control, T value);

    std::shared_ptr<Mixer> mixer;
    std::unique_ptr<SampleSource> source;
    const int channels;
    const std::int64_t length;
    const int readFrames;  // taken from the source at a time

    // Controls, written under the mixer's lock by any thread.
    bool playing = false;
    bool repeat = false;
    bool cutPending = false;
    float volume = 1.0f;
    float pan = 0.0f;
    float pitch = 1.0f;
    std::int64_t pendingSeek = 0;  // -1: none

    // Render state, touched only while mixing.
    std::vector<float> buffer;    // decoded source frames, interleaved
    int buffered = 0;             // frames in buffer
    double cursor = 0.0;          // read position in buffer, in frames
    std::int64_t consumed = 0;    // frames dropped from the buffer since the last seek
    std::int64_t seekBase = 0;    // frame the last seek went to
    bool sourceEnded = false;
    bool audible = false;
    MixMath::Gains gain;          // current
    MixMath::Gains rampTarget;
    MixMath::Gains rampStep;
    int rampLeft = 0;
    float lastLeft = 0.0f;
    float lastRight = 0.0f;
};

}  // namespace Zest
