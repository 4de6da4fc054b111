#include "game/screens/PausedOverlay.h"

namespace Vantro {

PausedOverlay::PausedOverlay(GameApp& app) : app(app)
{
    (void)this->app;
}

}  // namespace Vantro
