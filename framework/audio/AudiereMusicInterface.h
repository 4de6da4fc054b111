#pragma once

#include "framework/audio/MusicFade.h"
#include "framework/audio/MusicInterface.h"

#include <map>
#include <memory>
#include <mutex>

namespace Zest {

class AudioDevice;
class OutputStream;

// The game's music: each song is a stream that decodes as it plays (the file's bytes are read
// into memory at load, so playing never waits on the disk). Without a device no song loads.
// Songs may be loaded on the loading thread while the main thread plays and fades others.
class AudiereMusicInterface : public MusicInterface {
public:
    // On the process's shared output device, when one can be opened.
    AudiereMusicInterface();
    // device: null for silent music.
    explicit AudiereMusicInterface(std::shared_ptr<AudioDevice> device);
    ~AudiereMusicInterface() override;

    // Any WAV, AU or Ogg Vorbis file, recognised by content whatever its extension.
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

    // The song's own volume (before the master volume), 0 for an unknown id.
    double GetSongVolume(int id) const;
    // The song's position in sample frames, 0 for an unknown id.
    long long GetSongPosition(int id) const;

private:
    struct Song {
        std::unique_ptr<OutputStream> stream;
        MusicFade fade;
        bool stopWhenFaded = false;
    };

    Song* Find(int id);
    void Start(Song& song, int offset, bool noLoop);
    void ApplyVolume(Song& song) const;

    std::shared_ptr<AudioDevice> device;
    mutable std::recursive_mutex lock;  // guards songs and masterVolume
    std::map<int, Song> songs;
    double masterVolume = 1.0;
};

}  // namespace Zest
