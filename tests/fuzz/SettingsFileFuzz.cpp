// The settings file is plain text anyone can edit: any input is either refused or read into a
// store that writes back out as a file that reads the same.
#include "framework/platform/SettingsFile.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Zest::SettingsTree tree;
    if (!Zest::SettingsFile::Parse(std::string_view(reinterpret_cast<const char*>(data), size), tree))
        return 0;
    Zest::SettingsTree again;
    if (!Zest::SettingsFile::Parse(Zest::SettingsFile::Format(tree), again) || again != tree)
        std::abort();
    return 0;
}
