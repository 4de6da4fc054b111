#pragma once

#include <memory>

namespace Zest {
class Image;
}

namespace Vantro {

class RacePictures;

// One of the two piles the player clicks to flip new centre cards when play is stuck. It holds
// no cards; it is clickable only while active.
class SidePile {
public:
    // `pictures` may be null (no pictures are loaded); it is not owned.
    SidePile(RacePictures* pictures, int x, int y, int width, int height);
    virtual ~SidePile() = default;

    // Active and (x, y) inside the pile, edges included.
    virtual bool HitTest(int px, int py) const;
    virtual int GetX() const { return x; }
    virtual int GetY() const { return y; }
    virtual int GetWidth() const { return width; }
    virtual int GetHeight() const { return height; }
    // Stores the flag and swaps in the flip picture (active) or the card back (inactive).
    virtual void SetActive(bool value);

    bool active = false;
    std::shared_ptr<Zest::Image> picture;  // null until the first SetActive, or when missing
    int x;
    int y;
    int width;
    int height;

private:
    RacePictures* pictures;
    bool pictureLoaded = false;
};

}  // namespace Vantro
