/*
 * Runs the 3, 2, 1, GO countdown as a widget over the whole window. Update counts updates per
 * stage, moves to the next stage every StageUpdates, starts each stage's sound, and on reaching
 * FinishedStage takes the widget out of its manager, hands it to deferred deletion and resumes the
 * race. Draw copies the current cell of the strip into the work picture and stretches it to the
 * rectangle FrameFor computes, tinted to the frame's alpha. Draw shows nothing until
 * AddedToManager has created the work picture.
 */
#include "game/screens/CountdownWidget.h"

#include "framework/app/ZestAppBase.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/widgets/WidgetManager.h"
#include "game/match/SoundIds.h"
#include "game/screens/PlayEffect.h"
#include "game/screens/ScreenContext.h"

#include <cmath>

namespace Vantro {

// Worked example: stage 1, elapsed 100 gives t = 0.5, a 320 x 320 size, source (320, 0, 320, 320),
// workX 100, alpha 127 and dest (240, 140, 320, 320); for GO the source starts at x 960 and workX
// is 0.
CountdownWidget::Frame CountdownWidget::FrameFor(int stage, int elapsed)
{
    const int cellWidth = stage == GoStage ? GoWidth : CellSize;
    const float t = static_cast<float>(elapsed) / static_cast<float>(StageUpdates);
    const float width = 2.0f * t * static_cast<float>(cellWidth);
    const float height = 2.0f * t * static_cast<float>(CellSize);
    Frame frame;
    frame.source = Zest::Rect(stage * CellSize, 0, cellWidth, CellSize);
    // Centres the cell in the 520-wide work picture: (520 - 320) / 2 = 100 for a digit, 0 for GO.
    frame.workX = static_cast<int>(GoWidth / 2.0f - static_cast<float>(cellWidth) * 0.5f);
    // Elapsed never reaches StageUpdates here because Update resets it, so the last frame of a
    // stage (199) still has alpha 1.
    frame.alpha = static_cast<int>(255.0f - 255.0f * t);
    // The left and top edges are truncated while the size is rounded, so the picture stays centred
    // on (CentreX, CentreY) to within a pixel.
    frame.dest = Zest::Rect(static_cast<int>(CentreX - width / 2.0f), static_cast<int>(CentreY - height / 2.0f),
                            static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height)));
    return frame;
}

CountdownWidget::CountdownWidget(ScreenContext& context_) : context(context_)
{
    hasTransparencies = true;  // the race shows round the numbers
}

CountdownWidget::~CountdownWidget() = default;

CountdownWidget* CountdownWidget::Open(ScreenContext& context)
{
    auto* countdown = new CountdownWidget(context);
    Zest::ZestAppBase& framework = context.Framework();
    countdown->Resize(0, 0, framework.width, framework.height);
    framework.AdoptWidget(countdown);
    // Without a widget manager the countdown is only adopted by the application and is never added
    // or brought to the front.
    if (framework.widgetManager) {
        framework.widgetManager->AddWidget(countdown);
        framework.widgetManager->BringToFront(countdown);
    }
    return countdown;
}

void CountdownWidget::AddedToManager(Zest::WidgetManager* manager)
{
    Widget::AddedToManager(manager);
    // Both pictures are made only once, so adding the widget again keeps what was already loaded.
    if (!strip)
        strip = context.GetImage("media/game/321go.png");
    if (!work) {
        work = std::make_unique<Zest::MemoryImage>();
        // Sized for GO, the widest cell, so every stage fits.
        work->CreateBlank(GoWidth, CellSize);
    }
}

void CountdownWidget::Update()
{
    Widget::Update();
    const Zest::ZestAppBase& framework = context.Framework();
    // Once the last stage is reached, later updates do nothing, even before the deferred deletion
    // happens.
    if (!framework.active || framework.minimized || stage >= FinishedStage)
        return;
    // Pre-increment: the stage changes on its 200th update. Because soundPending starts true, the
    // very first update plays the sound for stage 0.
    if (++elapsed >= StageUpdates) {
        ++stage;
        elapsed = 0;
        soundPending = true;
    }
    // Stepping into FinishedStage plays no sound.
    if (soundPending && stage < FinishedStage)
        PlayStageSound();
    MarkDirty();
    if (stage >= FinishedStage)
        Finish();
}

void CountdownWidget::PlayStageSound()
{
    // Stages 0 to 2 play the countdown sound and stage 3 plays the GO sound.
    PlayEffect(context.Framework(), stage < GoStage ? SoundCountdown : SoundGo);
    soundPending = false;
}

void CountdownWidget::Finish()
{
    // The manager is read before removal so that the rollover refresh below runs only if the
    // widget had been added to one.
    Zest::WidgetManager* manager = widgetManager;
    if (manager)
        manager->RemoveWidget(this);
    context.Framework().SafeDeleteWidget(this);
    context.ResumeRace();
    if (manager)
        context.RefreshRaceRollovers();
    // The race takes cards from here on: as ready for the player as a finished change of screen.
    context.Framework().AnnounceScreenReady();
}

void CountdownWidget::Draw(Zest::Graphics* g)
{
    // Nothing is drawn before AddedToManager or after the last stage.
    if (!work || stage >= FinishedStage)
        return;
    const Frame frame = FrameFor(stage, elapsed);
    Zest::Graphics compose(work.get());
    // The whole work picture is cleared, so no pixels from the wider GO cell or an earlier digit
    // are left behind.
    compose.ClearRect(0, 0, GoWidth, CellSize);
    if (strip)
        compose.DrawImage(strip.get(), frame.workX, 0, frame.source);
    // Colorizing with white at the frame's alpha fades the picture without changing its colours.
    g->SetColor(Zest::Color(255, 255, 255, frame.alpha));
    g->SetColorizeImages(true);
    g->SetFastStretch(false);
    // Only the cell is stretched, so a digit keeps its shape; the transparent work picture round
    // it keeps the filtered edge from picking up the neighbouring cell of the strip.
    const Zest::Rect dest(frame.dest.x - x, frame.dest.y - y, frame.dest.width, frame.dest.height);
    g->DrawImage(work.get(), dest, Zest::Rect(frame.workX, 0, frame.source.width, CellSize));
    // Colorizing is switched back off so that later drawing with this Graphics is not tinted.
    g->SetColorizeImages(false);
}

}  // namespace Vantro
