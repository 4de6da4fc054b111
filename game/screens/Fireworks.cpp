/*
 * Produces the winner-screen bursts. Update adds a burst on every 100th framework update, then
 * applies gravity and moves the sparks. Burst takes its numbers from the random source in a fixed
 * order, so one seed always gives the same sequence of bursts.
 */
#include "game/screens/Fireworks.h"

#include "game/match/SoundIds.h"

namespace Vantro {

int Fireworks::Sound(int draw)
{
    // An even draw gives SoundFirework3 and an odd one the id after it.
    return SoundFirework3 + draw % 2;
}

int Fireworks::Update(int frameworkUpdate)
{
    const int sound = frameworkUpdate % BurstEvery == 0 ? Burst() : 0;
    sparks.AddVelocity(0.0f, Gravity);
    sparks.Update();
    return sound;
}

int Fireworks::Burst()
{
    const int base = Base(random.Next());
    const float centreX = static_cast<float>(random.Next() % WindowWidth);
    const float centreY = static_cast<float>(random.Next() % WindowHeight);
    const int red = Channel(base, random.Next());
    const int green = Channel(base, random.Next());
    const int blue = Channel(base, random.Next());
    const int sound = Sound(random.Next());
    for (int i = 0; i < SparksPerBurst; ++i) {
        const int life = Life(random.Next());
        const float speed = Speed(random.Next());
        const float angle = Angle(random.Next());
        sparks.Add(Particle(centreX, centreY, angle, speed, red, green, blue, StartAlpha, life));
    }
    return sound;
}

}  // namespace Vantro
