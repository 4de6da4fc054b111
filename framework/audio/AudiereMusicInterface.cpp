/*
 * Backs the fading music player with mixer output streams. LoadMusic builds a stream from the
 * device's mixer and stores it under an id, and the Song hooks called by FadingMusicInterface map
 * start, stop, pause, resume and volume onto that stream. Loading and the public queries take the
 * shared lock.
 */
#include "framework/audio/AudiereMusicInterface.h"

#include "framework/audio/AudioDevice.h"
#include "framework/audio/AudioFile.h"
#include "framework/audio/Mixer.h"

namespace Zest {

AudiereMusicInterface::AudiereMusicInterface(std::shared_ptr<AudioDevice> device) : device(std::move(device)) {}

AudiereMusicInterface::~AudiereMusicInterface()
{
    // Songs are unloaded in the body while the device member is still held; members are released
    // only after it.
    UnloadAllMusic();
}

bool AudiereMusicInterface::LoadMusic(int id, const std::string& fileName)
{
    if (!device)
        return false;
    // The stream is built before locking, so opening the file does not hold up threads working on
    // other songs.
    std::unique_ptr<OutputStream> stream = Mixer::CreateStream(device->GetMixer(), AudioFile::OpenSource(fileName));
    if (!stream)
        return false;
    std::lock_guard guard(lock);
    // The volume is set at once, so a new song already carries master times fade volume.
    ApplyVolume(Store(id, std::move(stream)));
    return true;
}

double AudiereMusicInterface::GetSongVolume(int id) const
{
    std::lock_guard guard(lock);
    const auto found = songs.find(id);
    return found == songs.end() ? 0.0 : found->second.fade.volume;
}

long long AudiereMusicInterface::GetSongPosition(int id) const
{
    std::lock_guard guard(lock);
    const auto found = songs.find(id);
    return found == songs.end() ? 0 : found->second.output->GetPosition();
}

void AudiereMusicInterface::StartSong(Song& song, int offset, bool noLoop)
{
    ApplyVolume(song);
    song.output->SetRepeat(!noLoop);
    // An offset of -1 keeps the stream's current position.
    if (offset != -1)
        song.output->SetPosition(offset);
    song.output->Play();
}

void AudiereMusicInterface::StopSong(Song& song)
{
    // Reset after Stop rewinds the stream, unlike PauseSong, which only stops it.
    song.output->Stop();
    song.output->Reset();
}

void AudiereMusicInterface::PauseSong(Song& song)
{
    song.output->Stop();
}

void AudiereMusicInterface::ResumeSong(Song& song)
{
    song.output->Play();
}

void AudiereMusicInterface::ApplyVolume(Song& song)
{
    // A master volume of 0.5 with a fade of 0.4 sets 0.2.
    song.output->SetVolume(static_cast<float>(masterVolume * song.fade.volume));
}

bool AudiereMusicInterface::IsSongPlaying(const Song& song)
{
    return song.output->IsPlaying();
}

void AudiereMusicInterface::FreeSong(Song&)
{
    // Nothing to do: the stream leaves the mix on a decay, without a click, once destroyed.
}

void AudiereMusicInterface::StopFadedSong(Song& song)
{
    // A paused song keeps its place.
    if (song.output->IsPlaying())
        StopSong(song);
}

}  // namespace Zest
