/*
 * Runs one cross-fade between screens as a widget. The constructor copies the frame now shown.
 * Start hands the widget to the application and the widget manager. Update lowers the snapshot's
 * alpha on each advancing update, and Finish tells the listener, announces the screen ready, then
 * removes and deletes the widget. Draw paints the snapshot, tinted by that alpha, over whatever
 * screen now lies below it. IsRunning scans the widget manager's list, so screens can refuse a
 * second change while one fades.
 */
#include "game/screens/ScreenTransition.h"

#include "framework/app/ZestAppBase.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/DDInterface.h"
#include "framework/graphics/Graphics.h"
#include "framework/widgets/WidgetManager.h"
#include "game/screens/TransitionListener.h"

#include <mutex>

namespace Vantro {

namespace {

// A copy of the frame the display shows now; null when there is no display yet (headless).
std::unique_ptr<Zest::MemoryImage> CopyScreen(Zest::ZestAppBase& app)
{
    // With no display there is no frame to copy: Draw then paints nothing, and the fade only times
    // the change.
    if (!app.display)
        return nullptr;
    // The cursor thread draws on the same picture.
    std::lock_guard lock(app.GetDisplayLock());
    const Zest::DDImage* screen = app.display->GetScreenImage();
    if (!screen || !screen->HasPixels())
        return nullptr;
    return std::make_unique<Zest::MemoryImage>(*screen);
}

}  // namespace

ScreenTransition::ScreenTransition(Zest::ZestAppBase& app_, TransitionListener& listener_, int kind_)
    : kind(kind_), app(app_), listener(listener_)
{
    // Covers the whole window from its top-left corner, so the snapshot lines up with the frame it
    // was copied from.
    Resize(0, 0, app.width, app.height);
    mouseVisible = false;
    hasTransparencies = true;  // the new screen shows through
    snapshot = CopyScreen(app);
    // The id is still 0 here, because Start sets it only after construction.
    listener.TransitionStarted(0);
}

ScreenTransition::~ScreenTransition() = default;

ScreenTransition* ScreenTransition::Start(Zest::ZestAppBase& app, TransitionListener& listener, int id)
{
    auto* transition = new ScreenTransition(app, listener, CrossFade);
    transition->id = id;
    transition->additive = false;
    app.AdoptWidget(transition);
    if (app.widgetManager) {
        app.widgetManager->AddWidget(transition);
    } else {
        // Nothing would ever update it: end the change at once.
        transition->Finish();
    }
    return transition;
}

bool ScreenTransition::IsRunning(const Zest::ZestAppBase& app)
{
    if (!app.widgetManager)
        return false;
    for (const Zest::Widget* widget : app.widgetManager->GetWidgets()) {
        const auto* transition = dynamic_cast<const ScreenTransition*>(widget);
        if (transition && transition->active)
            return true;
    }
    return false;
}

bool ScreenTransition::Advances(bool appActive, int updateCount, bool active)
{
    // Example: with the application active, update counts 10, 20, 30… give no step. Alpha
    // therefore drops by 2.5 on 9 of every 10 updates, and 255 reaches 10 after 98 steps.
    return appActive && updateCount % PauseEvery != 0 && active;
}

void ScreenTransition::Update()
{
    Widget::Update();
    // Raised again on every update, so the snapshot stays above any screen brought to the front
    // after the fade began.
    if (widgetManager)
        widgetManager->BringToFront(this);
    MarkDirty();
    if (!Advances(app.active && !app.minimized, updateCount, active))
        return;
    alpha -= AlphaStep;
    if (alpha <= EndAlpha)
        Finish();
}

void ScreenTransition::Finish()
{
    // Cleared before the listener is told, so IsRunning already reports no fade while
    // TransitionFinished runs.
    active = false;
    listener.TransitionFinished(id);
    app.AnnounceScreenReady();
    snapshot.reset();
    if (widgetManager)
        widgetManager->RemoveWidget(this);
    app.SafeDeleteWidget(this);
}

void ScreenTransition::Draw(Zest::Graphics* g)
{
    if (!snapshot)
        return;
    // The alpha becomes the opacity of the tint, because colorizing is switched on for the
    // snapshot.
    g->SetColor(Zest::Color(255, 255, 255, static_cast<int>(alpha)));
    g->SetFastStretch(true);
    g->SetColorizeImages(true);
    if (additive)
        g->SetDrawMode(1);
    g->DrawImage(snapshot.get(), 0, 0);
    g->SetColorizeImages(false);
    // Mode and colorizing go back to normal so that widgets drawn later are not tinted or added.
    g->SetDrawMode(0);
}

}  // namespace Vantro
