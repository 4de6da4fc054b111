#include "game/screens/GameApp.h"

#include "framework/audio/AudiereMusicInterface.h"
#include "framework/audio/AudiereSoundManager.h"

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

void GameApp::Init()
{
    soundManager = std::make_unique<Zest::AudiereSoundManager>();
    ZestAppBase::Init();
}

std::unique_ptr<Zest::MusicInterface> GameApp::CreateMusicInterface(void* /*window*/)
{
    return std::make_unique<Zest::AudiereMusicInterface>();
}

}  // namespace Vantro
