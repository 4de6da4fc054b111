#pragma once

#include "framework/app/ZestAppBase.h"

namespace Vantro {

// The game's application object: the product settings of Vantro on top of the framework's
// application. It owns every screen and shared game object for the whole run.
class GameApp : public Zest::ZestAppBase {
public:
    GameApp();
    ~GameApp() override;
};

}  // namespace Vantro
