#include "game/data/DataFile.h"

#include "game/data/DemoSync.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

namespace Vantro {

namespace {

constexpr std::size_t ReadChunkBytes = 64 * 1024;

// The error the last failed C library call left in errno, or `fallback` when it left none.
std::error_code SystemErrorOr(int fallback)
{
    return std::error_code(errno != 0 ? errno : fallback, std::generic_category());
}

// Only a file that is not there counts as missing; anything else that stops the read (no
// permission, a loop of links, an I/O error) means there is a file we must not replace blindly.
bool IsMissing(const std::string& fileName)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(fileName, error);
    return status.type() == std::filesystem::file_type::not_found;
}

DataFileContents ReadLiveFile(const std::string& fileName)
{
    errno = 0;
    std::FILE* file = std::fopen(fileName.c_str(), "rb");
    if (!file) {
        const std::error_code error = SystemErrorOr(EIO);
        if (IsMissing(fileName)) return {};
        return {std::nullopt, true, error};
    }
    std::string bytes;
    std::vector<char> chunk(ReadChunkBytes);
    std::size_t got = 0;
    errno = 0;
    while ((got = std::fread(chunk.data(), 1, chunk.size(), file)) > 0) bytes.append(chunk.data(), got);
    const bool failed = std::ferror(file) != 0;
    const std::error_code error = SystemErrorOr(EIO);
    std::fclose(file);
    if (failed) return {std::nullopt, true, error};
    return {std::move(bytes), false};
}

}  // namespace

DataFileContents ReadDataFileContents(const std::string& fileName, DemoSync* sync)
{
    DataFileContents live = ReadLiveFile(fileName);
    if (!sync) return live;
    const bool found = sync->SyncLong(live.bytes ? 1 : 0) != 0;
    std::string bytes = live.bytes.value_or(std::string());
    sync->SyncBytes(bytes);
    if (!found) return {std::nullopt, live.unreadable, live.error};
    return {std::move(bytes), live.unreadable, live.error};
}

std::optional<std::string> ReadDataFile(const std::string& fileName, DemoSync* sync)
{
    return ReadDataFileContents(fileName, sync).bytes;
}

}  // namespace Vantro
