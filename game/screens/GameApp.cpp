#include "game/screens/GameApp.h"

#include "framework/audio/AudiereMusicInterface.h"
#include "framework/audio/AudiereSoundManager.h"
#include "framework/audio/SoundInstance.h"
#include "framework/audio/SoundManager.h"
#include "framework/fonts/ImageFont.h"
#include "framework/graphics/DDImage.h"
#include "game/data/LevelData.h"
#include "game/data/ProfileStore.h"
#include "game/match/CardPictureLoader.h"
#include "game/match/GameBoard.h"
#include "game/match/Race.h"
#include "game/screens/CourseSelectScreen.h"
#include "game/screens/ImageButton.h"
#include "game/screens/LoadingScreen.h"
#include "game/screens/LogoScreen.h"
#include "game/screens/MainMenuScreen.h"
#include "game/screens/PauseMenu.h"
#include "game/screens/PausedOverlay.h"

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
    CreateRaceObjects();
}

GameApp::~GameApp() = default;

void GameApp::CreateRaceObjects()
{
    profileStore = std::make_unique<ProfileStore>("media/profiles.xml", &demoSync);
    levelData = std::make_unique<LevelData>("media/levels.xml", &demoSync);
    // Card faces load through the application's image loading; the card mask with the first one.
    cardPictures = std::make_unique<CardPictureLoader>(
        [this](const std::string& name) -> std::unique_ptr<Zest::MemoryImage> { return GetImage(name); }, nullptr);
    RaceServices services;
    services.sounds = this;
    services.pictures = cardPictures.get();
    services.sync = &demoSync;
    race = std::make_unique<Race>(std::move(services), profileStore.get(), levelData.get());
}

void GameApp::NewLap()
{
    race->NewLap();
}

void GameApp::FinishLap()
{
    race->FinishLap();
}

void GameApp::ShowCountdown()
{
    race->ShowCountdown();
}

void GameApp::ResumeRace()
{
    race->ResumeRace();
}

void GameApp::TickUpdateCounter()
{
    race->TickUpdateCounter();
}

PlayerProfile* GameApp::CurrentProfile() const
{
    return race->currentProfile;
}

void GameApp::SetCurrentProfile(PlayerProfile* profile)
{
    race->SetCurrentProfile(profile);
}

int& GameApp::UpdateCounter()
{
    return race->updateCounter;
}

// Effects play once and release themselves when they end.
void GameApp::PlaySound(int id)
{
    if (!soundManager || id <= 0) return;
    if (Zest::SoundInstance* instance = soundManager->GetSoundInstance(static_cast<unsigned>(id)))
        instance->Play(false, true);
}

void GameApp::Init()
{
    soundManager = std::make_unique<Zest::AudiereSoundManager>(SharedAudioDevice());
    ZestAppBase::Init();
}

std::unique_ptr<Zest::MusicInterface> GameApp::CreateMusicInterface(void* /*window*/)
{
    return std::make_unique<Zest::AudiereMusicInterface>(SharedAudioDevice());
}

}  // namespace Vantro
