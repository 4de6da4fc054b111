#include "game/screens/PauseMenu.h"

namespace Vantro {

PauseMenu::PauseMenu(GameApp& app) : app(app)
{
    (void)this->app;
}

}  // namespace Vantro
