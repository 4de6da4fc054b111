/*
 * Lets one copy of the program run per product name and lets later copies signal it. Acquire takes
 * an exclusive lock on a file in the runtime directory and, while holding it, listens on a Unix
 * socket. A copy that finds the lock taken calls NotifyRunning to connect, and the holder polls
 * TakeNotify to see each connection.
 */
#include "framework/platform/SingleInstance.h"

#include "framework/platform/Platform.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace Zest {

namespace {

// Keeps the product name usable as part of a file name.
std::string FileSafe(const std::string& name)
{
    std::string out;
    for (const char c : name)
        out += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') ? c : '_';
    // "My App" gives "My_App"; an empty name gives "Product".
    return out.empty() ? "Product" : out;
}

bool MakeAddress(const std::string& path, sockaddr_un& address)
{
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    // The path and its terminating zero must fit in sun_path, or there is no socket.
    if (path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

}  // namespace

SingleInstance::SingleInstance(const std::string& productName)
{
    const std::string folder = RuntimeDirectory();
    lockPath = folder + "/" + FileSafe(productName) + "Mutex.lock";
    socketPath = folder + "/Notify" + FileSafe(productName) + ".sock";
}

SingleInstance::~SingleInstance()
{
    if (listenFd >= 0) {
        close(listenFd);
        unlink(socketPath.c_str());
    }
    if (lockFd >= 0)
        close(lockFd);
}

bool SingleInstance::Acquire()
{
    if (lockFd >= 0)
        return true;
    lockFd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // A lock file that cannot be opened does not stop the program: Acquire returns false only when
    // another process holds the lock.
    if (lockFd < 0)
        return true;
    if (flock(lockFd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        close(lockFd);
        lockFd = -1;
        return !held;
    }
    Listen();
    return true;
}

void SingleInstance::Listen()
{
    sockaddr_un address;
    if (!MakeAddress(socketPath, address))
        return;
    // We hold the lock, so a socket file left here belongs to a copy that is gone.
    unlink(socketPath.c_str());
    // Non-blocking, so the accept in TakeNotify returns at once when nobody has connected.
    listenFd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listenFd < 0)
        return;
    if (bind(listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listenFd, 4) != 0) {
        close(listenFd);
        listenFd = -1;
    }
}

bool SingleInstance::NotifyRunning() const
{
    sockaddr_un address;
    if (!MakeAddress(socketPath, address))
        return false;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool sent = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                      write(fd, "raise\n", 6) == 6;
    close(fd);
    return sent;
}

bool SingleInstance::TakeNotify()
{
    if (listenFd < 0)
        return false;
    // Takes one waiting connection per call without reading its message.
    const int fd = accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0)
        return false;
    close(fd);
    return true;
}

}  // namespace Zest
