#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

// Image files: TGA, JPEG, PNG and GIF in, PNG and JPEG out. Every reader returns none for a
// file it does not accept, for damaged data and for pictures over kMaxDimension on a side.
namespace Zest::ImageLib {

inline constexpr int kMaxDimension = 16384;

// A loaded picture: width x height ARGB pixels, rows top to bottom.
class Image {
public:
    Image() = default;
    Image(int w, int h);
    virtual ~Image() = default;

    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// fileName uses either separator and may lack an extension: then .tga, .jpg, .png and .gif are
// tried in that order. With lookForAlphaImage, "_name" or else "name_" beside it supplies the
// alpha (its blue channel). None when nothing loads. The caller owns the result.
std::unique_ptr<Image> GetImage(const std::string& fileName, bool lookForAlphaImage = true);

// Split of a name into base and extension ("" when the last dot is not in the file part).
struct NameParts {
    std::string base;
    std::string extension;  // with its dot, as written
};
NameParts SplitName(const std::string& fileName);

// Readers over the bytes of a whole file.
std::unique_ptr<Image> ReadTga(std::span<const std::uint8_t> bytes);
std::unique_ptr<Image> ReadGif(std::span<const std::uint8_t> bytes);
std::unique_ptr<Image> ReadPng(std::span<const std::uint8_t> bytes);
std::unique_ptr<Image> ReadJpeg(std::span<const std::uint8_t> bytes);

// True on success; false when the file cannot be written or the library reports an error.
bool WritePNGImage(const std::string& fileName, const Image& image);
// Quality 80; alpha is dropped.
bool WriteJPEGImage(const std::string& fileName, const Image& image);

// True when a width x height picture may be allocated (both 1..kMaxDimension).
bool SizeAccepted(long long width, long long height);

}  // namespace Zest::ImageLib
