/*
 * Loads race pictures by name through a replaceable loader function. Card faces are cached by
 * name, masked with the shared card mask when both have pixels, and turned into palette images.
 * Pile pictures are loaded anew on every call.
 */
#include "game/match/CardPictureLoader.h"

#include "framework/graphics/MemoryImage.h"
#include "game/match/CardMask.h"

namespace Vantro {

CardPictureLoader::CardPictureLoader(LoadImage load_, std::shared_ptr<Zest::MemoryImage> mask_)
    : load(std::move(load_)), mask(std::move(mask_))
{
}

std::shared_ptr<Zest::Image> CardPictureLoader::LoadCardPicture(const std::string& name)
{
    auto known = faces.find(name);
    if (known != faces.end()) return known->second;
    // The mask is looked for once, on the first face not yet cached; maskLooked stops a missing
    // mask being loaded again until SetLoadImage or SetMask resets it.
    if (!mask && !maskLooked && load) mask = std::shared_ptr<Zest::MemoryImage>(load("media/cards/_Card"));
    maskLooked = true;
    std::unique_ptr<Zest::MemoryImage> picture = load ? load(name) : nullptr;
    // A missing face is cached as null too, so it is not looked for again.
    if (!picture) return faces[name] = nullptr;
    if (mask && mask->HasPixels() && picture->HasPixels()) {
        if (ApplyCardMask(picture->GetPixels(), picture->GetWidth(), picture->GetHeight(), mask->GetPixels(),
                          mask->GetWidth(), mask->GetHeight()))
            picture->MarkPixelsChanged();
    }
    picture->ForceAlphaFlags(picture->HasTransparency(), true);
    picture->ConvertToPalette();
    return faces[name] = std::shared_ptr<Zest::Image>(std::move(picture));
}

std::shared_ptr<Zest::Image> CardPictureLoader::LoadPilePicture(const std::string& name)
{
    std::unique_ptr<Zest::MemoryImage> picture = load ? load(name) : nullptr;
    if (!picture) return nullptr;
    picture->ConvertToPalette();
    return std::shared_ptr<Zest::Image>(std::move(picture));
}

}  // namespace Vantro
