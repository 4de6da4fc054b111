#include "game/screens/PausedOverlay.h"

#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "game/screens/ScreenContext.h"

namespace Vantro {

PausedOverlay::PausedOverlay(ScreenContext& context_) : context(context_)
{
    hasTransparencies = true;  // the race shows through the shade
}

void PausedOverlay::Draw(Zest::Graphics* g)
{
    g->SetColor(Zest::Color(0, 0, 0, ShadeAlpha));
    g->FillRect(0, 0, width, height);
    Zest::DDImage* picture = context.PausedPicture();
    if (!picture)
        return;
    // g is translated to the overlay's corner; the picture is centred on the window.
    g->DrawImage(picture, CentredOrigin(CentreX, picture->GetWidth()) - x,
                 CentredOrigin(CentreY, picture->GetHeight()) - y);
}

}  // namespace Vantro
