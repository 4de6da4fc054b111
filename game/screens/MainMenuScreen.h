#pragma once

#include "framework/widgets/Widget.h"

namespace Vantro {

class GameApp;

// Placeholder until the screen is built.
class MainMenuScreen : public Zest::Widget {
public:
    explicit MainMenuScreen(GameApp& app);

private:
    GameApp& app;
};

}  // namespace Vantro
