#pragma once

#include <memory>
#include <mutex>

namespace Zest {

// One object of type T for the whole process, shared by whoever holds it: made on the first
// Acquire, destroyed when the last holder lets go, and made anew by the next Acquire. For things
// the process may have only one of at a time (an audio device, a loaded closed library).
template <class T>
class SharedInstance {
public:
    // The live instance, or make() when there is none. make returns std::shared_ptr<T> and may
    // return null (nothing to share): the caller gets null and the next Acquire tries again.
    // make runs under the lock, so two threads never make two instances.
    template <class Make>
    static std::shared_ptr<T> Acquire(Make&& make)
    {
        std::lock_guard lock(guard);
        std::shared_ptr<T> instance = shared.lock();
        if (!instance) {
            instance = make();
            shared = instance;
        }
        return instance;
    }

private:
    inline static std::mutex guard;
    inline static std::weak_ptr<T> shared;
};

}  // namespace Zest
