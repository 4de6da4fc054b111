#include "framework/audio/BassMusicInterface.h"

#include <algorithm>
#include <cctype>

namespace Zest {

namespace {

bool IsStreamFile(const std::string& fileName)
{
    const std::size_t dot = fileName.rfind('.');
    std::string extension = dot == std::string::npos ? std::string() : fileName.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == "wav" || extension == "ogg" || extension == "mp3";
}

}  // namespace

BassMusicInterface::BassMusicInterface(void* window) : bass(BassLibrary::Acquire())
{
    bass->CallInit(-1, 44100, 0, window);
    bass->Start();
}

BassMusicInterface::~BassMusicInterface()
{
    UnloadAllMusic();
    bass->Stop();
    bass->Free();
}

BassMusicInterface::Song* BassMusicInterface::Find(int id)
{
    const auto found = songs.find(id);
    return found == songs.end() ? nullptr : &found->second;
}

void BassMusicInterface::Free(const Song& song) const
{
    bass->ChannelStop(song.handle);
    if (song.isStream)
        bass->StreamFree(song.handle);
    else
        bass->MusicFree(song.handle);
}

bool BassMusicInterface::LoadMusic(int id, const std::string& fileName)
{
    Song song;
    song.isStream = IsStreamFile(fileName);
    song.handle = song.isStream ? bass->StreamCreateFile(0, fileName.c_str(), 0, 0, 0)
                                : bass->CallMusicLoad(fileName.c_str(), BassLibrary::MUSIC_LOOP);
    if (song.handle == 0)
        return false;
    UnloadMusic(id);
    songs[id] = song;
    return true;
}

void BassMusicInterface::ApplyVolume(const Song& song) const
{
    bass->ChannelSetAttributes(song.handle, -1, static_cast<int>(song.fade.volume * masterVolume * 100.0), -101);
}

void BassMusicInterface::Start(Song& song, int offset, bool noLoop)
{
    bass->ChannelStop(song.handle);
    ApplyVolume(song);
    if (song.isStream) {
        bass->StreamPlay(song.handle, offset == 0 ? 1 : 0, noLoop ? 0 : BassLibrary::SAMPLE_LOOP);
    } else {
        const auto position = static_cast<BassLibrary::Dword>(offset == -1 ? -1 : offset);
        bass->MusicPlayEx(song.handle, position, static_cast<int>(noLoop ? 0 : BassLibrary::MUSIC_LOOP), offset != -1);
    }
}

void BassMusicInterface::PlayMusic(int id, int offset, bool noLoop)
{
    if (Song* song = Find(id)) {
        song->fade.volume = song->fade.cap;
        song->fade.step = 0.0;
        Start(*song, offset, noLoop);
    }
}

void BassMusicInterface::FadeIn(int id, int offset, double speed, bool noLoop)
{
    if (Song* song = Find(id)) {
        song->fade.step = speed;
        Start(*song, offset, noLoop);
    }
}

void BassMusicInterface::FadeOut(int id, bool stopSong, double speed)
{
    if (Song* song = Find(id)) {
        song->fade.step = -speed;
        song->stopWhenFaded = stopSong;
    }
}

void BassMusicInterface::FadeOutAll(bool stopSong, double speed)
{
    for (auto& [id, song] : songs)
        FadeOut(id, stopSong, speed);
}

void BassMusicInterface::StopMusic(int id)
{
    if (Song* song = Find(id))
        bass->ChannelStop(song->handle);
}

void BassMusicInterface::PauseMusic(int id)
{
    if (Song* song = Find(id))
        bass->ChannelPause(song->handle);
}

void BassMusicInterface::ResumeMusic(int id)
{
    if (Song* song = Find(id))
        bass->ChannelResume(song->handle);
}

void BassMusicInterface::StopAllMusic()
{
    for (auto& [id, song] : songs)
        bass->ChannelStop(song.handle);
}

void BassMusicInterface::PauseAllMusic()
{
    for (auto& [id, song] : songs)
        bass->ChannelPause(song.handle);
}

void BassMusicInterface::ResumeAllMusic()
{
    for (auto& [id, song] : songs)
        bass->ChannelResume(song.handle);
}

void BassMusicInterface::UnloadMusic(int id)
{
    if (Song* song = Find(id)) {
        Free(*song);
        songs.erase(id);
    }
}

void BassMusicInterface::UnloadAllMusic()
{
    for (auto& [id, song] : songs)
        Free(song);
    songs.clear();
}

void BassMusicInterface::SetSongVolume(int id, double volume)
{
    if (Song* song = Find(id)) {
        song->fade.volume = volume;
        ApplyVolume(*song);
    }
}

void BassMusicInterface::SetSongMaxVolume(int id, double volume)
{
    if (Song* song = Find(id))
        song->fade.cap = volume;
}

bool BassMusicInterface::IsPlaying(int id)
{
    Song* song = Find(id);
    return song && bass->ChannelIsActive(song->handle) != BassLibrary::ACTIVE_STOPPED;
}

void BassMusicInterface::SetVolume(double volume)
{
    masterVolume = volume;
    for (auto& [id, song] : songs)
        ApplyVolume(song);
}

void BassMusicInterface::SetMusicAmplify(int id, double amplify)
{
    if (Song* song = Find(id); song && !song->isStream)
        bass->MusicSetAmplify(song->handle, static_cast<BassLibrary::Dword>(amplify * 100.0));
}

void BassMusicInterface::Update()
{
    for (auto& [id, song] : songs) {
        if (song.fade.step == 0.0)
            continue;
        if (song.fade.Advance() && song.stopWhenFaded)
            bass->ChannelStop(song.handle);
        ApplyVolume(song);
    }
}

}  // namespace Zest
