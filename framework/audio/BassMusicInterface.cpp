/*
 * Maps the fading music base's song operations onto BASS calls, holding the shared library binding
 * for its whole lifetime. Each song keeps a BASS handle and whether it is a stream or module
 * music. Every call branches on that flag to pick the matching BASS function.
 */
#include "framework/audio/BassMusicInterface.h"

#include "framework/audio/BassLibrary.h"

namespace Zest {

BassMusicInterface::BassMusicInterface(void* window) : bass(BassLibrary::Acquire())
{
    bass->CallInit(-1, 44100, 0, window);
    bass->Start();
}

BassMusicInterface::~BassMusicInterface()
{
    // Songs are freed while the library is still initialised, before Stop and Free.
    UnloadAllMusic();
    bass->Stop();
    bass->Free();
}

bool BassMusicInterface::LoadMusic(int id, const std::string& fileName)
{
    BassMusicHandle output;
    output.isStream = IsStreamFile(fileName);
    output.handle = output.isStream ? bass->StreamCreateFile(0, fileName.c_str(), 0, 0, 0)
                                    : bass->CallMusicLoad(fileName.c_str(), BassLibrary::MUSIC_LOOP);
    // A zero handle is treated as failure, and nothing is stored.
    if (output.handle == 0)
        return false;
    Store(id, std::move(output));
    return true;
}

void BassMusicInterface::SetSongMaxVolume(int id, double volume)
{
    std::lock_guard guard(lock);
    if (Song* song = Find(id))
        song->fade.cap = volume;
}

void BassMusicInterface::SetMusicAmplify(int id, double amplify)
{
    std::lock_guard guard(lock);
    // Only module music takes an amplify level, so stream songs ignore the call; an amplify of 0.5
    // is passed as 50.
    if (Song* song = Find(id); song && !song->output.isStream)
        bass->MusicSetAmplify(song->output.handle, static_cast<BassLibrary::Dword>(amplify * 100.0));
}

void BassMusicInterface::StartSong(Song& song, int offset, bool noLoop)
{
    const BassLibrary::Dword handle = song.output.handle;
    // Stopping first makes every start restart playback rather than continue it.
    bass->ChannelStop(handle);
    // Volume is set before playing, so the song does not start at a stale level.
    ApplyVolume(song);
    if (song.output.isStream) {
        // The flush flag is 1 only for offset 0, so a start at the beginning rewinds the stream.
        bass->StreamPlay(handle, offset == 0 ? 1 : 0, noLoop ? 0 : BassLibrary::SAMPLE_LOOP);
    } else {
        // -1 passes through as the all-ones position value, and the reset flag is set only when an
        // offset is given.
        const auto position = static_cast<BassLibrary::Dword>(offset == -1 ? -1 : offset);
        bass->MusicPlayEx(handle, position, static_cast<int>(noLoop ? 0 : BassLibrary::MUSIC_LOOP), offset != -1);
    }
}

void BassMusicInterface::StopSong(Song& song)
{
    bass->ChannelStop(song.output.handle);
}

void BassMusicInterface::PauseSong(Song& song)
{
    bass->ChannelPause(song.output.handle);
}

void BassMusicInterface::ResumeSong(Song& song)
{
    bass->ChannelResume(song.output.handle);
}

void BassMusicInterface::ApplyVolume(Song& song)
{
    // Volume is given in hundredths: a fade volume of 0.5 with a master of 0.8 gives 40.
    bass->ChannelSetAttributes(song.output.handle, -1, static_cast<int>(song.fade.volume * masterVolume * 100.0), -101);
}

bool BassMusicInterface::IsSongPlaying(const Song& song)
{
    // Any state other than stopped counts as playing.
    return bass->ChannelIsActive(song.output.handle) != BassLibrary::ACTIVE_STOPPED;
}

void BassMusicInterface::FreeSong(Song& song)
{
    // The channel is stopped before freeing, and the free call matches how the handle was created.
    bass->ChannelStop(song.output.handle);
    if (song.output.isStream)
        bass->StreamFree(song.output.handle);
    else
        bass->MusicFree(song.output.handle);
}

}  // namespace Zest
