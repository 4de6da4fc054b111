/*
 * Tests how card pictures get their alpha from a mask. ApplyCardMask writes the mask's blue byte
 * into each card pixel's alpha. CardPictureLoader loads faces by name through a supplied function,
 * masks a face only when its size matches the mask, and shares one loaded face among every card
 * showing it. SidePile's SetActive is checked for when it loads the card back or the flip picture,
 * and the asked list fixes the exact order of all loads.
 */
#include "framework/graphics/MemoryImage.h"
#include "game/match/Card.h"
#include "game/match/CardMask.h"
#include "game/match/CardPictureLoader.h"
#include "game/match/SidePile.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace Vantro {
namespace {

// Builds a width by height image filled with one pixel value; SetPixels is handed a temporary
// buffer.
std::unique_ptr<Zest::MemoryImage> Picture(int width, int height, std::uint32_t pixel)
{
    auto image = std::make_unique<Zest::MemoryImage>();
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height), pixel);
    image->SetPixels(pixels.data(), width, height);
    return image;
}

TEST(CardMaskTest, MaskOfTheCardsSizeGivesItsBlueByteAsAlpha)
{
    std::uint32_t card[] = {0xFF112233, 0x80445566, 0x00778899, 0xFFAABBCC};
    // Only the mask's blue byte counts: 0x123456C8 gives alpha 0xC8 and 0x00000080 gives alpha
    // 0x80.
    const std::uint32_t mask[] = {0xFF000000, 0xFFFFFFFF, 0x123456C8, 0x00000080};
    ASSERT_TRUE(ApplyCardMask(card, 2, 2, mask, 2, 2));
    EXPECT_EQ(card[0], 0x00112233u);
    EXPECT_EQ(card[1], 0xFF445566u);
    EXPECT_EQ(card[2], 0xC8778899u);
    EXPECT_EQ(card[3], 0x80AABBCCu);

    std::uint32_t kept[] = {0x80112233, 0x80445566};
    // A mask of another size (1 x 2 against a 2 x 1 card) or no mask is refused, and the card
    // pixels stay as they were.
    EXPECT_FALSE(ApplyCardMask(kept, 2, 1, mask, 1, 2));
    EXPECT_FALSE(ApplyCardMask(kept, 2, 1, nullptr, 2, 1));
    EXPECT_EQ(kept[0], 0x80112233u);
}

TEST(CardMaskTest, LoaderMasksCardFacesByNameAndLeavesMissingPicturesEmpty)
{
    std::vector<std::string> asked;
    auto load = [&](const std::string& name) -> std::unique_ptr<Zest::MemoryImage> {
        asked.push_back(name);
        if (name == "media/cards/Card110") return Picture(2, 2, 0xFF102030);
        if (name == "media/cards/Card05") return Picture(3, 2, 0xFF102030);  // not the mask's size
        if (name == "media/cards/Flip") return Picture(2, 2, 0xFF000000);
        return nullptr;
    };
    // The given mask is 2 x 2 with a blue byte of 0x40, so a matching 2 x 2 face takes alpha 0x40.
    CardPictureLoader loader(load, std::shared_ptr<Zest::MemoryImage>(Picture(2, 2, 0xFFFFFF40)));
    // As asked shows, the name joins the last two arguments with the second padded to two digits:
    // (1, 10) asks Card110 and (0, 5) asks Card05.
    Card masked(&loader, 0, 0, 61, 74, 1, 10);
    Card unmasked(&loader, 0, 0, 61, 74, 0, 5);
    // The loader returns null for Card313, so this card ends with no picture.
    Card missing(&loader, 0, 0, 61, 74, 3, 13);
    // The same two values at another position load nothing new; Card110 appears once in asked.
    Card again(&loader, 332, 260, 61, 74, 1, 10);
    EXPECT_EQ(again.picture, masked.picture) << "one face shared by every card showing it";
    auto* face = dynamic_cast<Zest::MemoryImage*>(masked.picture.get());
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->PixelAt(1, 1), 0x40102030u);
    EXPECT_TRUE(face->HasAlpha());
    // The masked face reports both alpha and a palette; the unmasked 3 x 2 face is only checked
    // for alpha.
    EXPECT_TRUE(face->IsPalettized());
    auto* plain = dynamic_cast<Zest::MemoryImage*>(unmasked.picture.get());
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->PixelAt(2, 1), 0xFF102030u);
    EXPECT_TRUE(plain->HasAlpha());
    EXPECT_EQ(missing.picture, nullptr);

    SidePile pile(&loader, 271, 260, 61, 74);
    pile.SetActive(false);  // the flag stays, but the first call still loads the card back
    pile.SetActive(false);  // the second does not
    EXPECT_EQ(pile.picture, nullptr);
    // Activating loads Flip; the next deactivation asks for Back again, which this loader returns
    // as null.
    pile.SetActive(true);
    EXPECT_NE(pile.picture, nullptr);
    pile.SetActive(false);
    EXPECT_EQ(pile.picture, nullptr) << "no card back to load here";
    EXPECT_EQ(asked, (std::vector<std::string>{"media/cards/Card110", "media/cards/Card05", "media/cards/Card313",
                                               "media/cards/Back", "media/cards/Flip", "media/cards/Back"}));
}

TEST(CardMaskTest, WithoutAGivenMaskTheCardMaskIsLoadedOnceWithTheFirstFace)
{
    int maskLoads = 0;
    auto load = [&](const std::string& name) -> std::unique_ptr<Zest::MemoryImage> {
        // The comma expression counts the mask load and then returns the mask picture.
        if (name == "media/cards/_Card") return ++maskLoads, Picture(2, 2, 0x000000A0);
        return Picture(2, 2, 0xFF102030);
    };
    CardPictureLoader loader(load, nullptr);
    Card first(&loader, 0, 0, 61, 74, 0, 1);
    Card second(&loader, 0, 0, 61, 74, 0, 2);
    // Two faces but one mask load: the mask loaded with the first face is kept.
    EXPECT_EQ(maskLoads, 1);
    // The face pixel 0xFF102030 takes the mask's blue byte 0xA0 as its alpha.
    EXPECT_EQ(dynamic_cast<Zest::MemoryImage&>(*second.picture).PixelAt(0, 0), 0xA0102030u);
}

}  // namespace
}  // namespace Vantro
