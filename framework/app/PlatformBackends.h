#pragma once

#include <memory>

namespace Zest {

class AudioDevice;
class DisplayBackend;

// The back ends the framework runs on are chosen here and nowhere else: the application hands
// what these return to the display device and the sound objects, which never pick their own.

// The platform's display (SDL's renderer); null when the platform has no video.
std::unique_ptr<DisplayBackend> CreateDisplayBackend();

// An audio device of its own whose mixer the sound card pulls (on SDL's audio thread); null when
// no audio output can be opened.
std::unique_ptr<AudioDevice> OpenAudioDevice();

// The process's one output device, shared by sound effects and music (SDL drivers such as "disk"
// write one file, so two devices would trample each other). Opened on first use and closed when
// the last holder lets go. Null when no audio output can be opened; the caller then runs silent.
std::shared_ptr<AudioDevice> AcquireAudioDevice();

}  // namespace Zest
