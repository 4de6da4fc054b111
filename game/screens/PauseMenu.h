#pragma once

#include "framework/widgets/Widget.h"

namespace Vantro {

class GameApp;

// Placeholder until the screen is built.
class PauseMenu : public Zest::Widget {
public:
    explicit PauseMenu(GameApp& app);

private:
    GameApp& app;
};

}  // namespace Vantro
