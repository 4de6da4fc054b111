/*
 * Loads the FMOD functions once per process and decodes whole samples into shared 16-bit PCM.
 * Acquire hands out the one shared binding, whose constructor resolves every function slot through
 * a LibraryBinding. DecodeSample then uses those slots in a fixed order: load, query, lock, copy,
 * unlock, free.
 */
#include "framework/audio/FmodLibrary.h"

#include "framework/platform/SharedInstance.h"

#include <cstring>

namespace Zest {

std::shared_ptr<FmodLibrary> FmodLibrary::Acquire()
{
    // SharedInstance gives every caller the same object while one is held, and the lambda builds a
    // new one only when none exists. The constructor is private, so the object is built with new
    // inside the lambda rather than with make_shared.
    return SharedInstance<FmodLibrary>::Acquire([] { return std::shared_ptr<FmodLibrary>(new FmodLibrary()); });
}

// The library is opened before any Bind runs. Every Bind here is required, so the first missing
// function ends the process and no slot is ever left null.
FmodLibrary::FmodLibrary() : binding("fmod.dll", "libfmod.so")
{
    binding.Bind(SetBufferSize, "_FSOUND_SetBufferSize@4");
    binding.Bind(SetHWND, "_FSOUND_SetHWND@4");
    binding.Bind(Init, "_FSOUND_Init@12");
    binding.Bind(Close, "_FSOUND_Close@0");
    binding.Bind(SampleLoad, "_FSOUND_Sample_Load@16");
    binding.Bind(SampleAlloc, "_FSOUND_Sample_Alloc@28");
    binding.Bind(SampleFree, "_FSOUND_Sample_Free@4");
    binding.Bind(SampleLock, "_FSOUND_Sample_Lock@28");
    binding.Bind(SampleUnlock, "_FSOUND_Sample_Unlock@20");
    binding.Bind(SampleSetLoopPoints, "_FSOUND_Sample_SetLoopPoints@12");
    binding.Bind(SampleGetLength, "_FSOUND_Sample_GetLength@4");
    binding.Bind(SampleGetDefaults, "_FSOUND_Sample_GetDefaults@20");
    binding.Bind(SampleGetMode, "_FSOUND_Sample_GetMode@4");
    binding.Bind(PlaySound, "_FSOUND_PlaySound@8");
    binding.Bind(StopSound, "_FSOUND_StopSound@4");
    binding.Bind(SetVolume, "_FSOUND_SetVolume@8");
    binding.Bind(SetPaused, "_FSOUND_SetPaused@8");
    binding.Bind(SetLoopMode, "_FSOUND_SetLoopMode@8");
    binding.Bind(IsPlaying, "_FSOUND_IsPlaying@4");
    binding.Bind(StreamOpenFile, "_FSOUND_Stream_OpenFile@12");
    binding.Bind(StreamClose, "_FSOUND_Stream_Close@4");
    binding.Bind(StreamPlay, "_FSOUND_Stream_Play@8");
    binding.Bind(MusicLoadSong, "_FMUSIC_LoadSong@4");
    binding.Bind(MusicPlaySong, "_FMUSIC_PlaySong@4");
    binding.Bind(MusicStopSong, "_FMUSIC_StopSong@4");
    binding.Bind(MusicSetLooping, "_FMUSIC_SetLooping@8");
    binding.Bind(MusicSetOrder, "_FMUSIC_SetOrder@8");
    binding.Bind(MusicSetPaused, "_FMUSIC_SetPaused@8");
    binding.Bind(MusicSetMasterVolume, "_FMUSIC_SetMasterVolume@8");
    binding.Bind(MusicIsPlaying, "_FMUSIC_IsPlaying@4");
}

FmodLibrary::~FmodLibrary() = default;

std::shared_ptr<const PcmData> FmodLibrary::DecodeSample(const std::string& path) const
{
    // FREE_CHANNEL lets FMOD choose the sample index. A failed load returns null before there is
    // anything to free.
    Sample* sample = SampleLoad(FREE_CHANNEL, path.c_str(), MODE_2D, 0);
    if (!sample)
        return nullptr;
    int frequency = 0;
    SampleGetDefaults(sample, &frequency, nullptr, nullptr, nullptr);
    const unsigned mode = SampleGetMode(sample);
    // The mode bits give the layout: without MODE_STEREO the sample is mono, and without
    // MODE_8BITS it is taken as 16-bit.
    const int channels = (mode & MODE_STEREO) ? 2 : 1;
    const int bytesPerSample = (mode & MODE_8BITS) ? 1 : 2;
    const unsigned frames = SampleGetLength(sample);
    // A sample that reports no positive default frequency is given 44100 Hz.
    auto pcm = std::make_shared<PcmData>(PcmData{channels, frequency > 0 ? frequency : 44100, {}});
    void* first = nullptr;
    void* second = nullptr;
    unsigned firstLength = 0;
    unsigned secondLength = 0;
    // The whole sample is locked, measured in bytes: 1000 stereo 16-bit frames give 1000 x 2 x 2 =
    // 4000.
    const int bytes = static_cast<int>(frames) * channels * bytesPerSample;
    if (frames > 0 && SampleLock(sample, 0, bytes, &first, &second, &firstLength, &secondLength) && first) {
        const auto* data = static_cast<const std::uint8_t*>(first);
        // The sample count is the first region's byte length divided by the sample width.
        pcm->samples.resize(firstLength / static_cast<unsigned>(bytesPerSample));
        for (std::size_t i = 0; i < pcm->samples.size(); ++i) {
            // 8-bit samples are read as signed and scaled by 256, so -128 becomes -32768 and 127
            // becomes 32512. 16-bit samples are copied byte for byte, which also works on
            // unaligned data.
            if (bytesPerSample == 1)
                pcm->samples[i] = static_cast<std::int16_t>(static_cast<std::int8_t>(data[i]) * 256);
            else
                std::memcpy(&pcm->samples[i], data + 2 * i, 2);
        }
        SampleUnlock(sample, first, second, firstLength, secondLength);
    }
    // The FMOD sample is freed on every path after a successful load; the decoded copy lives on in
    // pcm.
    SampleFree(sample);
    // An empty result, from a zero length or a failed lock, is returned as null rather than as
    // silence.
    if (pcm->samples.empty())
        return nullptr;
    return pcm;
}

}  // namespace Zest
