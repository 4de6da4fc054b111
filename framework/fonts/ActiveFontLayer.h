#pragma once

#include "framework/fonts/FontLayer.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/types/Rect.h"

#include <array>
#include <memory>

namespace Zest {

// A layer chosen for a font's current point size, scale and tags, with the glyph image to draw
// from: the layer's own image at the native size, else a scaled copy that this object owns.
class ActiveFontLayer {
public:
    ActiveFontLayer() = default;
    ActiveFontLayer(const ActiveFontLayer& other)
        : baseLayer(other.baseLayer), image(other.image), scaledRects(other.scaledRects)
    {
        if (other.ownedImage) {
            ownedImage = std::make_unique<MemoryImage>(*other.ownedImage);
            image = ownedImage.get();
        }
    }
    ActiveFontLayer& operator=(const ActiveFontLayer&) = delete;
    virtual ~ActiveFontLayer() = default;

    bool OwnsImage() const { return ownedImage != nullptr; }

    const FontLayer* baseLayer = nullptr;  // not owned; lives in the shared FontData
    MemoryImage* image = nullptr;          // drawn from; may be null (a layer without image)
    std::unique_ptr<MemoryImage> ownedImage;
    std::array<Rect, 256> scaledRects{};   // glyph rectangle of each character in image
};

}  // namespace Zest
