#pragma once

#include <string>

namespace Vantro {

// Where the player profiles live: "<dataDirectory>/vantro/profiles.xml", where dataDirectory is
// the user's data folder ($XDG_DATA_HOME). The installed media folder is read-only, so the file
// cannot stay beside the media as older versions kept it.
std::string ProfilePathIn(const std::string& dataDirectory);
// The racing history beside the profiles: "<dataDirectory>/vantro/history.db".
std::string HistoryPathIn(const std::string& dataDirectory);

// Makes sure the folder of `profilePath` exists, and when `profilePath` itself does not exist but
// `legacyPath` (the "media/profiles.xml" an older version wrote) is a regular file, copies it
// there so no player loses their progress. The old file is never moved or changed, and the copy
// appears in one step (temporary file, then rename) so a failed copy leaves no half file.
// Returns false only when the folder could not be made or a due copy failed.
bool PrepareProfileFile(const std::string& profilePath, const std::string& legacyPath);

}  // namespace Vantro
