/*
 * Carries one source through the mixer. Control calls from any thread write fields under the
 * mixer's lock, and Render, called by the mixer with that lock held, turns them into audio. A stop
 * or a seek sets cutPending, so the next Render hands the last output value to the mixer's declick
 * sum instead of dropping to silence at once. A start or a gain change ramps over
 * Mixer::RAMP_FRAMES. Decoded frames sit in a small buffer read at a fractional cursor that moves
 * by the resample step, interpolating linearly between neighbouring frames. The position is the
 * last seek target plus the frames dropped from the buffer plus the cursor.
 */
#include "framework/audio/OutputStream.h"

#include "framework/audio/Mixer.h"
#include "framework/audio/SampleSource.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

namespace Zest {

OutputStream::OutputStream(std::shared_ptr<Mixer> mixer, std::unique_ptr<SampleSource> source)
    : mixer(std::move(mixer)),
      source(std::move(source)),
      channels(this->source->GetChannels()),
      length(this->source->GetLength()),
      readFrames(std::max(this->source->ReadFrames(), 1)),
      buffer(static_cast<std::size_t>((readFrames + 2) * channels))
{
    // Once registered the mixer may render the stream; the destructor removes it before any member
    // is destroyed.
    this->mixer->Add(this);
}

OutputStream::~OutputStream()
{
    mixer->Remove(this);
}

// ---- controls (any thread) ----

template <typename T>
T OutputStream::ReadControl(const T& control) const
{
    std::lock_guard guard(mixer->lock);
    return control;
}

template <typename T>
void OutputStream::WriteControl(T& control, T value)
{
    std::lock_guard guard(mixer->lock);
    control = value;
}

void OutputStream::Play()
{
    WriteControl(playing, true);
}

void OutputStream::Stop()
{
    std::lock_guard guard(mixer->lock);
    // Only a stream that was playing has output to fade, so a repeated Stop queues no cut.
    if (playing)
        cutPending = true;
    playing = false;
}

void OutputStream::Reset()
{
    std::lock_guard guard(mixer->lock);
    cutPending = true;
    // Reset cuts the output and queues a seek to frame 0 but leaves `playing` as it was.
    pendingSeek = 0;
}

bool OutputStream::IsPlaying() const
{
    return ReadControl(playing);
}

void OutputStream::SetRepeat(bool value)
{
    WriteControl(repeat, value);
}

bool OutputStream::GetRepeat() const
{
    return ReadControl(repeat);
}

void OutputStream::SetVolume(float value)
{
    WriteControl(volume, std::clamp(value, 0.0f, 1.0f));
}

float OutputStream::GetVolume() const
{
    return ReadControl(volume);
}

void OutputStream::SetPan(float value)
{
    WriteControl(pan, std::clamp(value, -1.0f, 1.0f));
}

float OutputStream::GetPan() const
{
    return ReadControl(pan);
}

void OutputStream::SetPitchShift(float value)
{
    WriteControl(pitch, value);
}

float OutputStream::GetPitchShift() const
{
    return ReadControl(pitch);
}

std::int64_t OutputStream::GetPosition() const
{
    std::lock_guard guard(mixer->lock);
    return PositionLocked();
}

void OutputStream::SetPosition(std::int64_t frame)
{
    std::lock_guard guard(mixer->lock);
    cutPending = true;
    // With a known length the target is held to 0..length: -5 gives 0, and 900 on a 600-frame
    // source gives 600.
    pendingSeek = std::max<std::int64_t>(0, length >= 0 ? std::min(frame, length) : frame);
}

std::int64_t OutputStream::GetLength() const
{
    return length;
}

int OutputStream::GetSourceRate() const
{
    return source->GetRate();
}

std::int64_t OutputStream::PositionLocked() const
{
    if (pendingSeek >= 0)
        return pendingSeek;
    const std::int64_t played = seekBase + consumed + static_cast<std::int64_t>(cursor);
    // A known length makes a looping count wrap: seekBase 500, consumed 200 and cursor 0 on a
    // 600-frame source give 100.
    return length > 0 ? played % length : played;
}

// ---- rendering (mixer's thread, lock held) ----

void OutputStream::Cut(float* declick)
{
    // Only a stream heard in the last Render leaves a value to decay; the gain restarts at 0 so
    // the next start ramps up.
    if (audible) {
        declick[0] += lastLeft;
        declick[1] += lastRight;
    }
    audible = false;
    gain = {};
    rampLeft = 0;
}

void OutputStream::ApplySeek()
{
    if (!source->Seek(pendingSeek))
        source->Seek(0);
    seekBase = pendingSeek;
    pendingSeek = -1;
    consumed = 0;
    buffered = 0;
    cursor = 0.0;
    sourceEnded = false;
}

bool OutputStream::ReadMore()
{
    const int drop = std::min(static_cast<int>(cursor), buffered);
    // Frames before the cursor's whole part are dropped and counted in consumed, so the frame
    // under the cursor moves to index 0.
    std::memmove(buffer.data(), buffer.data() + drop * channels, static_cast<std::size_t>((buffered - drop) * channels) * sizeof(float));
    buffered -= drop;
    cursor -= drop;
    consumed += drop;
    if (sourceEnded)
        return false;
    float* free = buffer.data() + buffered * channels;
    int got = source->Read(free, readFrames);
    // With repeat set, the loop's start is read in right after the last frame, so interpolation
    // runs across the seam; a source of length 0 is never looped.
    if (got == 0 && repeat && length != 0 && source->Seek(0))
        got = source->Read(free, readFrames);  // the loop's first frames follow its last
    if (got == 0) {
        // A silent frame after the last one lets the sound end on a ramp rather than a step.
        std::fill_n(free, channels, 0.0f);
        got = 1;
        sourceEnded = true;
    }
    buffered += got;
    return true;
}

bool OutputStream::HasFrames()
{
    // Interpolation also reads the frame at index + 1: with 3 frames buffered and the cursor at
    // 2.4, more must be read first.
    while (static_cast<int>(cursor) + 1 >= buffered) {
        if (!ReadMore())
            return false;
    }
    return true;
}

void OutputStream::Finish()
{
    // A source that is done stops the stream and queues a rewind, so the next Play starts again
    // from frame 0.
    playing = false;
    audible = false;
    gain = {};
    rampLeft = 0;
    pendingSeek = 0;
}

void OutputStream::Render(float* mix, int frames, float* declick)
{
    // A pending cut or a stopped stream hands over its last value once; Cut clears audible, so
    // later calls add nothing.
    if (cutPending || !playing)
        Cut(declick);
    cutPending = false;
    if (!playing)
        return;
    if (pendingSeek >= 0)
        ApplySeek();
    const MixMath::Gains target = MixMath::PanGains(volume, pan);
    // A new target, or a start from silence, begins a ramp from the current gain; on a start the
    // gain is 0, so the sound fades in.
    if (!(target == rampTarget) || !audible) {
        rampTarget = target;
        rampStep = {(target.left - gain.left) / Mixer::RAMP_FRAMES, (target.right - gain.right) / Mixer::RAMP_FRAMES};
        rampLeft = Mixer::RAMP_FRAMES;
    }
    const double step = MixMath::ResampleStep(source->GetRate(), Mixer::RATE, pitch);
    // A mono source reads channel 0 for both sides.
    const int right = channels > 1 ? 1 : 0;
    for (int i = 0; i < frames; ++i) {
        if (!HasFrames()) {
            Finish();
            return;
        }
        const int index = static_cast<int>(cursor);
        const float fraction = static_cast<float>(cursor - index);
        const float* a = buffer.data() + index * channels;
        const float* b = a + channels;
        if (rampLeft > 0) {
            // The last ramp frame takes the target exactly, so rounding in the added steps never
            // leaves the gain short.
            gain = --rampLeft == 0 ? rampTarget : MixMath::Gains{gain.left + rampStep.left, gain.right + rampStep.right};
        }
        lastLeft = (a[0] + (b[0] - a[0]) * fraction) * gain.left;
        lastRight = (a[right] + (b[right] - a[right]) * fraction) * gain.right;
        mix[2 * i] += lastLeft;
        mix[2 * i + 1] += lastRight;
        // A step below 1 spreads one source frame over several output frames; above 1 it skips
        // source frames.
        cursor += step;
    }
    audible = true;
}

}  // namespace Zest
