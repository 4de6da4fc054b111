#pragma once

#include "framework/audio/BassLibrary.h"
#include "framework/audio/MusicFade.h"
#include "framework/audio/MusicInterface.h"

#include <map>
#include <memory>

namespace Zest {

// Music through the closed BASS library, the framework's default back end. ".wav", ".ogg" and
// ".mp3" files become streams, anything else module music. Constructing it without the library
// ends the process with the library's message; the game never does.
class BassMusicInterface : public MusicInterface {
public:
    // window: the platform window BASS attaches its output to (may be null).
    explicit BassMusicInterface(void* window);
    ~BassMusicInterface() override;

    bool LoadMusic(int id, const std::string& fileName) override;
    void PlayMusic(int id, int offset = -1, bool noLoop = false) override;
    void StopMusic(int id) override;
    void PauseMusic(int id) override;
    void ResumeMusic(int id) override;
    void StopAllMusic() override;
    void UnloadMusic(int id) override;
    void UnloadAllMusic() override;
    void PauseAllMusic() override;
    void ResumeAllMusic() override;
    void FadeIn(int id, int offset = -1, double speed = 0.002, bool noLoop = false) override;
    void FadeOut(int id, bool stopSong = true, double speed = 0.004) override;
    void FadeOutAll(bool stopSong = true, double speed = 0.004) override;
    void SetSongVolume(int id, double volume) override;
    void SetSongMaxVolume(int id, double volume) override;
    bool IsPlaying(int id) override;
    void SetVolume(double volume) override;
    void SetMusicAmplify(int id, double amplify) override;
    void Update() override;

private:
    struct Song {
        BassLibrary::Dword handle = 0;
        bool isStream = false;
        MusicFade fade;
        bool stopWhenFaded = false;
    };

    Song* Find(int id);
    void Start(Song& song, int offset, bool noLoop);
    void ApplyVolume(const Song& song) const;
    void Free(const Song& song) const;

    std::shared_ptr<BassLibrary> bass;
    std::map<int, Song> songs;
    double masterVolume = 1.0;
};

}  // namespace Zest
