#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace Vantro {

// Message boxes asked for on a thread that must not show them (the loading thread), kept in
// order until the main thread shows them. Push may be called from any thread; TakeAll from the
// main thread.
class DeferredMessageBoxes {
public:
    struct Box {
        std::string text;
        std::string title;
        int flags = 0;
        bool fatal = false;  // a Popup ("FATAL ERROR") rather than a MsgBox
    };

    void Push(Box box)
    {
        std::lock_guard guard(lock);
        boxes.push_back(std::move(box));
    }

    // Empties the queue and returns what was in it, oldest first.
    std::vector<Box> TakeAll()
    {
        std::lock_guard guard(lock);
        std::vector<Box> taken;
        taken.swap(boxes);
        return taken;
    }

private:
    std::mutex lock;
    std::vector<Box> boxes;
};

}  // namespace Vantro
