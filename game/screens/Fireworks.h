#pragma once

#include "game/match/GameRandom.h"
#include "game/screens/ParticleSystem.h"

#include <cstdint>

namespace Vantro {

// The winner's fireworks: every 100 framework updates a burst of 300 sparks of one colour bursts
// at a random place, falls under a light gravity and fades out over its life. Random draws, in
// this order for a burst:
//
//   base (55-254), centre x (0-799), centre y (0-599), red, green, blue (base-254 each), sound,
//   then for each spark: life (150-249 updates), speed (0-0.99 px per update), angle (0-359)
//
// At most about 900 sparks fly at once (three bursts overlap).
class Fireworks {
public:
    static constexpr int BurstEvery = 100;      // framework updates
    static constexpr int SparksPerBurst = 300;
    static constexpr float Gravity = 0.005f;    // pixels per update, added every update
    static constexpr int WindowWidth = 800;
    static constexpr int WindowHeight = 600;
    static constexpr int StartAlpha = 255;      // sparks start opaque

    // `seed` starts the fireworks' own random numbers.
    explicit Fireworks(std::uint32_t seed) : random(seed) {}

    // One update at framework update number `frameworkUpdate`: a burst on a multiple of 100, then
    // gravity, then every spark moves (or dies). Returns the sound effect of the burst (8 or 9),
    // or 0 when there was none.
    int Update(int frameworkUpdate);
    // Adds one burst; returns its sound effect id.
    int Burst();

    const ParticleSystem& Sparks() const { return sparks; }

    // The arithmetic of a burst, each from one random draw (0-32767).
    static int Base(int draw) { return draw % 200 + 55; }
    // A colour channel: base to 254.
    static int Channel(int base, int draw) { return draw % (255 - base) + base; }
    static int Life(int draw) { return draw % 100 + 150; }
    static float Speed(int draw) { return static_cast<float>(draw % 100) * 0.01f; }
    static float Angle(int draw) { return static_cast<float>(draw % 360); }
    // SoundFirework3 or SoundFirework5.
    static int Sound(int draw);

private:
    GameRandom random;
    ParticleSystem sparks;
};

}  // namespace Vantro
