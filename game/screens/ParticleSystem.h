#pragma once

#include "game/screens/Particle.h"

#include <cstddef>
#include <vector>

namespace Vantro {

// The sparks in flight, in the order they were added; the order is kept as sparks die.
class ParticleSystem {
public:
    void Add(const Particle& particle) { particles.push_back(particle); }
    // Adds (dx, dy) pixels per update to every spark's velocity.
    void AddVelocity(float dx, float dy);
    // Updates every spark in order and drops the ones that died.
    void Update();

    const std::vector<Particle>& Particles() const { return particles; }
    std::size_t Count() const { return particles.size(); }

private:
    std::vector<Particle> particles;
};

}  // namespace Vantro
