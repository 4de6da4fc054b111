/*
 * Builds the text of the save-failure message box: a fixed first line, a plain reason taken from
 * the error code, the file name, then what happens next, which depends on whether the save came at
 * a lap's end or at quitting.
 */
#include "game/data/SaveFailureMessage.h"

#include <cerrno>

namespace Vantro {

namespace {

std::string Reason(const std::error_code& error)
{
    // A quota limit (EDQUOT) is told to the player as a full disk too.
    if (error == std::errc::no_space_on_device || error == std::error_condition(EDQUOT, std::generic_category()))
        return "The disk is full.";
    if (error == std::errc::read_only_file_system || error == std::errc::permission_denied ||
        error == std::errc::operation_not_permitted)
        return "The folder is read-only, or you are not allowed to write there.";
    // A zero error code has no message of its own, so it reads as an unknown error.
    std::string text = error ? error.message() : "Unknown error";
    return text + ".";
}

}  // namespace

std::string SaveFailureMessage(const std::string& fileName, const std::error_code& error, SaveMoment moment)
{
    const char* next = moment == SaveMoment::LapEnd
                           ? "The game goes on and tries again at the end of each lap and when you quit."
                           : "The progress of this session is lost.";
    return "Your progress could not be saved.\n" + Reason(error) + "\n\nFile: " + fileName +
           "\n\nThe file saved before is unchanged. " + next;
}

}  // namespace Vantro
