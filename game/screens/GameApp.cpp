#include "game/screens/GameApp.h"

namespace Vantro {

GameApp::GameApp()
{
    productName = "Vantro";
    productVersion = "1.0";
    title = "Vantro";
    registryKey = "ZestAppFramework\\Vantro";
    muteOnLostFocus = false;
    autoEnable3D = true;
    width = 800;
    height = 600;
}

GameApp::~GameApp() = default;

}  // namespace Vantro
