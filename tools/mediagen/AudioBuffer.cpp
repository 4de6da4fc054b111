/*
 * Accumulates float samples into interleaved frames, either as a mono value panned across two
 * channels or as a left/right pair, wrapping out-of-range frames in looped buffers and dropping
 * them otherwise. Normalise and Saturate reshape the levels in place, and ToPcm16 and ToWav turn
 * the result into 16-bit samples and a complete little-endian RIFF WAVE file.
 */
#include "AudioBuffer.h"

#include <algorithm>
#include <cmath>

namespace MediaGen {

// Holds frames x channels zeroed samples, interleaved so that frame f, channel c sits at f *
// channels + c.
AudioBuffer::AudioBuffer(int channels_, int rate_, int64_t frames_, bool looped_)
    : channels(channels_), rate(rate_), frames(frames_), looped(looped_),
      data(static_cast<size_t>(frames_) * channels_, 0.0f)
{
}

void AudioBuffer::Add(int64_t frame, float value, float pan)
{
    // Looped buffers wrap in both directions: with 100 frames, frame -3 becomes 97 and frame 103
    // becomes 3; this needs frames above zero.
    if (looped)
        frame = ((frame % frames) + frames) % frames;
    else if (frame < 0 || frame >= frames)
        return;
    float* at = data.data() + static_cast<size_t>(frame) * channels;
    if (channels == 1) {
        at[0] += value;
        return;
    }
    // Equal-power pan.
    const float angle = (pan + 1.0f) * 0.25f * 3.14159265f;
    at[0] += value * std::cos(angle) * 1.41421356f;
    at[1] += value * std::sin(angle) * 1.41421356f;
}

void AudioBuffer::AddPair(int64_t frame, float left, float right)
{
    // The modulo runs only when the frame is out of range, which gives the same result as always
    // applying it.
    if (looped) {
        if (frame >= frames || frame < 0)
            frame = ((frame % frames) + frames) % frames;
    } else if (frame < 0 || frame >= frames) {
        return;
    }
    float* at = data.data() + static_cast<size_t>(frame) * channels;
    if (channels == 1) {
        // A mono buffer stores the average of the pair.
        at[0] += 0.5f * (left + right);
        return;
    }
    at[0] += left;
    at[1] += right;
}

void AudioBuffer::Saturate(float drive)
{
    // Normalising to 1 first makes the tanh curve depend on drive alone, not on how loud the mix
    // already was.
    Normalise(1.0f);
    for (float& v : data)
        v = std::tanh(drive * v);
}

void AudioBuffer::Normalise(float peak)
{
    float loudest = 0.0f;
    for (float v : data)
        loudest = std::max(loudest, std::fabs(v));
    // A silent buffer is left as it is, which avoids dividing by zero.
    if (loudest <= 0.0f)
        return;
    const float gain = peak / loudest;
    for (float& v : data)
        v *= gain;
}

std::vector<int16_t> AudioBuffer::ToPcm16() const
{
    std::vector<int16_t> out(data.size());
    for (size_t i = 0; i < data.size(); ++i)
        out[i] = static_cast<int16_t>(std::lround(std::clamp(data[i], -1.0f, 1.0f) * 32767.0f));
    return out;
}

namespace {

// Least significant byte first, as RIFF requires.
void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void Put16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void PutTag(std::vector<uint8_t>& out, const char* tag)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

// Writes the 44-byte header followed by the samples; the RIFF size counts everything after its own
// 8 bytes, so it is 36 + dataBytes.
std::vector<uint8_t> AudioBuffer::ToWav() const
{
    const std::vector<int16_t> pcm = ToPcm16();
    const uint32_t dataBytes = static_cast<uint32_t>(pcm.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    // Format 1 is integer PCM; the byte rate is rate x channels x 2, and the block align is
    // channels x 2, so stereo at 44100 gives 176400 and 4.
    Put16(out, 1);
    Put16(out, static_cast<uint16_t>(channels));
    Put32(out, static_cast<uint32_t>(rate));
    Put32(out, static_cast<uint32_t>(rate * channels * 2));
    Put16(out, static_cast<uint16_t>(channels * 2));
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (int16_t s : pcm)
        Put16(out, static_cast<uint16_t>(s));
    return out;
}

}  // namespace MediaGen
