#pragma once

#include <cstddef>

namespace Zest {

// A file written with plain system calls only, so that a fault handler may use it: no memory is
// allocated and no lock is taken. The bytes go to a temporary file that Commit renames over the
// target, so an older file is replaced only by a complete one.
//
//   Open(temporary) -> Write ... -> Commit(path)    the file appears whole, or not at all
//   Open(temporary) -> Write ... -> destruction     the temporary is removed
class RawFileWriter {
public:
    RawFileWriter() = default;
    RawFileWriter(const RawFileWriter&) = delete;
    RawFileWriter& operator=(const RawFileWriter&) = delete;
    ~RawFileWriter();

    // temporaryPath must stay valid until Commit or destruction (not copied). Its folder must
    // exist. False when the file cannot be created.
    bool Open(const char* temporaryPath);
    // Appends size bytes; a failed write makes Commit fail.
    void Write(const void* data, std::size_t size);
    // Closes the file and renames it over path; false (and the temporary removed) when anything
    // failed on the way.
    bool Commit(const char* path);

private:
    void Abandon();

    int descriptor = -1;
    bool failed = false;
    const char* temporary = nullptr;
};

}  // namespace Zest
