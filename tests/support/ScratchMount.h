#pragma once

#include <cstddef>
#include <filesystem>

namespace Zest::Test {

// A tiny tmpfs mounted on a folder of its own for the life of the object: a disk that can be
// filled to the last byte, or turned read-only. Mounting needs root; where it is not permitted
// Mounted() is false and the test should skip.
class ScratchMount {
public:
    // `folder` is created when missing; `bytes` is the file system's size (rounded up to pages).
    ScratchMount(const std::filesystem::path& folder, std::size_t bytes);
    ~ScratchMount();  // unmounts, even while files are open on it
    ScratchMount(const ScratchMount&) = delete;
    ScratchMount& operator=(const ScratchMount&) = delete;

    bool Mounted() const { return mounted; }
    const std::filesystem::path& Folder() const { return folder; }
    // Takes every free byte with a filler file, so the next write fails for lack of space.
    bool Fill();
    // Gives the space back.
    void Unfill();
    // Makes the whole file system read-only, or writable again.
    bool SetReadOnly(bool readOnly);

private:
    std::filesystem::path folder;
    std::size_t bytes;
    bool mounted = false;
};

}  // namespace Zest::Test
