#include "game/data/ProfileLocation.h"

#include <filesystem>
#include <system_error>

namespace Vantro {

namespace fs = std::filesystem;

std::string ProfilePathIn(const std::string& dataDirectory)
{
    return dataDirectory + "/vantro/profiles.xml";
}

namespace {

bool CopyInOneStep(const fs::path& from, const fs::path& to)
{
    fs::path temporary = to;
    temporary += ".tmp";
    std::error_code error;
    fs::copy_file(from, temporary, fs::copy_options::overwrite_existing, error);
    if (!error)
        fs::rename(temporary, to, error);
    if (error) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return false;
    }
    return true;
}

}  // namespace

bool PrepareProfileFile(const std::string& profilePath, const std::string& legacyPath)
{
    const fs::path target(profilePath);
    std::error_code error;
    if (target.has_parent_path()) {
        fs::create_directories(target.parent_path(), error);
        if (error)
            return false;
    }
    // Anything already at the new place (even a damaged file) is the player's current data.
    if (fs::exists(fs::symlink_status(target, error)))
        return true;
    if (!fs::is_regular_file(fs::status(legacyPath, error)))
        return true;
    return CopyInOneStep(legacyPath, target);
}

}  // namespace Vantro
