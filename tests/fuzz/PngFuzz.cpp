// Any bytes handed to the Png reader give a picture or none, never a crash or an overrun.
#include "framework/graphics/ImageLib.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto image = Zest::ImageLib::ReadPng(std::span<const std::uint8_t>(data, size));
    if (image && image->pixels.size() != static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height))
        __builtin_trap();
    return 0;
}
