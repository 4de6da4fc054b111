#pragma once

#include "framework/fonts/FontData.h"
#include "framework/graphics/MemoryImage.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Zest::Test {

// Loads descriptor text with a fake image loader: every file is a blank picture of 64 x 16
// (or the size set below) filled with `fill`, except names containing "missing", which fail to
// load. Reports are collected instead of shown.
struct DescriptorFixture {
    std::shared_ptr<FontData> Load(const std::string& text, const std::string& path = "fonts/test.txt")
    {
        data = std::make_shared<FontData>(
            [this](const std::string& file) -> std::unique_ptr<MemoryImage> {
                loadedPaths.push_back(file);
                if (file.find("missing") != std::string::npos) return nullptr;
                auto image = std::make_unique<MemoryImage>();
                image->CreateBlank(imageWidth, imageHeight);
                if (fill != 0) {
                    std::uint32_t* pixels = image->GetPixels();
                    std::fill(pixels, pixels + imageWidth * imageHeight, fill);
                    image->MarkPixelsChanged();
                }
                return image;
            },
            [this](const std::string& message) { reports.push_back(message); });
        data->LoadFromText(text, path);
        return data;
    }

    int imageWidth = 64;
    int imageHeight = 16;
    std::uint32_t fill = 0;
    std::shared_ptr<FontData> data;
    std::vector<std::string> loadedPaths;
    std::vector<std::string> reports;
};

}  // namespace Zest::Test
