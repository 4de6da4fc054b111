#include "game/screens/MainMenuScreen.h"

namespace Vantro {

MainMenuScreen::MainMenuScreen(GameApp& app) : app(app)
{
    (void)this->app;
}

}  // namespace Vantro
