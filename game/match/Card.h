#pragma once

#include <memory>
#include <string>

namespace Zest {
class Image;
}

namespace Vantro {

class RacePictures;

// One card on the table. A card never moves between lists: playing it destroys it and creates
// a copy on the pile.
class Card {
public:
    // Loads the face picture through `pictures` (may be null: no picture, as in headless runs).
    Card(RacePictures* pictures, float x, float y, int width, int height, int suit, int rank);
    virtual ~Card() = default;

    // "media/cards/Card<suit><rank>", the rank padded to two digits for suits 1-3 only.
    static std::string PictureName(int suit, int rank);
    // Suit 0-3 and rank 1-13 of a card value 0-51.
    static int SuitOf(int value) { return value / 13; }
    static int RankOf(int value) { return value % 13 + 1; }
    // The card value 0-51 of suit 0-3 and rank 1-13.
    static int ValueOf(int suit, int rank) { return suit * 13 + rank - 1; }

    virtual void SetX(float value) { x = value; }
    virtual void SetY(float value) { y = value; }
    virtual void SetWidth(int value) { width = value; }
    virtual void SetHeight(int value) { height = value; }
    virtual void SetSuit(int value) { suit = value; }
    virtual void SetRank(int value) { rank = value; }
    virtual void StartDrag() { dragging = true; }
    virtual void StopDrag() { dragging = false; }
    virtual float GetX() const { return x; }
    virtual float GetY() const { return y; }
    virtual int GetWidth() const { return width; }
    virtual int GetHeight() const { return height; }
    virtual int GetSuit() const { return suit; }
    virtual int GetRank() const { return rank; }
    virtual bool IsDragging() const { return dragging; }

    // The logical rectangle, position truncated to ints, contains (px, py); edges included.
    bool Contains(int px, int py) const;

    int rank;
    int suit;
    int width;
    int height;
    float x;
    float y;
    bool dragging = false;
    std::shared_ptr<Zest::Image> picture;  // may be null
    bool faceDown = false;
    bool moving = false;
    int destinationX = 0;
    int destinationY = 0;
    float heading = 0.0f;  // radians
    float speed = 5.0f;    // pixels per update while moving
};

}  // namespace Vantro
