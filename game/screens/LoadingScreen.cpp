/*
 * Draws the loading background and the player's car sliding along a track at the bottom, in step
 * with the loading thread's progress. The car's cell comes from a cars picture held by the
 * context. Until that picture exists, only the background is drawn. LoadingFinished and LogoGone
 * each set their own flag and call LeaveWhenReady. That raises Loaded only once both flags are
 * set, and only once, guarded by leaving.
 */
#include "game/screens/LoadingScreen.h"

#include "framework/app/ZestAppBase.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "game/screens/ScreenContext.h"

#include <cmath>

namespace Vantro {

namespace {

constexpr float ProgressCarX = 73.0f;  // start of the track (the car's centre), pixels
constexpr float ProgressCarY = 540.0f;

}  // namespace

LoadingScreen::LoadingScreen(ScreenContext& context_)
    : progressCar(354.0f, 254.0f, Side::Player),
      context(context_),
      background(context_.GetImage("media/backgrounds/Loading.jpg"))
{
    progressCar.x = ProgressCarX;
    progressCar.y = ProgressCarY;
}

LoadingScreen::~LoadingScreen() = default;

Zest::Rect LoadingScreen::CarRect(double progress, float carX, float carY)
{
    const int half = CarCell / 2;
    // Progress 0 puts the cell's left edge at 73 - 24 = 49, progress 0.5 gives trunc(327 + 73 -
    // 24) = 376, and 1.0 gives 703.
    const int x = static_cast<int>(std::trunc(progress * CarTrackLength + carX - half));
    const int y = static_cast<int>(std::trunc(carY - half));
    return Zest::Rect(x, y, CarCell, CarCell);
}

void LoadingScreen::Update()
{
    Widget::Update();
    MarkDirty();
}

void LoadingScreen::Draw(Zest::Graphics* g)
{
    if (background) g->DrawImage(background.get(), 0, 0);
    // The picture appears once the loading thread has finished it; until then no car.
    Zest::Image* cars = context.LoadingCarsPicture();
    if (!cars) return;
    const Zest::Rect destination =
        CarRect(context.Framework().GetLoadingThreadProgress(), progressCar.x, progressCar.y);
    g->DrawImageNinePatch(cars, destination, Zest::Rect(0, 0, CarCell, CarCell));
}

void LoadingScreen::LoadingFinished()
{
    loadingFinished = true;
    LeaveWhenReady();
}

void LoadingScreen::LogoGone()
{
    logoGone = true;
    LeaveWhenReady();
}

void LoadingScreen::LeaveWhenReady()
{
    // Either signal may arrive first; only the later call gets past this test, and leaving stops
    // any repeat.
    if (!loadingFinished || leaving || !logoGone) return;
    leaving = true;
    MarkDirty();
    context.Raise(Screen::Loading, ScreenEvent::Loaded, this);
}

}  // namespace Vantro
