// Texts and numbers of the developer reports behind the debug keys.
#include "framework/app/DebugReportText.h"

#include <algorithm>
#include <cstdio>

namespace Zest {

namespace {

constexpr std::uint64_t kBytesPerKilobyte = 1024;
// The report is a message box: past this many, the smaller images are summed up in one line.
constexpr std::size_t kListedImages = 15;
constexpr const char* kTextureFormats[4] = {"A8R8G8B8", "A4R4G4B4", "R5G6B5", "Palette8"};

}  // namespace

// Walks the digits left to right and puts a comma before each digit that has a multiple of three
// digits after it.
std::string FormatGrouped(std::uint64_t value)
{
    const std::string digits = std::to_string(value);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // Example: 1234567 has 7 digits; at i = 1 and i = 4, 6 and 3 digits remain, giving
        // 1,234,567. Zero gives "0".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

std::string FormatKilobytes(std::uint64_t bytes)
{
    return FormatGrouped(bytes / kBytesPerKilobyte);
}

int NextScreenshotNumber(const std::vector<std::string>& names)
{
    int highest = 0;
    for (const std::string& name : names) {
        if (name.size() < 4 || name.compare(name.size() - 4, 4, ".png") != 0)
            continue;
        int number = 0;
        // sscanf must convert the number after the "image" prefix. With "image7.png" and
        // "image12.png", highest ends at 12 and the result is 13; starting from 0 means negative
        // numbers never win.
        if (std::sscanf(name.c_str(), "image%d.png", &number) == 1)
            highest = std::max(highest, number);
    }
    return highest + 1;
}

std::string MemoryReportText(const MemoryReportData& data)
{
    // Recommended takes precedence over Supported when both flags are set.
    const char* support = data.is3DRecommended ? "Recommended" : data.is3DSupported ? "Supported" : "Unsupported";
    std::string text = std::string("3D-Mode ") + (data.is3DOn ? "On" : "Off") + " (3D is " + support +
                       " on this system)\r\n\r\n";
    // Used memory is total minus free; free is capped at total, so a report with more free than
    // total shows 0 used instead of wrapping around.
    text += "Video Memory: " + FormatKilobytes(data.videoTotal - std::min(data.videoFree, data.videoTotal)) + "/" +
            FormatKilobytes(data.videoTotal) + " KB\r\n\r\n";
    std::uint64_t textureTotal = 0;
    for (const std::uint64_t bytes : data.textureBytes)
        textureTotal += bytes;
    text += "Texture Memory: " + FormatKilobytes(textureTotal) + " KB\r\n";
    for (int i = 0; i < 4; ++i)
        text += std::string(kTextureFormats[i]) + ": " + std::to_string(data.textureCount[i]) + " - " +
                FormatKilobytes(data.textureBytes[i]) + " KB\r\n";

    // Sorted on a copy because data is const; stable_sort keeps equal-sized images in their given
    // order.
    std::vector<LiveImageEntry> images = data.images;
    std::stable_sort(images.begin(), images.end(),
                     [](const LiveImageEntry& a, const LiveImageEntry& b) { return a.bytes > b.bytes; });
    std::uint64_t imageTotal = 0;
    for (const LiveImageEntry& image : images)
        imageTotal += image.bytes;
    text += "\r\nLive Images: " + std::to_string(images.size()) + " - " + FormatKilobytes(imageTotal) + " KB\r\n";
    std::uint64_t restBytes = 0;
    // Bytes of the images past the first kListedImages, summed before the list is cut so that the
    // summary line can show them.
    for (std::size_t i = kListedImages; i < images.size(); ++i)
        restBytes += images[i].bytes;
    if (images.size() > kListedImages)
        images.resize(kListedImages);
    for (const LiveImageEntry& image : images)
        text += std::to_string(image.width) + " x " + std::to_string(image.height) + ": " +
                FormatKilobytes(image.bytes) + " KB" + (image.palettized ? " (Palette8)" : "") + "\r\n";
    // Compares against data.images, which the resize did not shorten; with 20 images the line
    // reads "... 5 more".
    if (data.images.size() > kListedImages)
        text += "... " + std::to_string(data.images.size() - kListedImages) + " more: " + FormatKilobytes(restBytes) +
                " KB\r\n";
    return text;
}

}  // namespace Zest
