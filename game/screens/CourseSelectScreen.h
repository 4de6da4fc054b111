#pragma once

#include "framework/widgets/Widget.h"

namespace Vantro {

class GameApp;

// Placeholder until the screen is built.
class CourseSelectScreen : public Zest::Widget {
public:
    explicit CourseSelectScreen(GameApp& app);

private:
    GameApp& app;
};

}  // namespace Vantro
