/*
 * Binds the BASS entry points by name on the first Acquire and shares that one binding among
 * users. Whether BASS_SetConfig is present decides which argument list CallInit and CallMusicLoad
 * use.
 */
#include "framework/audio/BassLibrary.h"

#include "framework/platform/DynamicLibrary.h"
#include "framework/platform/SharedInstance.h"

namespace Zest {

std::shared_ptr<BassLibrary> BassLibrary::Acquire()
{
    // The constructor is private, so the instance is made with new inside this lambda rather than
    // with make_shared.
    return SharedInstance<BassLibrary>::Acquire([] { return std::shared_ptr<BassLibrary>(new BassLibrary()); });
}

BassLibrary::BassLibrary() : binding("bass.dll", "libbass.so")
{
    // Both pointers bind the same export; only the signature used at call time differs, and
    // IsNewerGeneration chooses it.
    binding.Bind(InitOld, "BASS_Init");
    binding.Bind(InitNew, "BASS_Init");
    binding.Bind(Free, "BASS_Free");
    binding.Bind(Stop, "BASS_Stop");
    binding.Bind(Start, "BASS_Start");
    binding.Bind(MusicSetAmplify, "BASS_MusicSetAmplify");
    binding.Bind(ChannelStop, "BASS_ChannelStop");
    binding.Bind(ChannelPause, "BASS_ChannelPause");
    binding.Bind(ChannelResume, "BASS_ChannelResume");
    binding.Bind(ChannelSetAttributes, "BASS_ChannelSetAttributes");
    binding.Bind(ChannelIsActive, "BASS_ChannelIsActive");
    binding.Bind(MusicLoadOld, "BASS_MusicLoad");
    binding.Bind(MusicLoadNew, "BASS_MusicLoad");
    binding.Bind(MusicPlay, "BASS_MusicPlay");
    binding.Bind(MusicPlayEx, "BASS_MusicPlayEx");
    binding.Bind(MusicFree, "BASS_MusicFree");
    binding.Bind(StreamCreateFile, "BASS_StreamCreateFile");
    binding.Bind(StreamFree, "BASS_StreamFree");
    binding.Bind(StreamPlay, "BASS_StreamPlay");
    // false marks these lookups optional: a missing function leaves its pointer null instead of
    // ending the process.
    binding.Bind(SetGlobalVolumes, "BASS_SetGlobalVolumes", false);
    binding.Bind(SetVolume, "BASS_SetVolume", false);
    if (!SetGlobalVolumes && !SetVolume)
        DynamicLibrary::FailAndExit("Error", "Neither BASS_SetGlobalVolumes or BASS_SetVolume found in bass.dll");
    // Whether this binds is what IsNewerGeneration reports, so it also selects the Init and
    // MusicLoad forms.
    binding.Bind(SetConfig, "BASS_SetConfig", false);
}

BassLibrary::~BassLibrary() = default;

BassLibrary::Bool BassLibrary::CallInit(int device, Dword frequency, Dword flags, void* window) const
{
    // The newer form's extra trailing argument is passed null.
    return IsNewerGeneration() ? InitNew(device, frequency, flags, window, nullptr) : InitOld(device, frequency, flags, window);
}

BassLibrary::Dword BassLibrary::CallMusicLoad(const char* file, Dword flags) const
{
    // The newer form takes one more trailing argument, passed as 0.
    return IsNewerGeneration() ? MusicLoadNew(0, file, 0, 0, flags, 0) : MusicLoadOld(0, file, 0, 0, flags);
}

}  // namespace Zest
