/*
 * Builds the profile and history paths under the user's data folder. When a profile file is
 * prepared, an older profile file is copied into the new place if nothing is there yet, and the
 * old file is left untouched.
 */
#include "game/data/ProfileLocation.h"

#include "framework/platform/ReplaceFileAtomically.h"
#include "game/data/DataFile.h"

#include <filesystem>
#include <optional>
#include <span>
#include <system_error>

namespace Vantro {

namespace fs = std::filesystem;

std::string ProfilePathIn(const std::string& dataDirectory)
{
    return dataDirectory + "/vantro/profiles.xml";
}

std::string HistoryPathIn(const std::string& dataDirectory)
{
    return dataDirectory + "/vantro/history.db";
}

namespace {

bool CopyInOneStep(const fs::path& from, const fs::path& to)
{
    // No demo sync is passed, so the old file is read as it lies on disk.
    const std::optional<std::string> bytes = ReadDataFile(from.string(), nullptr);
    // A file that cannot be read yields false before the target is touched.
    return bytes && Zest::ReplaceFileAtomically(to.string(), std::as_bytes(std::span(*bytes)));
}

}  // namespace

bool PrepareProfileFile(const std::string& profilePath, const std::string& legacyPath)
{
    const fs::path target(profilePath);
    std::error_code error;
    if (target.has_parent_path()) {
        // A folder that already exists sets no error, so only a real failure to create it returns
        // false.
        fs::create_directories(target.parent_path(), error);
        if (error)
            return false;
    }
    // Anything already at the new place (even a damaged file) is the player's current data.
    if (fs::exists(fs::symlink_status(target, error)))
        return true;
    // fs::status follows links, so a link to a regular file is copied. A missing or non-regular
    // old path means there is nothing to copy, which is not a failure. The target check above uses
    // symlink_status, so even a dangling link at the target stops the copy.
    if (!fs::is_regular_file(fs::status(legacyPath, error)))
        return true;
    return CopyInOneStep(legacyPath, target);
}

}  // namespace Vantro
