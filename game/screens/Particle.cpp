/*
 * Moves one spark in a straight line at a fixed velocity and fades it linearly with the life it
 * has left.
 */
#include "game/screens/Particle.h"

#include <cmath>

namespace Vantro {

Particle::Particle(float x_, float y_, float angle_, float speed_, int red_, int green_, int blue_, int alpha_,
                   int life_)
    : x(x_),
      y(y_),
      vx(static_cast<float>(std::cos(angle_ * DegreesToRadians) * speed_)),
      vy(static_cast<float>(std::sin(angle_ * DegreesToRadians) * speed_)),
      angle(angle_),
      speed(speed_),
      red(red_),
      green(green_),
      blue(blue_),
      alpha(alpha_),
      life(life_),
      initialLife(life_)
{
}

int Particle::AlphaFor(int life, int initialLife)
{
    // A spark made with no life, or a negative one, is fully transparent, which also avoids
    // dividing by zero.
    if (initialLife <= 0) return 0;
    return static_cast<int>(static_cast<double>(life) / initialLife * OpaqueAlpha);
}

bool Particle::Update()
{
    // Life drops before anything else. Example with initial life 2: the first update gives life 1,
    // alpha trunc(127.5) = 127, and the spark moves. The second gives life 0, alpha 0, and it
    // moves again. The third gives life -1 and returns false.
    --life;
    alpha = AlphaFor(life, initialLife);
    if (life < 0) return false;
    x += vx;
    y += vy;
    return true;
}

}  // namespace Vantro
