#pragma once

namespace Vantro {

// Placeholder until the button is built.
class ImageButton {
public:
    ImageButton() = default;
};

}  // namespace Vantro
