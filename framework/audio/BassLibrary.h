#pragma once

#include "framework/audio/LibraryBinding.h"

#include <cstdint>
#include <memory>

namespace Zest {

// The process-wide binding of the closed BASS library ("bass.dll", libbass.so here), loaded on
// first use and freed when its last user lets go. Only the framework's default music back end
// uses it; the game never does.
class BassLibrary {
public:
    using Dword = std::uint32_t;
    using Bool = int;

    static constexpr Dword MUSIC_LOOP = 4;
    static constexpr Dword SAMPLE_LOOP = 4;
    static constexpr Dword ACTIVE_STOPPED = 0;

    // The shared binding; a missing library or required function ends the process with its
    // message. BASS_SetGlobalVolumes and BASS_SetVolume are each optional, but not both.
    static std::shared_ptr<BassLibrary> Acquire();
    ~BassLibrary();

    // The newer library generation (it exports BASS_SetConfig) takes longer argument lists.
    bool IsNewerGeneration() const { return SetConfig != nullptr; }
    Bool CallInit(int device, Dword frequency, Dword flags, void* window) const;
    Dword CallMusicLoad(const char* file, Dword flags) const;

    Bool (*Free)() = nullptr;
    Bool (*Stop)() = nullptr;
    Bool (*Start)() = nullptr;
    Bool (*MusicSetAmplify)(Dword music, Dword amplify) = nullptr;
    Bool (*ChannelStop)(Dword channel) = nullptr;
    Bool (*ChannelPause)(Dword channel) = nullptr;
    Bool (*ChannelResume)(Dword channel) = nullptr;
    Bool (*ChannelSetAttributes)(Dword channel, int frequency, int volume, int pan) = nullptr;
    Dword (*ChannelIsActive)(Dword channel) = nullptr;
    Bool (*MusicPlay)(Dword music) = nullptr;
    Bool (*MusicPlayEx)(Dword music, Dword position, int flags, Bool reset) = nullptr;
    void (*MusicFree)(Dword music) = nullptr;
    Dword (*StreamCreateFile)(Bool memory, const void* file, Dword offset, Dword length, Dword flags) = nullptr;
    void (*StreamFree)(Dword stream) = nullptr;
    Bool (*StreamPlay)(Dword stream, Bool flush, Dword flags) = nullptr;
    Bool (*SetGlobalVolumes)(int music, int sample, int stream) = nullptr;
    Bool (*SetVolume)(Dword volume) = nullptr;
    Dword (*SetConfig)(Dword option, Dword value) = nullptr;

private:
    BassLibrary();

    // BASS_Init and BASS_MusicLoad of each generation; only one pair is called.
    Bool (*InitOld)(int device, Dword frequency, Dword flags, void* window) = nullptr;
    Bool (*InitNew)(int device, Dword frequency, Dword flags, void* window, const void* guid) = nullptr;
    Dword (*MusicLoadOld)(Bool memory, const void* file, Dword offset, Dword length, Dword flags) = nullptr;
    Dword (*MusicLoadNew)(Bool memory, const void* file, Dword offset, Dword length, Dword flags, Dword frequency) = nullptr;
    LibraryBinding binding;
};

}  // namespace Zest
