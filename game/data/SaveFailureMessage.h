#pragma once

#include <string>
#include <system_error>

namespace Vantro {

// Title of the message box that tells the player a save failed.
inline constexpr const char* SaveFailureTitle = "Progress not saved";

// When the save was made: the game goes on after a lap's save, not after the one on quitting.
enum class SaveMoment { LapEnd, Quit };

// What the player is told when saving `fileName` failed with `error`: that the progress was not
// saved, why in plain words (a full disk, a folder that cannot be written), where, that the file
// saved before was left as it was, and what happens next.
std::string SaveFailureMessage(const std::string& fileName, const std::error_code& error, SaveMoment moment);

}  // namespace Vantro
