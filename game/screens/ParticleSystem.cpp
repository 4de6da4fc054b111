/*
 * Keeps the sparks in a vector and removes dead ones in place, keeping the survivors in their
 * order.
 */
#include "game/screens/ParticleSystem.h"

namespace Vantro {

void ParticleSystem::AddVelocity(float dx, float dy)
{
    for (Particle& particle : particles) {
        particle.vx += dx;
        particle.vy += dy;
    }
}

void ParticleSystem::Update()
{
    std::vector<Particle>::iterator kept = particles.begin();
    for (Particle& particle : particles) {
        // Each survivor is copied down over the slots of dead sparks, and everything past kept is
        // then erased.
        if (particle.Update()) *kept++ = particle;
    }
    particles.erase(kept, particles.end());
}

}  // namespace Vantro
