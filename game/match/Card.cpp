/*
 * Creates a card with its face picture, and provides the picture's file name and the hit test the
 * mouse uses.
 */
#include "game/match/Card.h"

#include "game/match/RacePictures.h"
#include "game/match/Rules.h"

#include <cstdio>

namespace Vantro {

Card::Card(RacePictures* pictures, float x_, float y_, int width_, int height_, int suit_, int rank_)
    : rank(rank_), suit(suit_), width(width_), height(height_), x(x_), y(y_)
{
    if (pictures) picture = pictures->LoadCardPicture(PictureName(suit, rank));
}

std::string Card::PictureName(int suit, int rank)
{
    char name[48];
    // Suit 2 rank 7 gives Card207 and suit 2 rank 12 gives Card212; suit 0 is never padded, so its
    // rank 7 gives Card07.
    const char* format = suit >= 1 && rank < 10 ? "media/cards/Card%i0%i" : "media/cards/Card%i%i";
    std::snprintf(name, sizeof name, format, suit, rank);
    return name;
}

bool Card::Contains(int px, int py) const
{
    return InClosedRect(px, py, static_cast<int>(x), static_cast<int>(y), width, height);
}

}  // namespace Vantro
