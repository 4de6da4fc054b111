/*
 * Copies each mask pixel's low byte into the same card pixel's alpha byte.
 */
#include "game/match/CardMask.h"

#include <cstddef>

namespace Vantro {

bool ApplyCardMask(std::uint32_t* card, int cardWidth, int cardHeight, const std::uint32_t* mask, int maskWidth,
                   int maskHeight)
{
    if (!card || !mask || cardWidth != maskWidth || cardHeight != maskHeight || cardWidth <= 0 || cardHeight <= 0)
        return false;
    const std::size_t count = static_cast<std::size_t>(cardWidth) * static_cast<std::size_t>(cardHeight);
    // A card pixel 0x80123456 with mask pixel 0x000000FF becomes 0xFF123456; the pixel count is
    // taken in size_t so a large picture cannot overflow int.
    for (std::size_t i = 0; i < count; ++i) card[i] = (card[i] & 0x00FFFFFFu) | ((mask[i] & 0xFFu) << 24);
    return true;
}

}  // namespace Vantro
