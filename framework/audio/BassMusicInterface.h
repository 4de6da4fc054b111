#pragma once

#include "framework/audio/BassMusicHandle.h"
#include "framework/audio/FadingMusicInterface.h"

#include <memory>
#include <string>

namespace Zest {

// Music through the closed BASS library, the framework's default back end. ".wav", ".ogg" and
// ".mp3" files become streams, anything else module music. Constructing it without the library
// ends the process with the library's message; the game never does.
class BassMusicInterface : public FadingMusicInterface<BassMusicHandle> {
public:
    // window: the platform window BASS attaches its output to (may be null).
    explicit BassMusicInterface(void* window);
    ~BassMusicInterface() override;

    bool LoadMusic(int id, const std::string& fileName) override;
    void SetSongMaxVolume(int id, double volume) override;
    void SetMusicAmplify(int id, double amplify) override;

private:
    void StartSong(Song& song, int offset, bool noLoop) override;
    void StopSong(Song& song) override;
    void PauseSong(Song& song) override;
    void ResumeSong(Song& song) override;
    void ApplyVolume(Song& song) override;
    bool IsSongPlaying(const Song& song) override;
    void FreeSong(Song& song) override;

    std::shared_ptr<BassLibrary> bass;
};

}  // namespace Zest
