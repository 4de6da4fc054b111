#include "game/screens/LogoScreen.h"

namespace Vantro {

LogoScreen::LogoScreen(GameApp& app) : app(app)
{
    (void)this->app;
}

}  // namespace Vantro
