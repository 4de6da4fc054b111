#pragma once

#include "framework/audio/FmodLibrary.h"
#include "framework/audio/MusicFade.h"
#include "framework/audio/MusicInterface.h"

#include <map>
#include <memory>

namespace Zest {

// Music through the closed FMOD 3 library, chosen by the application's FMOD flag. ".wav",
// ".ogg" and ".mp3" files become streams, anything else module songs. Constructing it without
// the library ends the process with the library's message; the game never does.
class FModMusicInterface : public MusicInterface {
public:
    // window: the platform window FMOD attaches its output to (may be null).
    explicit FModMusicInterface(void* window);
    ~FModMusicInterface() override;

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
    bool IsPlaying(int id) override;
    void SetVolume(double volume) override;
    void Update() override;

private:
    struct Song {
        FmodLibrary::Module* module = nullptr;
        FmodLibrary::Stream* stream = nullptr;
        int channel = -1;  // the stream's channel while it plays
        MusicFade fade;
        bool stopWhenFaded = false;
    };

    Song* Find(int id);
    void Start(Song& song, int offset, bool noLoop);
    void Halt(Song& song, bool pause);
    void ApplyVolume(const Song& song) const;
    void Free(Song& song);

    std::shared_ptr<FmodLibrary> fmod;
    std::map<int, Song> songs;
    double masterVolume = 1.0;
};

}  // namespace Zest
