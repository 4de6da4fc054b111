#pragma once

#include "framework/audio/MusicFade.h"
#include "framework/audio/MusicInterface.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include <string>

namespace Zest {

// What the music back ends share: the table of songs by id, the master volume, playing and
// fading. Output is what the back end plays one loaded song through; the back end says how a
// song starts, stops, pauses, resumes, takes its volume and is freed. A derived destructor
// calls UnloadAllMusic while its hooks still exist. Every operation holds the lock, so songs
// may be loaded on the loading thread while the main thread plays and fades others.
template <typename Output>
class FadingMusicInterface : public MusicInterface {
public:
    struct Song {
        Output output;
        MusicFade fade;
        bool stopWhenFaded = false;
    };

    void PlayMusic(int id, int offset = -1, bool noLoop = false) override
    {
        std::lock_guard guard(lock);
        if (Song* song = Find(id)) {
            song->fade.volume = song->fade.cap;
            song->fade.step = 0.0;
            StartSong(*song, offset, noLoop);
        }
    }
    void StopMusic(int id) override { ForSong(id, &FadingMusicInterface::StopSong); }
    void PauseMusic(int id) override { ForSong(id, &FadingMusicInterface::PauseSong); }
    void ResumeMusic(int id) override { ForSong(id, &FadingMusicInterface::ResumeSong); }
    void StopAllMusic() override { ForEachSong(&FadingMusicInterface::StopSong); }
    void PauseAllMusic() override { ForEachSong(&FadingMusicInterface::PauseSong); }
    void ResumeAllMusic() override { ForEachSong(&FadingMusicInterface::ResumeSong); }
    void UnloadMusic(int id) override
    {
        std::lock_guard guard(lock);
        if (Song* song = Find(id)) {
            FreeSong(*song);
            songs.erase(id);
        }
    }
    void UnloadAllMusic() override
    {
        std::lock_guard guard(lock);
        ForEachSong(&FadingMusicInterface::FreeSong);
        songs.clear();
    }
    // The volume is left where it is: a song that has not played yet rises from 0.
    void FadeIn(int id, int offset = -1, double speed = 0.002, bool noLoop = false) override
    {
        std::lock_guard guard(lock);
        if (Song* song = Find(id)) {
            song->fade.step = speed;
            StartSong(*song, offset, noLoop);
        }
    }
    void FadeOut(int id, bool stopSong = true, double speed = 0.004) override
    {
        std::lock_guard guard(lock);
        if (Song* song = Find(id)) {
            song->fade.step = -speed;
            song->stopWhenFaded = stopSong;
        }
    }
    void FadeOutAll(bool stopSong = true, double speed = 0.004) override
    {
        std::lock_guard guard(lock);
        for (auto& [id, song] : songs)
            FadeOut(id, stopSong, speed);
    }
    void SetSongVolume(int id, double volume) override
    {
        std::lock_guard guard(lock);
        if (Song* song = Find(id)) {
            song->fade.volume = volume;
            ApplyVolume(*song);
        }
    }
    bool IsPlaying(int id) override
    {
        std::lock_guard guard(lock);
        const Song* song = Find(id);
        return song && IsSongPlaying(*song);
    }
    void SetVolume(double volume) override
    {
        std::lock_guard guard(lock);
        masterVolume = volume;
        ForEachSong(&FadingMusicInterface::ApplyVolume);
    }
    void Update() override
    {
        std::lock_guard guard(lock);
        for (auto& [id, song] : songs) {
            if (song.fade.step == 0.0)
                continue;
            if (song.fade.Advance() && song.stopWhenFaded)
                StopFadedSong(song);
            ApplyVolume(song);
        }
    }

protected:
    // Plays from offset (-1: where the song is), looping unless noLoop.
    virtual void StartSong(Song& song, int offset, bool noLoop) = 0;
    // Stops and rewinds.
    virtual void StopSong(Song& song) = 0;
    virtual void PauseSong(Song& song) = 0;
    virtual void ResumeSong(Song& song) = 0;
    // Gives the output the song's volume times the master volume.
    virtual void ApplyVolume(Song& song) = 0;
    virtual bool IsSongPlaying(const Song& song) = 0;
    // Releases what the song holds in the back end; the record is erased afterwards.
    virtual void FreeSong(Song& song) = 0;
    // A fade out with stopSong has reached 0.
    virtual void StopFadedSong(Song& song) { StopSong(song); }

    Song* Find(int id)
    {
        const auto found = songs.find(id);
        return found == songs.end() ? nullptr : &found->second;
    }
    // True for names ending in ".wav", ".ogg" or ".mp3" in any case: the closed libraries open
    // these as streams and anything else as module music.
    static bool IsStreamFile(const std::string& fileName)
    {
        const std::size_t dot = fileName.rfind('.');
        std::string extension = dot == std::string::npos ? std::string() : fileName.substr(dot + 1);
        std::transform(extension.begin(), extension.end(), extension.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return extension == "wav" || extension == "ogg" || extension == "mp3";
    }
    // Puts a newly loaded song under id, unloading the one there before.
    Song& Store(int id, Output&& output)
    {
        std::lock_guard guard(lock);
        UnloadMusic(id);
        Song& song = songs[id];
        song.output = std::move(output);
        return song;
    }

    mutable std::recursive_mutex lock;  // guards songs and masterVolume
    std::map<int, Song> songs;
    double masterVolume = 1.0;

private:
    using SongHook = void (FadingMusicInterface::*)(Song&);

    void ForSong(int id, SongHook hook)
    {
        std::lock_guard guard(lock);
        if (Song* song = Find(id))
            (this->*hook)(*song);
    }
    void ForEachSong(SongHook hook)
    {
        std::lock_guard guard(lock);
        for (auto& [id, song] : songs)
            (this->*hook)(song);
    }
};

}  // namespace Zest
