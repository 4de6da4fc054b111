#include "framework/platform/ReplaceFileAtomically.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <utility>

namespace Zest {

namespace {

// The reason errno gives for the C library call that just failed, or an input/output error when
// it gave none (a writer that returned false without a system call failing).
std::error_code LastSystemError()
{
    return std::error_code(errno != 0 ? errno : EIO, std::generic_category());
}

std::error_code Attempt(const std::function<bool()>& action)
{
    errno = 0;
    return action() ? std::error_code() : LastSystemError();
}

// The temporary file beside the target while it is written. Every way out but a rename that went
// through (a failed step, an exception from the writer) closes and removes it.
class TemporaryFile {
public:
    explicit TemporaryFile(std::string path_) : path(std::move(path_)) {}
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile()
    {
        if (file) std::fclose(file);
        if (created) std::remove(path.c_str());
    }

    std::error_code Create()
    {
        const std::error_code failure = Attempt([this] { return (file = std::fopen(path.c_str(), "wb")) != nullptr; });
        created = !failure;
        return failure;
    }
    std::FILE* Stream() const { return file; }
    // Flushed and fsynced before it is closed: a crash right after the rename must not leave an
    // empty file in place of the old one.
    std::error_code SyncAndClose()
    {
        const std::error_code failure = Attempt([this] { return FlushFileToDisk(file) && !std::ferror(file); });
        std::FILE* const closing = std::exchange(file, nullptr);
        const std::error_code closeFailure = Attempt([closing] { return std::fclose(closing) == 0; });
        return failure ? failure : closeFailure;
    }
    std::error_code RenameOver(const std::string& target)
    {
        std::error_code failure;
        std::filesystem::rename(path, target, failure);
        created = created && failure;
        return failure;
    }

private:
    std::string path;
    std::FILE* file = nullptr;  // owned while open
    bool created = false;       // there is a temporary of ours to remove
};

}  // namespace

bool ReplaceFileAtomically(const std::string& path, const std::function<bool(std::FILE*)>& write, std::error_code* why)
{
    TemporaryFile temporary(path + ".tmp");
    std::error_code failure = temporary.Create();
    if (!failure) failure = Attempt([&] { return write(temporary.Stream()); });
    if (!failure) failure = temporary.SyncAndClose();
    if (!failure) failure = temporary.RenameOver(path);
    if (failure && why) *why = failure;
    return !failure;
}

bool ReplaceFileAtomically(const std::string& path, std::span<const std::byte> bytes, std::error_code* why)
{
    const auto writeAll = [bytes](std::FILE* file) {
        return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    };
    return ReplaceFileAtomically(path, writeAll, why);
}

bool FlushFileToDisk(std::FILE* file)
{
    if (!file || std::fflush(file) != 0) return false;
    const int descriptor = fileno(file);
    return descriptor >= 0 && fsync(descriptor) == 0;
}

}  // namespace Zest
