#pragma once

#include "framework/widgets/Widget.h"

namespace Vantro {

class GameApp;

// Placeholder until the screen is built.
class LogoScreen : public Zest::Widget {
public:
    explicit LogoScreen(GameApp& app);

private:
    GameApp& app;
};

}  // namespace Vantro
