#pragma once

#include <memory>
#include <string>

namespace Zest {
class Image;
}

namespace Vantro {

// Pictures of the race, loaded through the application's image loading. Names have no
// extension. Either may return null (a missing file); the pointer may be shared between cards.
class RacePictures {
public:
    virtual ~RacePictures() = default;
    // A card face, with the card mask applied and converted to a palette.
    virtual std::shared_ptr<Zest::Image> LoadCardPicture(const std::string& name) = 0;
    // A side pile's picture ("media/cards/Flip" or "media/cards/Back"), converted to a palette.
    virtual std::shared_ptr<Zest::Image> LoadPilePicture(const std::string& name) = 0;
};

}  // namespace Vantro
