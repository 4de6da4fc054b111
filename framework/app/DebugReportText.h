#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Zest {

// Whole kilobytes (bytes / 1024, truncated) with a comma between groups of three digits:
// 1,264,000,000 bytes -> "1,234,375".
std::string FormatKilobytes(std::uint64_t bytes);
// Decimal with comma groups: 1234567 -> "1,234,567".
std::string FormatGrouped(std::uint64_t value);

// The number of the next screenshot among the file names of the folder: one past the largest n of
// the names "image<n>.png"; 1 when there is none. Other names, and n of 0 or below, count for
// nothing.
int NextScreenshotNumber(const std::vector<std::string>& names);

// One live image as the memory report shows it.
struct LiveImageEntry {
    int width = 0;
    int height = 0;
    std::uint64_t bytes = 0;  // pixel storage the image holds now
    bool palettized = false;
};

// What the memory report shows. Video memory is what the display reports (0 where it cannot
// tell); texture counts are per texture format in the order A8R8G8B8, A4R4G4B4, R5G6B5, Palette8.
struct MemoryReportData {
    bool is3DOn = false;
    bool is3DRecommended = false;
    bool is3DSupported = false;
    std::uint64_t videoTotal = 0;
    std::uint64_t videoFree = 0;
    int textureCount[4] = {};
    std::uint64_t textureBytes[4] = {};
    std::vector<LiveImageEntry> images;
};

// The "Memory Usage" text: the 3D line, video memory, texture memory by format, then the live
// images, largest first, each "width x height: n KB" (the 15 largest; one line sums up the rest).
std::string MemoryReportText(const MemoryReportData& data);

}  // namespace Zest
