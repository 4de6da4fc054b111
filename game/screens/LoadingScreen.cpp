#include "game/screens/LoadingScreen.h"

namespace Vantro {

LoadingScreen::LoadingScreen(GameApp& app) : app(app)
{
    (void)this->app;
}

}  // namespace Vantro
