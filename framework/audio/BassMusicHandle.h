#pragma once

#include "framework/audio/BassLibrary.h"

namespace Zest {

// A song loaded into BASS: a stream or module music handle.
struct BassMusicHandle {
    BassLibrary::Dword handle = 0;
    bool isStream = false;
};

}  // namespace Zest
