#include "game/match/SidePile.h"

#include "game/match/RacePictures.h"
#include "game/match/Rules.h"

namespace Vantro {

SidePile::SidePile(RacePictures* pictures_, int x_, int y_, int width_, int height_)
    : x(x_), y(y_), width(width_), height(height_), pictures(pictures_)
{
}

bool SidePile::HitTest(int px, int py) const
{
    return active && InClosedRect(px, py, x, y, width, height);
}

void SidePile::SetActive(bool value)
{
    // The computer re-decides many times a second; the picture only changes with the flag.
    if (pictureLoaded && value == active) return;
    active = value;
    picture.reset();
    if (pictures) picture = pictures->LoadPilePicture(value ? "media/cards/Flip" : "media/cards/Back");
    pictureLoaded = true;
}

}  // namespace Vantro
