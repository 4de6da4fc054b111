#pragma once

#include "game/match/RacePictures.h"

#include <functional>
#include <memory>
#include <string>

namespace Zest {
class MemoryImage;
}

namespace Vantro {

// The race's pictures through the application's image loading: card faces get the shared card
// mask, then every picture is turned into a palette.
class CardPictureLoader : public RacePictures {
public:
    // The application's image loading: a picture by name without extension, or null when missing.
    using LoadImage = std::function<std::unique_ptr<Zest::MemoryImage>(const std::string& name)>;

    // `mask` is the loaded "media/cards/_Card" picture; may be null (no masking).
    CardPictureLoader(LoadImage load, std::shared_ptr<Zest::MemoryImage> mask);

    // Set once the application's image loading and the card mask are there (the loading thread).
    void SetLoadImage(LoadImage value) { load = std::move(value); }
    void SetMask(std::shared_ptr<Zest::MemoryImage> value) { mask = std::move(value); }

    std::shared_ptr<Zest::Image> LoadCardPicture(const std::string& name) override;
    std::shared_ptr<Zest::Image> LoadPilePicture(const std::string& name) override;

private:
    LoadImage load;
    std::shared_ptr<Zest::MemoryImage> mask;
};

}  // namespace Vantro
