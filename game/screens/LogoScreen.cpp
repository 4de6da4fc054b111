/*
 * Runs the opening logo: a white screen on which the logo slides from fully off the left edge to
 * the window's centre, then hands over to the next screen. The constructor derives the start,
 * target and vertical positions from the window and logo sizes. Update advances a counter only
 * after the framework has passed StillUpdates updates while active and visible. Draw asks LogoX
 * for the position at the current counter. When the counter reaches SlideUpdates,
 * LeaveForNextScreen raises Loaded or StillLoading, depending on whether loading has already
 * finished.
 */
#include "game/screens/LogoScreen.h"

#include "framework/app/ZestAppBase.h"
#include "framework/audio/SoundInstance.h"
#include "framework/audio/SoundManager.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "game/match/SoundIds.h"
#include "game/screens/ScreenContext.h"

#include <algorithm>
#include <cmath>

namespace Vantro {

namespace {

// The logo's slide rate (1 / SlideUpdates per update).
constexpr double SlidePerUpdate = 0.005;

}  // namespace

LogoScreen::LogoScreen(ScreenContext& context_)
    : context(context_), logo(context_.GetImage("media/game/TavixLogo.jpg"))
{
    // Centred on the window.
    const int centreX = context.Framework().width / 2;
    const int centreY = context.Framework().height / 2;
    const int w = logo ? logo->GetWidth() : 0;
    const int h = logo ? logo->GetHeight() : 0;
    startX = static_cast<float>(-w);
    targetX = static_cast<float>(centreX - w / 2);
    logoY = static_cast<float>(centreY - h / 2);
}

LogoScreen::~LogoScreen() = default;

int LogoScreen::LogoX(float start, float target, int counter)
{
    const int d = std::clamp(counter, 0, SlideUpdates);
    const double distance = std::abs(std::trunc(target - start));
    // For an 800-wide window and a 300-wide logo, start -300 and target 250 give a distance of
    // 550; counter 100 yields 550 * 100 * 0.005 - 300 = -25, and counter 200 yields 250.
    return static_cast<int>(distance * d * SlidePerUpdate + start);
}

void LogoScreen::Update()
{
    Widget::Update();
    MarkDirty();
    Zest::ZestAppBase& framework = context.Framework();
    if (!framework.active || !visible || framework.updateCount <= StillUpdates) return;
    if (!soundStarted) {
        soundStarted = true;
        if (framework.soundManager)
            if (Zest::SoundInstance* intro = framework.soundManager->GetSoundInstance(SoundIntro))
                intro->Play(true, true);
    }
    // The counter keeps growing after the slide, but LogoX clamps it, so the logo stays at the
    // target.
    if (counter == SlideUpdates && !done) LeaveForNextScreen();
    ++counter;
}

void LogoScreen::LeaveForNextScreen()
{
    MarkDirty();
    done = true;
    context.Raise(Screen::Logo, context.LoadingFinished() ? ScreenEvent::Loaded : ScreenEvent::StillLoading, this);
}

void LogoScreen::Draw(Zest::Graphics* g)
{
    g->SetColor(Zest::Color(255, 255, 255));
    g->FillRect(0, 0, width, height);
    if (logo) g->DrawImage(logo.get(), LogoX(startX, targetX, counter), static_cast<int>(logoY));
}

}  // namespace Vantro
