#pragma once

#include "framework/audio/FadingMusicInterface.h"
#include "framework/audio/FmodMusicHandle.h"

#include <memory>
#include <string>

namespace Zest {

// Music through the closed FMOD 3 library, chosen by the application's FMOD flag. ".wav",
// ".ogg" and ".mp3" files become streams, anything else module songs. Constructing it without
// the library ends the process with the library's message; the game never does.
class FModMusicInterface : public FadingMusicInterface<FmodMusicHandle> {
public:
    // window: the platform window FMOD attaches its output to (may be null).
    explicit FModMusicInterface(void* window);
    ~FModMusicInterface() override;

    bool LoadMusic(int id, const std::string& fileName) override;

private:
    void StartSong(Song& song, int offset, bool noLoop) override;
    void StopSong(Song& song) override;
    void PauseSong(Song& song) override;
    void ResumeSong(Song& song) override;
    void ApplyVolume(Song& song) override;
    bool IsSongPlaying(const Song& song) override;
    void FreeSong(Song& song) override;

    std::shared_ptr<FmodLibrary> fmod;
};

}  // namespace Zest
