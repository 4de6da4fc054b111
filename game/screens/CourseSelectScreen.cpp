#include "game/screens/CourseSelectScreen.h"

namespace Vantro {

CourseSelectScreen::CourseSelectScreen(GameApp& app) : app(app)
{
    (void)this->app;
}

}  // namespace Vantro
