/*
 * Finds the root folder that holds the game's media by trying the candidate roots in order, and
 * builds the message shown when none of them has it.
 */
#include "game/data/MediaLocation.h"

#include <filesystem>
#include <system_error>

namespace Vantro {

namespace {

constexpr const char* MediaFolder = "/media";

}  // namespace

std::vector<std::string> MediaRootCandidates(const std::string& programDirectory)
{
    return {programDirectory, programDirectory + "/../share/vantro"};
}

std::string FindMediaRoot(const std::vector<std::string>& candidates)
{
    for (const std::string& root : candidates) {
        // The error_code overload makes an unreachable path count as having no media instead of
        // throwing.
        std::error_code error;
        if (std::filesystem::is_directory(root + MediaFolder, error))
            return root;
    }
    return {};
}

std::string MissingMediaMessage(const std::vector<std::string>& candidates)
{
    std::string text = "The game's media folder was not found. Looked in:";
    for (const std::string& root : candidates)
        text += "\n" + std::filesystem::path(root + MediaFolder).lexically_normal().string();
    text += "\nPlease reinstall the game.";
    return text;
}

}  // namespace Vantro
