#pragma once

#include "framework/audio/LibraryBinding.h"
#include "framework/audio/PcmData.h"

#include <memory>
#include <string>

namespace Zest {

// The process-wide binding of the closed FMOD 3 library ("fmod.dll", libfmod.so here), loaded
// on first use and freed when its last user lets go. It serves FModMusicInterface and the
// DSoundManager's ".mp3" decoding. The game never selects it.
class FmodLibrary {
public:
    using Sample = void;
    using Stream = void;
    using Module = void;
    using Bool = signed char;

    // The shared binding; a missing library or function ends the process with its message.
    static std::shared_ptr<FmodLibrary> Acquire();
    ~FmodLibrary();

    // A whole sample decoded by FMOD into 16-bit PCM, or null.
    std::shared_ptr<const PcmData> DecodeSample(const std::string& path) const;

    Bool (*SetBufferSize)(int milliseconds) = nullptr;
    Bool (*SetHWND)(void* window) = nullptr;
    Bool (*Init)(int mixRate, int channels, unsigned flags) = nullptr;
    void (*Close)() = nullptr;
    Sample* (*SampleLoad)(int index, const char* name, unsigned mode, int memoryLength) = nullptr;
    Sample* (*SampleAlloc)(int index, int length, unsigned mode, int frequency, int volume, int pan, int priority) = nullptr;
    void (*SampleFree)(Sample* sample) = nullptr;
    Bool (*SampleLock)(Sample* sample, int offset, int length, void** first, void** second, unsigned* firstLength,
                       unsigned* secondLength) = nullptr;
    Bool (*SampleUnlock)(Sample* sample, void* first, void* second, unsigned firstLength, unsigned secondLength) = nullptr;
    Bool (*SampleSetLoopPoints)(Sample* sample, int start, int end) = nullptr;
    unsigned (*SampleGetLength)(Sample* sample) = nullptr;
    Bool (*SampleGetDefaults)(Sample* sample, int* frequency, int* volume, int* pan, int* priority) = nullptr;
    unsigned (*SampleGetMode)(Sample* sample) = nullptr;
    int (*PlaySound)(int channel, Sample* sample) = nullptr;
    Bool (*StopSound)(int channel) = nullptr;
    Bool (*SetVolume)(int channel, int volume) = nullptr;
    Bool (*SetPaused)(int channel, Bool paused) = nullptr;
    Bool (*SetLoopMode)(int channel, unsigned mode) = nullptr;
    Bool (*IsPlaying)(int channel) = nullptr;
    Stream* (*StreamOpenFile)(const char* name, unsigned mode, int memoryLength) = nullptr;
    Bool (*StreamClose)(Stream* stream) = nullptr;
    int (*StreamPlay)(int channel, Stream* stream) = nullptr;
    Module* (*MusicLoadSong)(const char* name) = nullptr;
    Bool (*MusicPlaySong)(Module* module) = nullptr;
    Bool (*MusicStopSong)(Module* module) = nullptr;
    Bool (*MusicSetLooping)(Module* module, Bool looping) = nullptr;
    Bool (*MusicSetOrder)(Module* module, int order) = nullptr;
    Bool (*MusicSetPaused)(Module* module, Bool paused) = nullptr;
    Bool (*MusicSetMasterVolume)(Module* module, int volume) = nullptr;
    Bool (*MusicIsPlaying)(Module* module) = nullptr;

    static constexpr int FREE_CHANNEL = -1;
    static constexpr unsigned LOOP_OFF = 0x1;
    static constexpr unsigned LOOP_NORMAL = 0x2;
    static constexpr unsigned MODE_8BITS = 0x8;
    static constexpr unsigned MODE_16BITS = 0x10;
    static constexpr unsigned MODE_STEREO = 0x40;
    static constexpr unsigned MODE_2D = 0x2000;

private:
    FmodLibrary();
    LibraryBinding binding;
};

}  // namespace Zest
