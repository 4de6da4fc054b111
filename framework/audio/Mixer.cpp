/*
 * Mixes the registered streams into blocks of interleaved 16-bit stereo under one lock. Mix cuts
 * each request into blocks of at most 1024 frames, so the float accumulator stays one block long.
 * MixBlock lets each stream render into the accumulator, adds the decaying declick residue,
 * applies a master gain that ramps toward the set volume, and converts the result. Add and Remove
 * are private, so only the friend OutputStream can call them.
 */
#include "framework/audio/Mixer.h"

#include "framework/audio/MixMath.h"
#include "framework/audio/OutputStream.h"
#include "framework/audio/SampleSource.h"

#include <algorithm>
#include <cmath>

namespace Zest {

namespace {
constexpr int BLOCK_FRAMES = 1024;
}

std::unique_ptr<OutputStream> Mixer::CreateStream(const std::shared_ptr<Mixer>& mixer,
                                                  std::unique_ptr<SampleSource> source)
{
    // A missing mixer or a missing source gives no stream at all.
    if (!mixer || !source)
        return nullptr;
    return std::make_unique<OutputStream>(mixer, std::move(source));
}

void Mixer::Mix(std::int16_t* out, int frames)
{
    std::lock_guard guard(lock);
    accumulator.resize(BLOCK_FRAMES * CHANNELS);
    for (int done = 0; done < frames;) {
        // A request for 2500 frames becomes blocks of 1024, 1024 and 452.
        const int count = std::min(BLOCK_FRAMES, frames - done);
        MixBlock(out + done * CHANNELS, count);
        done += count;
    }
}

void Mixer::MixBlock(std::int16_t* out, int frames)
{
    std::fill_n(accumulator.begin(), frames * CHANNELS, 0.0f);
    for (OutputStream* stream : streams)
        stream->Render(accumulator.data(), frames, declick);
    // The step is worked out again for each block from the current gain. Going from 1.0 to 0.5
    // moves -0.5/64 per frame and lands exactly on 0.5 at frame 64.
    const float masterStep = (masterVolume - masterGain) / RAMP_FRAMES;
    for (int i = 0; i < frames; ++i) {
        if (i < RAMP_FRAMES)
            masterGain = i + 1 == RAMP_FRAMES ? masterVolume : masterGain + masterStep;
        for (int c = 0; c < CHANNELS; ++c) {
            float& sample = accumulator[static_cast<std::size_t>(i * CHANNELS + c)];
            sample += declick[c];
            // Each frame the residue shrinks by DECLICK_DECAY and snaps to 0 once it falls below
            // 1e-6, so it ends instead of lingering as tiny values.
            declick[c] = std::fabs(declick[c]) < 1e-6f ? 0.0f : declick[c] * DECLICK_DECAY;
            out[i * CHANNELS + c] = MixMath::ToInt16(sample * masterGain);
        }
    }
    if (frames < RAMP_FRAMES)
        masterGain = masterVolume;  // a short block finishes the ramp rather than stall it
    // The release ordering pairs with the acquire load in GetFramesMixed, which reads the count
    // without taking the lock.
    framesMixed.fetch_add(static_cast<std::uint64_t>(frames), std::memory_order_release);
}

void Mixer::SetMasterVolume(float volume)
{
    std::lock_guard guard(lock);
    masterVolume = std::clamp(volume, 0.0f, 1.0f);
}

float Mixer::GetMasterVolume() const
{
    std::lock_guard guard(lock);
    return masterVolume;
}

int Mixer::GetStreamCount() const
{
    std::lock_guard guard(lock);
    return static_cast<int>(streams.size());
}

void Mixer::Add(OutputStream* stream)
{
    std::lock_guard guard(lock);
    streams.push_back(stream);
}

void Mixer::Remove(OutputStream* stream)
{
    std::lock_guard guard(lock);
    // The stream is given declick before it leaves the list, under the same lock, so its sound can
    // decay in MixBlock rather than cut off.
    stream->Cut(declick);
    std::erase(streams, stream);
}

}  // namespace Zest
