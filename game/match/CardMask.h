#pragma once

#include <cstdint>

namespace Vantro {

// Gives every pixel of a card picture (ARGB, rows top to bottom) the mask's blue byte as its
// alpha, keeping its colour, when the mask has exactly the card's size. Returns whether it did;
// a mask of another size, or none (null), leaves the card as loaded.
bool ApplyCardMask(std::uint32_t* card, int cardWidth, int cardHeight, const std::uint32_t* mask, int maskWidth,
                   int maskHeight);

}  // namespace Vantro
