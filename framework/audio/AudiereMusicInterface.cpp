#include "framework/audio/AudiereMusicInterface.h"

#include "framework/audio/AudioDevice.h"
#include "framework/audio/AudioFile.h"
#include "framework/audio/Mixer.h"
#include "framework/audio/OutputStream.h"
#include "framework/platform/SdlAudioDevice.h"

namespace Zest {

AudiereMusicInterface::AudiereMusicInterface() : AudiereMusicInterface(SdlAudioDevice::OpenShared()) {}

AudiereMusicInterface::AudiereMusicInterface(std::shared_ptr<AudioDevice> device) : device(std::move(device)) {}

AudiereMusicInterface::~AudiereMusicInterface()
{
    UnloadAllMusic();
}

bool AudiereMusicInterface::LoadMusic(int id, const std::string& fileName)
{
    if (!device)
        return false;
    std::unique_ptr<OutputStream> stream = Mixer::CreateStream(device->GetMixer(), AudioFile::OpenSource(fileName));
    if (!stream)
        return false;
    std::lock_guard guard(lock);
    Song& song = songs[id];
    song = Song{};  // releases the stream of a song loaded before under this id
    song.stream = std::move(stream);
    ApplyVolume(song);
    return true;
}

AudiereMusicInterface::Song* AudiereMusicInterface::Find(int id)
{
    const auto found = songs.find(id);
    return found == songs.end() ? nullptr : &found->second;
}

void AudiereMusicInterface::ApplyVolume(Song& song) const
{
    song.stream->SetVolume(static_cast<float>(masterVolume * song.fade.volume));
}

void AudiereMusicInterface::Start(Song& song, int offset, bool noLoop)
{
    ApplyVolume(song);
    song.stream->SetRepeat(!noLoop);
    if (offset != -1)
        song.stream->SetPosition(offset);
    song.stream->Play();
}

void AudiereMusicInterface::PlayMusic(int id, int offset, bool noLoop)
{
    std::lock_guard guard(lock);
    if (Song* song = Find(id)) {
        song->fade.volume = song->fade.cap;
        song->fade.step = 0.0;
        Start(*song, offset, noLoop);
    }
}

void AudiereMusicInterface::FadeIn(int id, int offset, double speed, bool noLoop)
{
    std::lock_guard guard(lock);
    // The volume is left where it is: a song that has not played yet rises from 0.
    if (Song* song = Find(id)) {
        song->fade.step = speed;
        Start(*song, offset, noLoop);
    }
}

void AudiereMusicInterface::FadeOut(int id, bool stopSong, double speed)
{
    std::lock_guard guard(lock);
    if (Song* song = Find(id)) {
        song->fade.step = -speed;
        song->stopWhenFaded = stopSong;
    }
}

void AudiereMusicInterface::FadeOutAll(bool stopSong, double speed)
{
    std::lock_guard guard(lock);
    for (auto& [id, song] : songs)
        FadeOut(id, stopSong, speed);
}

void AudiereMusicInterface::StopMusic(int id)
{
    std::lock_guard guard(lock);
    if (Song* song = Find(id)) {
        song->stream->Stop();
        song->stream->Reset();
    }
}

void AudiereMusicInterface::PauseMusic(int id)
{
    std::lock_guard guard(lock);
    if (Song* song = Find(id))
        song->stream->Stop();
}

void AudiereMusicInterface::ResumeMusic(int id)
{
    std::lock_guard guard(lock);
    if (Song* song = Find(id))
        song->stream->Play();
}

void AudiereMusicInterface::StopAllMusic()
{
    std::lock_guard guard(lock);
    for (auto& [id, song] : songs)
        StopMusic(id);
}

void AudiereMusicInterface::PauseAllMusic()
{
    std::lock_guard guard(lock);
    for (auto& [id, song] : songs)
        song.stream->Stop();
}

void AudiereMusicInterface::ResumeAllMusic()
{
    std::lock_guard guard(lock);
    for (auto& [id, song] : songs)
        song.stream->Play();
}

void AudiereMusicInterface::UnloadMusic(int id)
{
    std::lock_guard guard(lock);
    songs.erase(id);  // the stream leaves the mix on a decay, without a click
}

void AudiereMusicInterface::UnloadAllMusic()
{
    std::lock_guard guard(lock);
    songs.clear();
}

void AudiereMusicInterface::SetSongVolume(int id, double volume)
{
    std::lock_guard guard(lock);
    if (Song* song = Find(id)) {
        song->fade.volume = volume;
        ApplyVolume(*song);
    }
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
    return found == songs.end() ? 0 : found->second.stream->GetPosition();
}

bool AudiereMusicInterface::IsPlaying(int id)
{
    std::lock_guard guard(lock);
    Song* song = Find(id);
    return song && song->stream->IsPlaying();
}

void AudiereMusicInterface::SetVolume(double volume)
{
    std::lock_guard guard(lock);
    masterVolume = volume;
    for (auto& [id, song] : songs)
        ApplyVolume(song);
}

void AudiereMusicInterface::Update()
{
    std::lock_guard guard(lock);
    for (auto& [id, song] : songs) {
        if (song.fade.step == 0.0)
            continue;
        if (song.fade.Advance() && song.stopWhenFaded && song.stream->IsPlaying()) {
            song.stream->Stop();
            song.stream->Reset();
        }
        ApplyVolume(song);
    }
}

}  // namespace Zest
