/*
 * Mounts a tmpfs of a fixed size on a folder and unmounts it lazily when the object goes. Fill
 * writes one filler file until the disk reports no space, Unfill deletes it, and SetReadOnly
 * remounts with the same size options. Each disk operation returns false when the mount did not
 * succeed.
 */
#include "tests/support/ScratchMount.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/mount.h>
#include <unistd.h>
#include <vector>

namespace Zest::Test {

namespace {

constexpr const char* FillerName = "filler";
constexpr std::size_t FillChunkBytes = 4096;

std::string Options(std::size_t bytes)
{
    return "size=" + std::to_string(bytes) + ",mode=0755";
}

}  // namespace

ScratchMount::ScratchMount(const std::filesystem::path& folder_, std::size_t bytes_) : folder(folder_), bytes(bytes_)
{
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    // mounted stays false when the mount is refused, as it is without root.
    mounted = mount("tmpfs", folder.c_str(), "tmpfs", 0, Options(bytes).c_str()) == 0;
}

ScratchMount::~ScratchMount()
{
    // MNT_DETACH unmounts even while files on the mount are still open.
    if (mounted) umount2(folder.c_str(), MNT_DETACH);
}

bool ScratchMount::Fill()
{
    if (!mounted) return false;
    const int descriptor = open((folder / FillerName).c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (descriptor < 0) return false;
    // Whole chunks first, then single bytes for the tail of the last page.
    const std::vector<char> chunk(FillChunkBytes, 'x');
    while (write(descriptor, chunk.data(), chunk.size()) > 0) {
    }
    // The loop stops at the first failed write; the disk counts as full only when it failed for
    // lack of space.
    bool full = errno == ENOSPC;
    // Space smaller than a chunk is then taken one byte at a time.
    while (full && write(descriptor, chunk.data(), 1) > 0) {
    }
    full = full && errno == ENOSPC;
    close(descriptor);
    return full;
}

void ScratchMount::Unfill()
{
    std::error_code ignored;
    std::filesystem::remove(folder / FillerName, ignored);
}

bool ScratchMount::SetReadOnly(bool readOnly)
{
    // The same size is passed on remount so that only the read-only flag changes.
    const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
    return mounted && mount("tmpfs", folder.c_str(), "tmpfs", flags, Options(bytes).c_str()) == 0;
}

}  // namespace Zest::Test
