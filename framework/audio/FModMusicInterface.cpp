#include "framework/audio/FModMusicInterface.h"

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

FModMusicInterface::FModMusicInterface(void* window) : fmod(FmodLibrary::Acquire())
{
    fmod->SetHWND(window);
    fmod->Init(44100, 32, 0);
}

FModMusicInterface::~FModMusicInterface()
{
    UnloadAllMusic();
    fmod->Close();
}

FModMusicInterface::Song* FModMusicInterface::Find(int id)
{
    const auto found = songs.find(id);
    return found == songs.end() ? nullptr : &found->second;
}

void FModMusicInterface::Free(Song& song)
{
    Halt(song, false);
    if (song.stream)
        fmod->StreamClose(song.stream);
    if (song.module)
        fmod->MusicStopSong(song.module);
}

bool FModMusicInterface::LoadMusic(int id, const std::string& fileName)
{
    Song song;
    if (IsStreamFile(fileName))
        song.stream = fmod->StreamOpenFile(fileName.c_str(), FmodLibrary::LOOP_NORMAL | FmodLibrary::MODE_2D, 0);
    else
        song.module = fmod->MusicLoadSong(fileName.c_str());
    if (!song.stream && !song.module)
        return false;
    UnloadMusic(id);
    songs[id] = song;
    return true;
}

void FModMusicInterface::ApplyVolume(const Song& song) const
{
    const double level = std::clamp(song.fade.volume * masterVolume, 0.0, 1.0);
    if (song.module)
        fmod->MusicSetMasterVolume(song.module, static_cast<int>(level * 256.0));
    else if (song.channel >= 0)
        fmod->SetVolume(song.channel, static_cast<int>(level * 255.0));
}

void FModMusicInterface::Start(Song& song, int offset, bool noLoop)
{
    if (song.module) {
        fmod->MusicSetLooping(song.module, noLoop ? 0 : 1);
        if (offset != -1)
            fmod->MusicSetOrder(song.module, offset);
        fmod->MusicPlaySong(song.module);
        fmod->MusicSetPaused(song.module, 0);
    } else if (song.channel < 0 || !fmod->IsPlaying(song.channel)) {
        song.channel = fmod->StreamPlay(FmodLibrary::FREE_CHANNEL, song.stream);
        if (song.channel >= 0)
            fmod->SetLoopMode(song.channel, noLoop ? FmodLibrary::LOOP_OFF : FmodLibrary::LOOP_NORMAL);
    }
    ApplyVolume(song);
}

void FModMusicInterface::Halt(Song& song, bool pause)
{
    if (song.module) {
        if (pause)
            fmod->MusicSetPaused(song.module, 1);
        else
            fmod->MusicStopSong(song.module);
    } else if (song.channel >= 0) {
        if (pause) {
            fmod->SetPaused(song.channel, 1);
        } else {
            fmod->StopSound(song.channel);
            song.channel = -1;
        }
    }
}

void FModMusicInterface::PlayMusic(int id, int offset, bool noLoop)
{
    if (Song* song = Find(id)) {
        song->fade.volume = song->fade.cap;
        song->fade.step = 0.0;
        Start(*song, offset, noLoop);
    }
}

void FModMusicInterface::FadeIn(int id, int offset, double speed, bool noLoop)
{
    if (Song* song = Find(id)) {
        song->fade.step = speed;
        Start(*song, offset, noLoop);
    }
}

void FModMusicInterface::FadeOut(int id, bool stopSong, double speed)
{
    if (Song* song = Find(id)) {
        song->fade.step = -speed;
        song->stopWhenFaded = stopSong;
    }
}

void FModMusicInterface::FadeOutAll(bool stopSong, double speed)
{
    for (auto& [id, song] : songs)
        FadeOut(id, stopSong, speed);
}

void FModMusicInterface::StopMusic(int id)
{
    if (Song* song = Find(id))
        Halt(*song, false);
}

void FModMusicInterface::PauseMusic(int id)
{
    if (Song* song = Find(id))
        Halt(*song, true);
}

void FModMusicInterface::ResumeMusic(int id)
{
    Song* song = Find(id);
    if (song && song->module)
        fmod->MusicSetPaused(song->module, 0);
    else if (song && song->channel >= 0)
        fmod->SetPaused(song->channel, 0);
}

void FModMusicInterface::StopAllMusic()
{
    for (auto& [id, song] : songs)
        Halt(song, false);
}

void FModMusicInterface::PauseAllMusic()
{
    for (auto& [id, song] : songs)
        Halt(song, true);
}

void FModMusicInterface::ResumeAllMusic()
{
    for (auto& [id, song] : songs)
        ResumeMusic(id);
}

void FModMusicInterface::UnloadMusic(int id)
{
    if (Song* song = Find(id)) {
        Free(*song);
        songs.erase(id);
    }
}

void FModMusicInterface::UnloadAllMusic()
{
    for (auto& [id, song] : songs)
        Free(song);
    songs.clear();
}

void FModMusicInterface::SetSongVolume(int id, double volume)
{
    if (Song* song = Find(id)) {
        song->fade.volume = volume;
        ApplyVolume(*song);
    }
}

bool FModMusicInterface::IsPlaying(int id)
{
    Song* song = Find(id);
    if (!song)
        return false;
    if (song->module)
        return fmod->MusicIsPlaying(song->module) != 0;
    return song->channel >= 0 && fmod->IsPlaying(song->channel) != 0;
}

void FModMusicInterface::SetVolume(double volume)
{
    masterVolume = volume;
    for (auto& [id, song] : songs)
        ApplyVolume(song);
}

void FModMusicInterface::Update()
{
    for (auto& [id, song] : songs) {
        if (song.fade.step == 0.0)
            continue;
        if (song.fade.Advance() && song.stopWhenFaded)
            Halt(song, false);
        ApplyVolume(song);
    }
}

}  // namespace Zest
