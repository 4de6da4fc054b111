#include "game/data/DataFile.h"

#include "game/data/DemoSync.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace Vantro {

namespace {

std::optional<std::string> ReadLiveFile(const std::string& fileName)
{
    std::ifstream in(fileName, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

}  // namespace

std::optional<std::string> ReadDataFile(const std::string& fileName, DemoSync* sync)
{
    std::optional<std::string> live = ReadLiveFile(fileName);
    if (!sync) return live;
    const bool found = sync->SyncLong(live ? 1 : 0) != 0;
    std::string bytes = live.value_or(std::string());
    sync->SyncBytes(bytes);
    if (!found) return std::nullopt;
    return bytes;
}

bool ReplaceFileAtomically(const std::string& fileName, const std::function<bool(std::FILE*)>& write)
{
    const std::string temporary = fileName + ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) return false;
    bool written = write(file);
    written = std::fflush(file) == 0 && !std::ferror(file) && written;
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
