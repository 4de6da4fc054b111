#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Vantro::Test {

struct PictureSize {
    int width = 0;
    int height = 0;
    bool operator==(const PictureSize&) const = default;
};

// The generated media folder of the build tree.
std::filesystem::path MediaDir();

// The file a picture name resolves to, trying .tga, .jpg, .png and .gif when the name (as the
// game writes it, "media/cards/Card05") has no extension; none when nothing is there.
std::optional<std::filesystem::path> ResolvePicture(const std::string& gameName);

// Width and height from a PNG or JPEG file's header; none for anything else.
std::optional<PictureSize> ReadPictureSize(const std::filesystem::path& file);

}  // namespace Vantro::Test
