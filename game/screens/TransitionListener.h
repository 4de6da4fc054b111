#pragma once

namespace Vantro {

// What a screen hears from the cross-fade it started (ScreenTransition). `id` is the number the
// screen gave the transition to tell where it went. Both default to doing nothing.
class TransitionListener {
public:
    virtual ~TransitionListener() = default;
    // Called while the transition is being created, before its id is set: always 0.
    virtual void TransitionStarted(int id) { (void)id; }
    // The fade has ended; the transition removes and deletes itself right after this returns.
    virtual void TransitionFinished(int id) { (void)id; }
};

}  // namespace Vantro
