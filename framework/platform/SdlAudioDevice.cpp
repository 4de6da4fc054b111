#include "framework/platform/SdlAudioDevice.h"

#include "framework/audio/Mixer.h"

#include <SDL.h>

#include <mutex>

namespace Zest {

std::shared_ptr<AudioDevice> SdlAudioDevice::OpenShared()
{
    static std::mutex guard;
    static std::weak_ptr<AudioDevice> shared;
    std::lock_guard lock(guard);
    std::shared_ptr<AudioDevice> device = shared.lock();
    if (!device) {
        device = Open();
        shared = device;
    }
    return device;
}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        SDL_Log("No sound: %s", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
    SDL_AudioSpec wanted{};
    wanted.freq = Mixer::RATE;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = Mixer::CHANNELS;
    wanted.samples = BUFFER_FRAMES;
    wanted.callback = [](void* self, Uint8* stream, int bytes) { Callback(self, stream, bytes); };
    wanted.userdata = device.get();
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts to whatever the card wants behind the callback.
    device->deviceId = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device->deviceId == 0) {
        SDL_Log("No sound: %s", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    device->bufferFrames = obtained.samples;
    SDL_PauseAudioDevice(device->deviceId, 0);
    return device;
}

SdlAudioDevice::~SdlAudioDevice()
{
    if (deviceId != 0) {
        SDL_CloseAudioDevice(deviceId);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudioDevice::Callback(void* self, std::uint8_t* stream, int bytes)
{
    auto* device = static_cast<SdlAudioDevice*>(self);
    const int frames = bytes / static_cast<int>(Mixer::CHANNELS * sizeof(std::int16_t));
    device->GetMixer()->Mix(reinterpret_cast<std::int16_t*>(stream), frames);
}

}  // namespace Zest
