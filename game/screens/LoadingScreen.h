#pragma once

#include "framework/widgets/Widget.h"

namespace Vantro {

class GameApp;

// Placeholder until the screen is built.
class LoadingScreen : public Zest::Widget {
public:
    explicit LoadingScreen(GameApp& app);

private:
    GameApp& app;
};

}  // namespace Vantro
