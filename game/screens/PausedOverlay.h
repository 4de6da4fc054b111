#pragma once

#include "framework/widgets/Widget.h"

namespace Vantro {

class GameApp;

// Placeholder until the screen is built.
class PausedOverlay : public Zest::Widget {
public:
    explicit PausedOverlay(GameApp& app);

private:
    GameApp& app;
};

}  // namespace Vantro
