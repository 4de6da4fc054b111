#pragma once

namespace Vantro {

// Left edge (pixels) of a text `textWidth` pixels wide centred on `centreX`.
constexpr int CentredText(int centreX, int textWidth)
{
    return centreX - textWidth / 2;
}

}  // namespace Vantro
