/*
 * Finds and loads a picture by name. The name is split into base and extension, and each format in
 * the table whose extension matches (every one, when none is given) has its whole file read into
 * memory. The first reader to return an image wins. GetImage can then load a companion picture and
 * copy its blue byte into the alpha byte of each colour pixel.
 */
#include "framework/graphics/ImageLib.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

namespace Zest::ImageLib {

namespace {

// Larger files are refused rather than read: no accepted picture comes near it.
constexpr std::streamoff kMaxFileBytes = std::streamoff{1} << 30;

std::string Lower(std::string text)
{
    // Goes through unsigned char because std::tolower is undefined for negative char values, which
    // bytes over 127 would give.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Backslashes become slashes so names written for either separator open here.
bool ReadFile(const std::string& fileName, std::vector<std::uint8_t>& bytes)
{
    std::string path = fileName;
    std::replace(path.begin(), path.end(), '\\', '/');
    // Opened at the end so tellg gives the file size; a failed tellg gives -1, which is refused
    // below.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return false;
    const std::streamoff size = in.tellg();
    if (size < 0 || size > kMaxFileBytes)
        return false;
    bytes.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    return static_cast<bool>(in.read(reinterpret_cast<char*>(bytes.data()), size));
}

using Reader = std::unique_ptr<Image> (*)(std::span<const std::uint8_t>);

struct Format {
    const char* extension;
    Reader read;
};

const Format kFormats[] = {{".tga", ReadTga}, {".jpg", ReadJpeg}, {".png", ReadPng}, {".gif", ReadGif}};

std::unique_ptr<Image> LoadColourPicture(const std::string& fileName)
{
    // Extensions compare case-insensitively, but the file opened is the base plus the table's
    // lowercase form, so "Logo.PNG" opens "Logo.png"; an extension not in the table loads nothing.
    const NameParts parts = SplitName(fileName);
    const std::string extension = Lower(parts.extension);
    for (const Format& format : kFormats) {
        if (!extension.empty() && extension != format.extension)
            continue;
        std::vector<std::uint8_t> bytes;
        if (!ReadFile(parts.base + format.extension, bytes))
            continue;
        // A file that exists but fails its reader does not end the search: with no extension
        // given, "logo" whose logo.jpg is damaged still loads logo.png.
        if (auto image = format.read(bytes))
            return image;
    }
    return nullptr;
}

std::unique_ptr<Image> FindAlphaPicture(const std::string& fileName)
{
    const std::size_t slash = fileName.find_last_of("/\\");
    const std::size_t fileStart = slash == std::string::npos ? 0 : slash + 1;
    // For "art/tree" this tries "art/_tree" and then "art/tree_", each with every extension.
    if (auto alpha = LoadColourPicture(fileName.substr(0, fileStart) + "_" + fileName.substr(fileStart)))
        return alpha;
    return LoadColourPicture(fileName + "_");
}

}  // namespace

Image::Image(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) {}

bool SizeAccepted(long long width, long long height)
{
    return width >= 1 && height >= 1 && width <= kMaxDimension && height <= kMaxDimension;
}

NameParts SplitName(const std::string& fileName)
{
    // A dot before the last separator belongs to a directory name: "dir.v2/file" has no extension.
    const std::size_t dot = fileName.rfind('.');
    const std::size_t slash = fileName.find_last_of("/\\");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return NameParts{fileName, ""};
    return NameParts{fileName.substr(0, dot), fileName.substr(dot)};
}

std::unique_ptr<Image> GetImage(const std::string& fileName, bool lookForAlphaImage)
{
    std::unique_ptr<Image> colour = LoadColourPicture(fileName);
    if (!lookForAlphaImage)
        return colour;
    std::unique_ptr<Image> alpha = FindAlphaPicture(fileName);
    if (!alpha)
        return colour;
    if (!colour) {
        // A lone alpha picture becomes white with its blue byte as alpha: 0xFF102080 gives
        // 0x80FFFFFF.
        for (std::uint32_t& p : alpha->pixels)
            p = (p << 24) | 0x00FFFFFFu;
        return alpha;
    }
    // Pictures of different sizes leave the colour picture as loaded; otherwise colour 0xFF336699
    // with alpha pixel 0xFF000040 gives 0x40336699.
    if (colour->width == alpha->width && colour->height == alpha->height)
        for (std::size_t i = 0; i < colour->pixels.size(); ++i)
            colour->pixels[i] = (colour->pixels[i] & 0x00FFFFFFu) | (alpha->pixels[i] << 24);
    return colour;
}

}  // namespace Zest::ImageLib
