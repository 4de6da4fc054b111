/*
 * Shared test helpers. They build WAV and AU byte images in memory (little-endian RIFF chunks,
 * big-endian words), wrap samples as PcmData or mixer streams, write files, and read the left and
 * right channels of interleaved stereo output.
 */
#pragma once

#include "framework/audio/AudioDevice.h"
#include "framework/audio/MemorySampleSource.h"
#include "framework/audio/Mixer.h"
#include "framework/audio/OutputStream.h"
#include "framework/audio/PcmData.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace Zest::Test {

using Bytes = std::vector<std::uint8_t>;

// Writes the low `bytes` bytes of value, least significant first.
inline void PutLE(Bytes& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Always writes four bytes, most significant first, as AU headers use.
inline void PutBE(Bytes& out, std::uint32_t value)
{
    for (int i = 3; i >= 0; --i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// A RIFF chunk: the four-character tag, the body length as 4 little-endian bytes, then the body.
inline Bytes Chunk(const std::string& tag, const Bytes& body)
{
    Bytes out(tag.begin(), tag.end());
    PutLE(out, static_cast<std::uint32_t>(body.size()), 4);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

inline Bytes FmtBody(int formatTag, int channels, int rate, int bits)
{
    Bytes body;
    PutLE(body, static_cast<std::uint32_t>(formatTag), 2);
    PutLE(body, static_cast<std::uint32_t>(channels), 2);
    PutLE(body, static_cast<std::uint32_t>(rate), 4);
    // Byte rate and block align follow from the other fields. For example, 44100 Hz mono 16-bit
    // gives 88200 and 2.
    PutLE(body, static_cast<std::uint32_t>(rate * channels * bits / 8), 4);
    PutLE(body, static_cast<std::uint32_t>(channels * bits / 8), 2);
    PutLE(body, static_cast<std::uint32_t>(bits), 2);
    return body;
}

// "RIFF" size "WAVE" followed by the given chunks, already encoded.
inline Bytes Riff(const std::vector<Bytes>& chunks)
{
    Bytes body{'W', 'A', 'V', 'E'};
    for (const Bytes& chunk : chunks)
        body.insert(body.end(), chunk.begin(), chunk.end());
    return Chunk("RIFF", body);
}

inline Bytes Samples16(const std::vector<std::int16_t>& samples)
{
    Bytes out;
    for (const std::int16_t s : samples)
        PutLE(out, static_cast<std::uint16_t>(s), 2);
    return out;
}

inline std::shared_ptr<const PcmData> Pcm(int channels, int rate, std::vector<std::int16_t> samples)
{
    return std::make_shared<const PcmData>(PcmData{channels, rate, std::move(samples)});
}

// Mono PCM whose frame i holds f(i).
template <typename F>
std::shared_ptr<const PcmData> MonoPcm(int frames, F f, int rate = Mixer::RATE)
{
    std::vector<std::int16_t> samples(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i)
        samples[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(f(i));
    return Pcm(1, rate, std::move(samples));
}

inline std::unique_ptr<OutputStream> StreamOf(AudioDevice& device, std::shared_ptr<const PcmData> pcm)
{
    // The stream is created on the device's mixer and plays from memory.
    return Mixer::CreateStream(device.GetMixer(), std::make_unique<MemorySampleSource>(std::move(pcm)));
}

inline void WriteFile(const std::filesystem::path& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A small 16-bit WAV file: mono, `frames` frames of a constant value.
inline Bytes ConstantWav(int frames, std::int16_t value, int rate = Mixer::RATE)
{
    return Riff({Chunk("fmt ", FmtBody(1, 1, rate, 16)),
                 Chunk("data", Samples16(std::vector<std::int16_t>(static_cast<std::size_t>(frames), value)))});
}

inline int Left(const std::vector<std::int16_t>& out, int frame)
{
    // Output is interleaved stereo: frame f's left sample sits at index 2f and its right sample at
    // 2f+1.
    return out[static_cast<std::size_t>(2 * frame)];
}

inline int Right(const std::vector<std::int16_t>& out, int frame)
{
    return out[static_cast<std::size_t>(2 * frame + 1)];
}

}  // namespace Zest::Test
