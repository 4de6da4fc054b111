/*
 * Finds the pictures that mediagen writes into the build's media folder and reads their width and
 * height straight from PNG or JPEG header bytes, without decoding any pixels. ResolvePicture turns
 * a name written as the game writes it into an existing file, trying extensions in a fixed order.
 * ReadPictureSize recognises the file's signature and either reads the PNG header fields or walks
 * the JPEG segments until it reaches a frame header. Both return nullopt instead of failing when
 * nothing matches.
 */
#include "tests/media/MediaFiles.h"

#include "tests/support/TestPaths.h"

#include <cstdint>

namespace Vantro::Test {

namespace fs = std::filesystem;

fs::path MediaDir()
{
    return Zest::Test::BuildPath("media");
}

std::optional<fs::path> ResolvePicture(const std::string& gameName)
{
    // Drops everything up to and including the first '/', so "media/cards/Card05" becomes
    // "cards/Card05"; with no '/', find gives npos, npos + 1 wraps to 0, and the whole name is
    // kept.
    const std::string relative = gameName.substr(gameName.find('/') + 1);
    const fs::path base = MediaDir() / relative;
    // A four-character extension such as ".png" counts as given and is only checked for existence;
    // any other extension, like ".jpeg", falls through to the loop and gets one more extension
    // appended.
    if (base.has_extension() && base.extension().string().size() == 4)
        return fs::exists(base) ? std::optional(base) : std::nullopt;
    // The first existing candidate wins, so a .tga shadows a .jpg with the same stem.
    for (const char* ext : {".tga", ".jpg", ".png", ".gif"}) {
        fs::path candidate = base;
        // += appends to the file name rather than replacing its extension, so "Card05" becomes
        // "Card05.tga".
        candidate += ext;
        if (fs::exists(candidate))
            return candidate;
    }
    return std::nullopt;
}

namespace {

// Reads `bytes` bytes starting at `at`, most significant first; 0x01 0x2C gives 300. The caller
// must make sure at + bytes stays within the string.
int BigEndian(const std::string& b, size_t at, int bytes)
{
    int v = 0;
    for (int i = 0; i < bytes; ++i)
        v = v << 8 | static_cast<uint8_t>(b[at + i]);
    return v;
}

std::optional<PictureSize> JpegSize(const std::string& b)
{
    // Starts right after the two-byte start-of-image marker.
    size_t at = 2;
    // Each segment is 0xFF, a marker byte, then a two-byte length. The at + 9 bound keeps the
    // width bytes at at + 7 and at + 8 readable, and a non-0xFF byte ends the walk with nullopt.
    while (at + 9 < b.size() && static_cast<uint8_t>(b[at]) == 0xFF) {
        const int marker = static_cast<uint8_t>(b[at + 1]);
        const int length = BigEndian(b, at + 2, 2);
        // Markers 0xC0 to 0xC2 are frame headers: a precision byte, then the height at +5 and the
        // width at +7.
        if (marker >= 0xC0 && marker <= 0xC2)
            return PictureSize{BigEndian(b, at + 7, 2), BigEndian(b, at + 5, 2)};
        // The length counts its own two bytes but not the 0xFF and the marker byte, hence the
        // extra 2.
        at += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<PictureSize> ReadPictureSize(const fs::path& file)
{
    const std::string b = Zest::Test::ReadFileBytes(file);
    // A PNG keeps "PNG" at bytes 1 to 3, then a four-byte width at 16 and height at 20; a size
    // over 24 makes sure bytes 16 to 23 exist.
    if (b.size() > 24 && b.compare(1, 3, "PNG") == 0)
        return PictureSize{BigEndian(b, 16, 4), BigEndian(b, 20, 4)};
    // A JPEG starts with 0xFF 0xD8.
    if (b.size() > 4 && static_cast<uint8_t>(b[0]) == 0xFF && static_cast<uint8_t>(b[1]) == 0xD8)
        return JpegSize(b);
    return std::nullopt;
}

}  // namespace Vantro::Test
