#include "framework/platform/SdlAudioDevice.h"

#include "framework/platform/FaultSignals.h"

#include <SDL.h>

namespace Zest {

SdlAudioDevice::SdlAudioDevice(int channelCount, Fill fillFrames) : channels(channelCount), fill(std::move(fillFrames)) {}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(int rate, int channels, Fill fill)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        SDL_Log("No sound: %s", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice(channels, std::move(fill)));
    SDL_AudioSpec wanted{};
    wanted.freq = rate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = static_cast<Uint8>(channels);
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
    // The thread is SDL's: the first callback on it gives it its alternate signal stack (so a
    // stack overflow while mixing is reported), freed when SDL ends the thread at the device's
    // close. A device opened again gets a new thread, and the old one's stack went with it.
    MarkMixingThread();
    auto* device = static_cast<SdlAudioDevice*>(self);
    const int frames = bytes / static_cast<int>(device->channels * sizeof(std::int16_t));
    device->fill(reinterpret_cast<std::int16_t*>(stream), frames);
}

}  // namespace Zest
