#pragma once

#include <string>

namespace Zest {

// Background music tracks by integer id, with looping, pausing, per-song volume and fades that
// advance once per Update (one update step). The base class is the silent interface: every
// operation does nothing and reports false.
//
// offset: a position in sample frames to start from, or -1 to leave the position where it is.
// volumes and speeds: 0.0-1.0, a speed being the volume change per Update.
class MusicInterface {
public:
    virtual ~MusicInterface() = default;

    virtual bool LoadMusic(int id, const std::string& fileName)
    {
        (void)id;
        (void)fileName;
        return false;
    }
    virtual void PlayMusic(int id, int offset = -1, bool noLoop = false)
    {
        (void)id;
        (void)offset;
        (void)noLoop;
    }
    // Stops and rewinds.
    virtual void StopMusic(int id) { (void)id; }
    // Stops keeping the position; ResumeMusic continues from it.
    virtual void PauseMusic(int id) { (void)id; }
    virtual void ResumeMusic(int id) { (void)id; }
    virtual void StopAllMusic() {}
    virtual void UnloadMusic(int id) { (void)id; }
    virtual void UnloadAllMusic() {}
    virtual void PauseAllMusic() {}
    virtual void ResumeAllMusic() {}
    // Plays, raising the song's volume by `speed` each Update until its cap.
    virtual void FadeIn(int id, int offset = -1, double speed = 0.002, bool noLoop = false)
    {
        (void)id;
        (void)offset;
        (void)speed;
        (void)noLoop;
    }
    // Lowers the volume by `speed` each Update; at 0 the song is stopped and rewound when
    // stopSong is set, otherwise it keeps playing silently.
    virtual void FadeOut(int id, bool stopSong = true, double speed = 0.004)
    {
        (void)id;
        (void)stopSong;
        (void)speed;
    }
    virtual void FadeOutAll(bool stopSong = true, double speed = 0.004)
    {
        (void)stopSong;
        (void)speed;
    }
    virtual void SetSongVolume(int id, double volume)
    {
        (void)id;
        (void)volume;
    }
    virtual void SetSongMaxVolume(int id, double volume)
    {
        (void)id;
        (void)volume;
    }
    virtual bool IsPlaying(int id)
    {
        (void)id;
        return false;
    }
    // Master music volume 0.0-1.0, applied on top of every song's own volume.
    virtual void SetVolume(double volume) { (void)volume; }
    virtual void SetMusicAmplify(int id, double amplify)
    {
        (void)id;
        (void)amplify;
    }
    // Advances fades by one step; call once per update step.
    virtual void Update() {}
};

}  // namespace Zest
