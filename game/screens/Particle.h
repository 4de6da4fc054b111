#pragma once

namespace Vantro {

// One spark of a firework. Positions are window pixels (the top-left of the spark's picture),
// velocities pixels per update, life counted in updates.
class Particle {
public:
    // Degrees to radians with pi taken as 3.14159, so sparks fly exactly as they always have.
    static constexpr double DegreesToRadians = 0.017453277777777776;
    static constexpr double OpaqueAlpha = 255.0;

    // Starts at (x, y) moving `speed` pixels per update in direction `angle` (degrees), with
    // colour (red, green, blue) 0-255, opacity `alpha` 0-255 and `life` updates to live.
    Particle(float x, float y, float angle, float speed, int red, int green, int blue, int alpha, int life);

    // One update: a life used up and the opacity following the life left; a spark still alive
    // moves. Returns false once it has died (life below 0); it has not moved then.
    bool Update();

    // Opacity of a spark with `life` of `initialLife` updates left: trunc(life / initial x 255).
    static int AlphaFor(int life, int initialLife);

    float x;
    float y;
    float vx;
    float vy;
    float angle;  // degrees
    float speed;  // pixels per update at the start
    int red;
    int green;
    int blue;
    int alpha;
    int life;
    int initialLife;
};

}  // namespace Vantro
