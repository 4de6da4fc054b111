#pragma once

#include "AudioBuffer.h"
#include "MediaTree.h"

#include <cstdint>
#include <vector>

namespace MediaGen {

// The six music tracks: dat1 for the menus and dat2-dat6 for the five courses, each composed
// from its own style (tempo, metre, scale, instruments, drum kit) by a seeded composer, at
// least a minute long and looping without a seam, encoded as Ogg Vorbis in the ".smf" files.
// Composes and encodes all six tracks on two worker threads; returns the files' bytes, track 1
// first. Touches no shared state, so it can run beside the picture generators.
std::vector<std::vector<uint8_t>> EncodeMusic();
// Writes the encoded tracks as music/dat1.smf ... dat6.smf.
void SaveMusic(MediaTree& tree, const std::vector<std::vector<uint8_t>>& tracks);

// Composes and renders track 1-6 (without encoding); for tests and for MakeMusic.
AudioBuffer ComposeTrack(int track);

}  // namespace MediaGen
