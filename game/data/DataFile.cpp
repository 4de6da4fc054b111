#include "game/data/DataFile.h"

#include "framework/platform/FileSync.h"
#include "game/data/DemoSync.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

namespace Vantro {

namespace {

constexpr std::size_t ReadChunkBytes = 64 * 1024;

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
    std::FILE* file = std::fopen(fileName.c_str(), "rb");
    if (!file) return {std::nullopt, !IsMissing(fileName)};
    std::string bytes;
    std::vector<char> chunk(ReadChunkBytes);
    std::size_t got = 0;
    while ((got = std::fread(chunk.data(), 1, chunk.size(), file)) > 0) bytes.append(chunk.data(), got);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) return {std::nullopt, true};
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
    if (!found) return {std::nullopt, live.unreadable};
    return {std::move(bytes), live.unreadable};
}

std::optional<std::string> ReadDataFile(const std::string& fileName, DemoSync* sync)
{
    return ReadDataFileContents(fileName, sync).bytes;
}

bool ReplaceFileAtomically(const std::string& fileName, const std::function<bool(std::FILE*)>& write)
{
    const std::string temporary = fileName + ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) return false;
    bool written = write(file);
    // On the disk before the rename: a crash right after it must not leave an empty profile file.
    written = Zest::FlushFileToDisk(file) && !std::ferror(file) && written;
    written = std::fclose(file) == 0 && written;
    std::error_code error;
    if (written) std::filesystem::rename(temporary, fileName, error);
    if (!written || error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

}  // namespace Vantro
