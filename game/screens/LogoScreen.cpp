#include "game/screens/LogoScreen.h"

#include "framework/audio/SoundInstance.h"
#include "framework/audio/SoundManager.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "game/match/SoundIds.h"
#include "game/screens/GameApp.h"
#include "game/screens/LoadingScreen.h"
#include "game/screens/MainMenuScreen.h"
#include "game/screens/ScreenTransition.h"

#include <algorithm>
#include <cmath>

namespace Vantro {

namespace {

// Screen centre (pixels) and the logo's slide rate (1 / SlideUpdates per update).
constexpr int CentreX = GameApp::ScreenWidth / 2;
constexpr int CentreY = GameApp::ScreenHeight / 2;
constexpr double SlidePerUpdate = 0.005;

}  // namespace

LogoScreen::LogoScreen(GameApp& app_) : app(app_), logo(app_.GetImage("media/game/TavixLogo.jpg"))
{
    const int w = logo ? logo->GetWidth() : 0;
    const int h = logo ? logo->GetHeight() : 0;
    startX = static_cast<float>(-w);
    targetX = static_cast<float>(CentreX - w / 2);
    logoY = static_cast<float>(CentreY - h / 2);
}

LogoScreen::~LogoScreen() = default;

int LogoScreen::LogoX(float start, float target, int counter)
{
    const int d = std::clamp(counter, 0, SlideUpdates);
    const double distance = std::abs(std::trunc(target - start));
    return static_cast<int>(distance * d * SlidePerUpdate + start);
}

void LogoScreen::Update()
{
    Widget::Update();
    MarkDirty();
    if (!app.active || !visible || app.updateCount <= StillUpdates) return;
    if (!soundStarted) {
        soundStarted = true;
        if (app.soundManager)
            if (Zest::SoundInstance* intro = app.soundManager->GetSoundInstance(SoundIntro))
                intro->Play(true, true);
    }
    if (counter == SlideUpdates && !done) LeaveForNextScreen();
    ++counter;
}

void LogoScreen::LeaveForNextScreen()
{
    MarkDirty();
    done = true;
    if (!app.loadingScreen->loadingFinished) {
        GameApp::ShowWidget(*app.loadingScreen);
        app.BringToFront(*app.loadingScreen);
        ScreenTransition::Start(app, *this, ToLoadingScreen);
    } else {
        GameApp::ShowWidget(*app.mainMenu);
        app.BringToFront(*app.mainMenu);
        ScreenTransition::Start(app, *this, ToMainMenu);
    }
}

void LogoScreen::Draw(Zest::Graphics* g)
{
    g->SetColor(Zest::Color(255, 255, 255));
    g->FillRect(0, 0, width, height);
    if (logo) g->DrawImage(logo.get(), LogoX(startX, targetX, counter), static_cast<int>(logoY));
}

void LogoScreen::TransitionFinished(int id)
{
    if (app.soundManager) app.soundManager->StopAllSounds();
    GameApp::HideWidget(*this);
    if (id == ToLoadingScreen) {
        app.SetFocus(*app.loadingScreen);
        app.RefreshRollovers(*app.loadingScreen);
        // Loading may have ended during this fade; the loading screen then moves on at once.
        app.loadingScreen->LeaveWhenReady();
    } else if (id == ToMainMenu) {
        app.mainMenu->ArriveAtStart();
    }
}

}  // namespace Vantro
