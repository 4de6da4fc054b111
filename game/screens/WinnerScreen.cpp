/*
 * Runs the winner screen. Each visible update counts itself with the context, lets the fireworks
 * fire and plays any sound they return, then drives the car and wraps its angle. Draw layers the
 * background, the close button, the car, the sparks with their trails and the focus ring. Mouse
 * clicks and keys both end in PressClose, which raises Close through the context only when no
 * screen change is running and the move leads somewhere.
 */
#include "game/screens/WinnerScreen.h"

#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "game/data/DemoSync.h"
#include "game/screens/DialogInput.h"
#include "game/screens/FocusKeys.h"
#include "game/screens/PlayEffect.h"
#include "game/screens/ScreenContext.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace Vantro {

namespace {

constexpr float FullTurn = 360.0f;
// The car keeps to the player's lane of the race track.
constexpr float LaneX = 354.0f;
constexpr float LaneY = 254.0f;

// The seed is what sync.SyncLong returns for the current calendar time in seconds, not the clock
// value itself.
std::uint32_t CalendarSeed(DemoSync& sync)
{
    return static_cast<std::uint32_t>(sync.SyncLong(static_cast<std::int64_t>(std::time(nullptr))));
}

}  // namespace

WinnerScreen::WinnerScreen(ScreenContext& context_, DemoSync& sync)
    : closeButton(context_.Framework(), 5, 8, "media/UI/x.png", "media/UI/xrollover.png"),
      car(LaneX, LaneY, Side::Player),
      fireworks(CalendarSeed(sync)),
      context(context_),
      background(context_.GetImage("media/backgrounds/Winner.jpg")),
      spark(context_.GetImage("media/game/part.png"))
{
    closeButton.Reload();
    // Close is the only focus stop, so Tab can only ring that button.
    keyFocus.SetStops({FocusStop(CloseId, closeButton)});
    car.speed = CarSpeed;
    car.decay = 0.0f;
}

WinnerScreen::~WinnerScreen() = default;

float WinnerScreen::WrapDegrees(float angle)
{
    const float wrapped = std::fmod(angle, FullTurn);
    // fmod keeps the sign of its input. For example, -30 stays -30 and becomes 330, while 725
    // becomes 5.
    return wrapped < 0.0f ? wrapped + FullTurn : wrapped;
}

int WinnerScreen::SparkPixel(float position)
{
    // lround rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    return static_cast<int>(std::lround(position));
}

void WinnerScreen::Update()
{
    Widget::Update();
    if (!visible) return;
    context.CountScreenUpdate();
    Zest::ZestAppBase& framework = context.Framework();
    // A nonzero result is the sound of a burst on this update; zero means no burst.
    if (const int sound = fireworks.Update(framework.updateCount)) PlayEffect(framework, sound);
    car.Update(nullptr, nullptr, nullptr);
    car.angle = WrapDegrees(car.angle);
    MarkDirty();
}

void WinnerScreen::Draw(Zest::Graphics* g)
{
    if (!visible) return;
    if (background) g->DrawImage(background.get(), 0, 0);
    closeButton.Draw(*g);
    // The car is drawn only when the context supplies the cars picture.
    if (Zest::DDImage* cars = context.CarsPicture()) g->DrawImageNinePatch(cars, car.destination, car.source);
    DrawSparks(g);
    keyFocus.Draw(*g);
}

WinnerScreen::SparkPoint WinnerScreen::TrailPoint(const Particle& spark, int copy)
{
    // Example: a spark with initialLife 40 and life 35 is 5 updates old. Copy 2 would lie 6
    // updates back but is clamped to 5, so it sits at x - 5*vx. The max(0) keeps a life above
    // initialLife from giving a negative age.
    const int age = std::max(0, spark.initialLife - spark.life);
    const float back = static_cast<float>(std::min(copy * TrailSpacing, age));
    return {spark.x - spark.vx * back, spark.y - spark.vy * back};
}

int WinnerScreen::TrailAlpha(int alpha, int copy)
{
    // Example: a spark of alpha 200 gives copies of 100, 50 and 25 for copies 1 to 3.
    return alpha >> copy;
}

void WinnerScreen::DrawSparks(Zest::Graphics* g)
{
    if (!spark) return;
    // The drawing mode is saved and restored, so additive drawing does not reach whatever is drawn
    // next.
    const int savedMode = g->GetDrawMode();
    g->SetFastStretch(true);
    g->SetColorizeImages(true);
    g->SetDrawMode(Zest::DRAW_MODE_ADDITIVE);
    for (const Particle& particle : fireworks.Sparks().Particles()) {
        // Copies are drawn farthest first, so the nearer, brighter copies and then the spark
        // itself land on top.
        for (int copy = TrailCopies; copy >= 1; --copy) {
            const SparkPoint at = TrailPoint(particle, copy);
            DrawSpark(g, particle, at.x, at.y, TrailAlpha(particle.alpha, copy));
        }
        DrawSpark(g, particle, particle.x, particle.y, particle.alpha);
    }
    g->SetDrawMode(savedMode);
    g->SetColorizeImages(false);
}

void WinnerScreen::DrawSpark(Zest::Graphics* g, const Particle& particle, float x, float y, int alpha)
{
    // A copy whose alpha has shifted down to 0, such as alpha 1 at copy 1, is not drawn at all.
    if (alpha <= 0) return;
    g->SetColor(Zest::Color(particle.red, particle.green, particle.blue, alpha));
    g->DrawImage(spark.get(), SparkPixel(x), SparkPixel(y));
}

void WinnerScreen::MouseMove(int x_, int y_)
{
    closeButton.MouseMove(x_, y_);
    MarkDirty();
}

void WinnerScreen::MouseDown(int x_, int y_, int clickCount)
{
    if (!DialogInput::IsClick(clickCount)) return;
    // Any click hides the keyboard ring until a key brings it back.
    keyFocus.Hide();
    MarkDirty();
    // Clicks during a screen change are ignored, so a second fade cannot start over the running
    // one.
    if (!context.ScreenChanging() && closeButton.HitTest(x_, y_, true)) PressClose();
}

void WinnerScreen::KeyDown(int key)
{
    ApplyFocusKey(*this, keyFocus, key, [this](int) { PressClose(); }, [this] { PressClose(); });
}

void WinnerScreen::GotFocus()
{
    Widget::GotFocus();
    keyFocus.Hide();
    MarkDirty();
}

void WinnerScreen::PressClose()
{
    if (context.ScreenChanging()) return;
    closeButton.Click();
    // The button's click happens even when Close leads nowhere; only then does the screen stop.
    if (!context.Leads(Screen::Winner, ScreenEvent::Close)) return;
    // Hover is cleared and the picture reloaded, so the button does not come back in its rollover
    // look.
    closeButton.hover = false;
    closeButton.Reload();
    MarkDirty();
    context.Raise(Screen::Winner, ScreenEvent::Close, this);
}

}  // namespace Vantro
