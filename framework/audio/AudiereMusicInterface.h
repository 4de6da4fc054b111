#pragma once

#include "framework/audio/FadingMusicInterface.h"
#include "framework/audio/OutputStream.h"

#include <memory>
#include <string>

namespace Zest {

class AudioDevice;

// The game's music: each song is a stream that decodes as it plays (the file's bytes are read
// into memory at load, so playing never waits on the disk). Without a device no song loads.
// Songs may be loaded on the loading thread while the main thread plays and fades others.
class AudiereMusicInterface : public FadingMusicInterface<std::unique_ptr<OutputStream>> {
public:
    // device: the output the application opened, null for silent music.
    explicit AudiereMusicInterface(std::shared_ptr<AudioDevice> device);
    ~AudiereMusicInterface() override;

    // Any WAV, AU or Ogg Vorbis file, recognised by content whatever its extension.
    bool LoadMusic(int id, const std::string& fileName) override;

    // The song's own volume (before the master volume), 0 for an unknown id.
    double GetSongVolume(int id) const;
    // The song's position in sample frames, 0 for an unknown id.
    long long GetSongPosition(int id) const;

private:
    void StartSong(Song& song, int offset, bool noLoop) override;
    void StopSong(Song& song) override;
    void PauseSong(Song& song) override;
    void ResumeSong(Song& song) override;
    void ApplyVolume(Song& song) override;
    bool IsSongPlaying(const Song& song) override;
    void FreeSong(Song& song) override;
    void StopFadedSong(Song& song) override;

    std::shared_ptr<AudioDevice> device;
};

}  // namespace Zest
