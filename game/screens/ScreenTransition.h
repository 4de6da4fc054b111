#pragma once

#include "framework/widgets/Widget.h"

#include <memory>

namespace Zest {
class MemoryImage;
class ZestAppBase;
}  // namespace Zest

namespace Vantro {

class TransitionListener;

// The cross-fade of every change of screen: a snapshot of the last frame drawn over the whole
// window, fading out while the new screen shows through from below. It takes no mouse input.
//
//   the flow, leaving screen A for B:       show B, bring B to the front, Start(app, flow, row)
//   each update, the application active:   alpha -= 2.5 on 9 of every 10 updates (108 in all)
//   alpha <= 10:                            flow.TransitionFinished(row) (A hidden, B focused),
//                                           the change is announced as ready (ReadySignal), then
//                                           the transition removes itself and is deleted
//
// One screen change at a time: while a fade runs, a click or Return that would start another
// change must be ignored (else two fades crossing could hide both screens). Screens ask
// IsRunning before they act. The answer comes from the widget manager's list, where a fade is
// exactly while it runs, so no count has to be kept anywhere.
class ScreenTransition : public Zest::Widget {
public:
    static constexpr int CrossFade = 0;  // the only kind there is
    static constexpr double StartAlpha = 255.0;
    static constexpr double AlphaStep = 2.5;   // per advancing update
    static constexpr double EndAlpha = 10.0;   // finished at or below this
    static constexpr int PauseEvery = 10;      // no step on updates that are a multiple of this

    // Takes the snapshot and tells the listener TransitionStarted(0). Neither `app` nor
    // `listener` is owned; both must outlive the fade.
    ScreenTransition(Zest::ZestAppBase& app, TransitionListener& listener, int kind = CrossFade);
    ~ScreenTransition() override;

    // Creates a cross-fade with `id`, not additive, and adds it to the widget manager. The
    // returned transition is not the caller's: it deletes itself when the fade ends. Without a
    // widget manager nothing could run the fade, so the change ends at once.
    static ScreenTransition* Start(Zest::ZestAppBase& app, TransitionListener& listener, int id);
    // True while a screen change is fading; false without a widget manager.
    static bool IsRunning(const Zest::ZestAppBase& app);
    // Whether an update with the widget's update count `updateCount` moves the fade on.
    static bool Advances(bool appActive, int updateCount, bool active);

    void Update() override;
    void Draw(Zest::Graphics* g) override;

    int id = 0;
    int kind;
    double alpha = StartAlpha;
    bool additive = false;
    bool active = true;  // false once finished

private:
    void Finish();

    Zest::ZestAppBase& app;
    TransitionListener& listener;
    std::unique_ptr<Zest::MemoryImage> snapshot;  // null when there was no screen to copy
};

}  // namespace Vantro
