#pragma once

#include <string>

namespace Zest {

// Keeps a second copy of the program from running. The first copy holds an exclusive lock on a
// file named from the product in the runtime folder ($XDG_RUNTIME_DIR, else /tmp) and listens on a
// UNIX socket beside it; a second copy that finds the lock taken connects to the socket to ask the
// first to come forward, then exits. The lock dies with the process, so a crash leaves no stale
// lock behind.
class SingleInstance {
public:
    explicit SingleInstance(const std::string& productName);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Takes the lock. False when another copy holds it (or the lock file cannot be opened, which
    // is reported as running alone: a broken runtime folder must not stop the game).
    bool Acquire();

    // Tells the copy holding the lock to come forward. False when it could not be reached.
    bool NotifyRunning() const;

    // True once for every notify that arrived since the last call (never blocks).
    bool TakeNotify();

    const std::string& LockPath() const { return lockPath; }

private:
    void Listen();

    std::string lockPath;
    std::string socketPath;
    int lockFd = -1;
    int listenFd = -1;
};

}  // namespace Zest
