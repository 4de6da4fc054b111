#pragma once

#include "framework/audio/FmodLibrary.h"

namespace Zest {

// A song loaded into FMOD: a module song or a stream (exactly one of them is set).
struct FmodMusicHandle {
    FmodLibrary::Module* module = nullptr;
    FmodLibrary::Stream* stream = nullptr;
    int channel = -1;  // the stream's channel while it plays
};

}  // namespace Zest
