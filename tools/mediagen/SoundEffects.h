#pragma once

#include "MediaTree.h"

namespace MediaGen {

// The ten sound effects, synthesised into 16-bit mono WAV files: countdown beep, go, the
// player's swish, the rollover tick, the click rev, the lap-won jingle, the computer's phoo,
// two firework bursts and the intro loop (which loops without a seam).
void MakeSoundEffects(MediaTree& tree);

}  // namespace MediaGen
