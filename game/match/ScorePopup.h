#pragma once

namespace Vantro {

// A chain bonus text ("+3") that rises and fades over a centre pile for 128 updates.
class ScorePopup {
public:
    ScorePopup(float x_, float y_, int value_) : x(x_), y(y_), value(value_) {}
    virtual ~ScorePopup() = default;

    // Rises by `rise` pixels and fades by `fade` alpha, never below 0.
    virtual void Update()
    {
        y -= rise;
        if (alpha > 0.0f) alpha -= fade;
        if (alpha < 0.0f) alpha = 0.0f;
    }

    // Off the top of the window or faded out.
    bool Finished() const { return y < 0.0f || alpha == 0.0f; }

    float x;
    float y;
    float rise = 0.5f;
    float alpha = 255.0f;
    float fade = 2.0f;
    int value;
};

}  // namespace Vantro
