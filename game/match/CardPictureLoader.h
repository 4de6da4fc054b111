#pragma once

#include "game/match/RacePictures.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Zest {
class MemoryImage;
}

namespace Vantro {

// The race's pictures through the application's image loading: card faces get the shared card
// mask, then every picture is turned into a palette. A card face is loaded once and shared by
// every card that shows it (cards are created at every play).
class CardPictureLoader : public RacePictures {
public:
    // The application's image loading: a picture by name without extension, or null when missing.
    using LoadImage = std::function<std::unique_ptr<Zest::MemoryImage>(const std::string& name)>;

    // `mask` is the loaded "media/cards/_Card" picture; when null, it is loaded with the first
    // card face (and faces stay unmasked if it is missing).
    CardPictureLoader(LoadImage load, std::shared_ptr<Zest::MemoryImage> mask);

    // Set once the application's image loading and the card mask are there (the loading thread).
    void SetLoadImage(LoadImage value)
    {
        load = std::move(value);
        maskLooked = false;
        faces.clear();
    }
    void SetMask(std::shared_ptr<Zest::MemoryImage> value)
    {
        mask = std::move(value);
        maskLooked = false;
        faces.clear();
    }

    std::shared_ptr<Zest::Image> LoadCardPicture(const std::string& name) override;
    std::shared_ptr<Zest::Image> LoadPilePicture(const std::string& name) override;

private:
    LoadImage load;
    std::shared_ptr<Zest::MemoryImage> mask;
    bool maskLooked = false;
    std::map<std::string, std::shared_ptr<Zest::Image>> faces;  // by name; missing ones too
};

}  // namespace Vantro
