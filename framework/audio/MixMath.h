#pragma once

#include <cstdint>

namespace Zest {

// The arithmetic between the sound objects' settings and the mixer: pure functions, so each
// formula is checked by a table of cases.
class MixMath {
public:
    struct Gains {
        float left = 0.0f;
        float right = 0.0f;
        bool operator==(const Gains&) const = default;
    };

    // volume 0.0-1.0 and balance pan -1 (left) to 1 (right): the far side fades linearly to
    // silence at full pan, the near side stays at the volume, so centred sounds play at unity.
    static Gains PanGains(float volume, float pan);
    // Stream pan from an instance pan and a slot pan, both -10000 to 10000: each is kept in
    // hundreds (truncating), their product scaled by 0.0001 and clamped to -1..1. A slot pan
    // of 0 therefore always plays centred.
    static float AudierePan(int pan, int basePan);
    // Hundredths of a decibel (0 loudest, -10000 silence) for a linear volume 0.0-1.0:
    // trunc((log10(v x 9 + 1) - 1) x 2333), with anything below -2000 turned into -10000.
    static int DirectSoundVolume(double volume);
    // Linear gain of an attenuation in hundredths of a decibel; -10000 and below are silence.
    static float DecibelsToGain(int hundredths);
    // The balance pan (as PanGains takes it) of a DirectSound pan: -10000 (left) to 10000
    // (right) hundredths of a decibel taken off the far side; out-of-range pans are clamped.
    static float DirectSoundBalance(int pan);
    // trunc(1.0594630943592953^steps x initial) Hz, one step being a semitone, clamped to
    // 100-100000 Hz.
    static int DirectSoundFrequency(double steps, int initialFrequency);
    // Source frames advanced per output frame for a source rate, an output rate and a pitch
    // multiplier; kept within 1/1024-64 so a stream always moves and never skips whole blocks.
    static double ResampleStep(int sourceRate, int outputRate, float pitch);
    // A mixed sample (full scale +-1.0) to 16 bits, rounded and clipped.
    static std::int16_t ToInt16(float sample);
};

}  // namespace Zest
