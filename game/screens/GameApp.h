#pragma once

#include "framework/app/ZestAppBase.h"

namespace Vantro {

// The game's application object: the product settings of Vantro on top of the framework's
// application. It owns every screen and shared game object for the whole run.
class GameApp : public Zest::ZestAppBase {
public:
    GameApp();
    ~GameApp() override;

    // Installs the game's sound effects manager before the framework starts up.
    void Init() override;
    // The game's music always plays through our mixer, never through the framework's
    // alternative libraries.
    std::unique_ptr<Zest::MusicInterface> CreateMusicInterface(void* window) override;
};

}  // namespace Vantro
