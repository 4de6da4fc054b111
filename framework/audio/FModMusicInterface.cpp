/*
 * Maps the fading music base's song operations onto FMOD calls through the shared FMOD binding.
 * Each song holds either a module handle, or a stream handle plus the channel it plays on (-1 when
 * none). Every operation checks for a module first and otherwise acts on the stream's channel.
 */
#include "framework/audio/FModMusicInterface.h"

#include "framework/audio/FmodLibrary.h"

#include <algorithm>

namespace Zest {

FModMusicInterface::FModMusicInterface(void* window) : fmod(FmodLibrary::Acquire())
{
    // The window is handed over before Init.
    fmod->SetHWND(window);
    fmod->Init(44100, 32, 0);
}

FModMusicInterface::~FModMusicInterface()
{
    // Songs are released before Close shuts the library's output down.
    UnloadAllMusic();
    fmod->Close();
}

bool FModMusicInterface::LoadMusic(int id, const std::string& fileName)
{
    FmodMusicHandle output;
    if (IsStreamFile(fileName))
        output.stream = fmod->StreamOpenFile(fileName.c_str(), FmodLibrary::LOOP_NORMAL | FmodLibrary::MODE_2D, 0);
    else
        output.module = fmod->MusicLoadSong(fileName.c_str());
    // If neither handle is set the open failed, and nothing is stored.
    if (!output.stream && !output.module)
        return false;
    Store(id, std::move(output));
    return true;
}

void FModMusicInterface::StartSong(Song& song, int offset, bool noLoop)
{
    FmodMusicHandle& output = song.output;
    if (output.module) {
        // Looping is set and the module is unpaused around the play call, so a module paused
        // earlier plays again.
        fmod->MusicSetLooping(output.module, noLoop ? 0 : 1);
        // Only a given offset moves the module to that order.
        if (offset != -1)
            fmod->MusicSetOrder(output.module, offset);
        fmod->MusicPlaySong(output.module);
        fmod->MusicSetPaused(output.module, 0);
    } else if (output.channel < 0 || !fmod->IsPlaying(output.channel)) {
        output.channel = fmod->StreamPlay(FmodLibrary::FREE_CHANNEL, output.stream);
        // A negative channel means the play failed; it stays negative and later calls skip the
        // stream.
        if (output.channel >= 0)
            fmod->SetLoopMode(output.channel, noLoop ? FmodLibrary::LOOP_OFF : FmodLibrary::LOOP_NORMAL);
    }
    // Volume is applied after the channel exists, since before this a stream has no channel to
    // set.
    ApplyVolume(song);
}

void FModMusicInterface::StopSong(Song& song)
{
    if (song.output.module) {
        fmod->MusicStopSong(song.output.module);
    } else if (song.output.channel >= 0) {
        fmod->StopSound(song.output.channel);
        // Reset so the next StartSong opens a fresh channel.
        song.output.channel = -1;
    }
}

void FModMusicInterface::PauseSong(Song& song)
{
    // A stream with no channel has nothing to pause.
    if (song.output.module)
        fmod->MusicSetPaused(song.output.module, 1);
    else if (song.output.channel >= 0)
        fmod->SetPaused(song.output.channel, 1);
}

void FModMusicInterface::ResumeSong(Song& song)
{
    if (song.output.module)
        fmod->MusicSetPaused(song.output.module, 0);
    else if (song.output.channel >= 0)
        fmod->SetPaused(song.output.channel, 0);
}

void FModMusicInterface::ApplyVolume(Song& song)
{
    // Clamped to 0-1, then scaled for each kind: 0.5 × 1.0 gives 128 for a module and 127 for a
    // channel.
    const double level = std::clamp(song.fade.volume * masterVolume, 0.0, 1.0);
    if (song.output.module)
        fmod->MusicSetMasterVolume(song.output.module, static_cast<int>(level * 256.0));
    else if (song.output.channel >= 0)
        fmod->SetVolume(song.output.channel, static_cast<int>(level * 255.0));
}

bool FModMusicInterface::IsSongPlaying(const Song& song)
{
    if (song.output.module)
        return fmod->MusicIsPlaying(song.output.module) != 0;
    // A stream counts as playing only while it holds a channel that FMOD reports as playing.
    return song.output.channel >= 0 && fmod->IsPlaying(song.output.channel) != 0;
}

void FModMusicInterface::FreeSong(Song& song)
{
    // Stopped first, which also clears a stream's channel, before the stream handle is closed.
    StopSong(song);
    if (song.output.stream)
        fmod->StreamClose(song.output.stream);
    if (song.output.module)
        fmod->MusicStopSong(song.output.module);
}

}  // namespace Zest
