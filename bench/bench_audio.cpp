// What real-time sound costs: mixing 32 effects and 2 music streams (as a share of one core),
// beside SDL's own mixing of as many ready-made buffers; and how long a played sample takes to
// reach the device buffer through SDL's "disk" driver, which paces its callback like a card.
#include "framework/app/PlatformBackends.h"
#include "framework/audio/AudiereSoundManager.h"
#include "framework/audio/AudioDevice.h"
#include "framework/audio/AudioFile.h"
#include "framework/audio/MemorySampleSource.h"
#include "framework/audio/Mixer.h"
#include "framework/audio/OutputStream.h"
#include "framework/audio/SoundInstance.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

namespace {

using namespace Zest;

constexpr int BLOCK = 1024;
constexpr int EFFECTS = 32;
constexpr int MUSIC = 2;
const std::string TONE = std::string(VANTRO_SOURCE_DIR) + "/tests/audio/fixtures/tone.ogg";

// The game's own music when the build has generated it, else the test tone.
std::string MusicFile(int index)
{
    const std::string track = std::string(VANTRO_BUILD_DIR) + "/media/music/dat" + std::to_string(index + 1) + ".smf";
    return std::filesystem::exists(track) ? track : TONE;
}

std::shared_ptr<const PcmData> Effect(int index)
{
    // Alternate mono 22.05 kHz and stereo 44.1 kHz, half a second each, like the game's effects.
    const bool stereo = index % 2 == 1;
    auto pcm = std::make_shared<PcmData>(PcmData{stereo ? 2 : 1, stereo ? 44100 : 22050, {}});
    const int frames = pcm->rate / 2;
    for (int i = 0; i < frames * pcm->channels; ++i)
        pcm->samples.push_back(static_cast<std::int16_t>(3000 * std::sin(i * (0.01 + index * 0.001))));
    return pcm;
}

// Audio seconds per iteration / 100, inverted as a rate: the percentage of one core.
benchmark::Counter CorePercent()
{
    return benchmark::Counter(BLOCK / 44100.0 / 100.0,
                              benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_MixEffectsAndMusic(benchmark::State& state)
{
    AudioDevice device;
    std::vector<std::unique_ptr<OutputStream>> streams;
    for (int i = 0; i < EFFECTS; ++i) {
        streams.push_back(Mixer::CreateStream(device.GetMixer(), std::make_unique<MemorySampleSource>(Effect(i))));
        streams.back()->SetPitchShift(0.8f + 0.015f * i);
        streams.back()->SetPan(-1.0f + i / 16.0f);
        streams.back()->SetVolume(0.5f);
    }
    for (int i = 0; i < MUSIC; ++i) {
        streams.push_back(Mixer::CreateStream(device.GetMixer(), AudioFile::OpenSource(MusicFile(i))));
        if (!streams.back()) {
            state.SkipWithError("music fixture missing");
            return;
        }
        streams.back()->SetPosition(i * 10000);
    }
    for (auto& stream : streams) {
        stream->SetRepeat(true);
        stream->Play();
    }
    std::vector<std::int16_t> out(BLOCK * 2);
    for (auto _ : state) {
        device.GetMixer()->Mix(out.data(), BLOCK);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["core_percent"] = CorePercent();
}
BENCHMARK(BM_MixEffectsAndMusic);

// SDL's mixer adding 34 ready 44.1 kHz stereo buffers: no decoding, resampling or panning.
void BM_SdlMixAudioFormat(benchmark::State& state)
{
    std::vector<std::vector<std::int16_t>> buffers(EFFECTS + MUSIC, std::vector<std::int16_t>(BLOCK * 2));
    for (std::size_t b = 0; b < buffers.size(); ++b)
        for (std::size_t i = 0; i < buffers[b].size(); ++i)
            buffers[b][i] = static_cast<std::int16_t>(3000 * std::sin(static_cast<double>(i) * (0.01 + b * 0.001)));
    std::vector<std::int16_t> out(BLOCK * 2);
    for (auto _ : state) {
        std::fill(out.begin(), out.end(), 0);
        for (const auto& buffer : buffers)
            SDL_MixAudioFormat(reinterpret_cast<Uint8*>(out.data()), reinterpret_cast<const Uint8*>(buffer.data()),
                               AUDIO_S16SYS, BLOCK * 4, SDL_MIX_MAXVOLUME / 2);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["core_percent"] = CorePercent();
}
BENCHMARK(BM_SdlMixAudioFormat);

// From GetSoundInstance + Play (what PlaySample does) until a device callback has mixed the
// sound. The frame count is read after Play returns, so the figure is an upper bound.
void BM_PlaySampleToDeviceBuffer(benchmark::State& state)
{
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    std::shared_ptr<AudioDevice> device(OpenAudioDevice());
    if (!device) {
        state.SkipWithError("no SDL disk audio device");
        return;
    }
    AudiereSoundManager manager(device);
    manager.LoadSound(1, TONE);
    // Timing starts once the device runs: its first callback can come late after opening.
    while (device->GetMixer()->GetFramesMixed() == 0)
        std::this_thread::yield();
    std::vector<double> times;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        SoundInstance* instance = manager.GetSoundInstance(1);
        if (!instance) {
            state.SkipWithError("no free channel");
            break;
        }
        instance->Play(false, true);
        const std::uint64_t before = device->GetMixer()->GetFramesMixed();
        while (device->GetMixer()->GetFramesMixed() == before)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        times.push_back(seconds * 1000.0);
        instance->Release();  // frees the channel for the next round
        std::this_thread::sleep_for(std::chrono::microseconds(7919));  // land at varied points of the period
    }
    if (times.empty())
        return;
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["worst_ms"] = times.back();
    state.counters["buffer_frames"] = device->GetBufferFrames();
}
BENCHMARK(BM_PlaySampleToDeviceBuffer)->UseManualTime()->Iterations(60)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
