#pragma once

namespace Vantro {

// Sound effects of the race, by the game's effect id (SoundIds.h: SoundSwish when the player lays
// a card, SoundPhoo when the computer does). The application plays them once each through its
// sound manager.
class RaceSounds {
public:
    virtual ~RaceSounds() = default;
    virtual void PlaySound(int id) = 0;
};

}  // namespace Vantro
