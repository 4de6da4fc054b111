#include "framework/app/PlatformBackends.h"

#include "framework/audio/AudioDevice.h"
#include "framework/audio/Mixer.h"
#include "framework/platform/DisplayBackend.h"
#include "framework/platform/SdlAudioDevice.h"
#include "framework/platform/SdlDisplay.h"
#include "framework/platform/SharedInstance.h"

namespace Zest {

namespace {

// An audio device whose mixer the sound card pulls. The card is closed before the mixer goes
// (members are destroyed before the base), so no callback ever mixes into a destroyed mixer.
class SoundCardDevice final : public AudioDevice {
public:
    bool Open()
    {
        Mixer* mixer = GetMixer().get();
        card = SdlAudioDevice::Open(Mixer::RATE, Mixer::CHANNELS,
                                    [mixer](std::int16_t* out, int frames) { mixer->Mix(out, frames); });
        return card != nullptr;
    }

    int GetBufferFrames() const override { return card ? card->GetBufferFrames() : 0; }

private:
    std::unique_ptr<SdlAudioDevice> card;
};

}  // namespace

std::unique_ptr<DisplayBackend> CreateDisplayBackend()
{
    return CreatePlatformDisplay();
}

std::unique_ptr<AudioDevice> OpenAudioDevice()
{
    auto device = std::make_unique<SoundCardDevice>();
    if (!device->Open())
        return nullptr;
    return device;
}

std::shared_ptr<AudioDevice> AcquireAudioDevice()
{
    return SharedInstance<AudioDevice>::Acquire([] { return std::shared_ptr<AudioDevice>(OpenAudioDevice()); });
}

}  // namespace Zest
