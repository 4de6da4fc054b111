/*
 * Decodes an uncompressed 32-bit TGA picture from a byte span into an Image. Any other layout, or
 * a span too short for the header or the pixels, gives null.
 */
#include "framework/graphics/ImageLib.h"

namespace Zest::ImageLib {

namespace {

// Reads a 16-bit little-endian header field; bytes 0x40, 0x01 give 320.
int Word(std::span<const std::uint8_t> b, std::size_t at)
{
    return b[at] | (b[at + 1] << 8);
}

}  // namespace

// Only 32-bit pictures stored top row first with 8 alpha bits (descriptor 0x28) are accepted;
// the identification field and any colour map are skipped.
std::unique_ptr<Image> ReadTga(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < 18)
        return nullptr;
    const std::size_t idLength = bytes[0];
    const std::size_t mapLength = static_cast<std::size_t>(Word(bytes, 5));
    const std::size_t mapEntryBytes = (bytes[7] + 7u) / 8u;
    const int width = Word(bytes, 12);
    const int height = Word(bytes, 14);
    // Byte 16 is the pixel depth and byte 17 the image descriptor.
    if (bytes[16] != 32 || bytes[17] != 0x28 || !SizeAccepted(width, height))
        return nullptr;
    // The map size counts only when byte 1 marks a colour map; the entry size is rounded up to
    // whole bytes.
    const std::size_t start = 18 + idLength + (bytes[1] ? mapLength * mapEntryBytes : 0);
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // Dividing the remaining length by 4 compares whole pixels without multiplying count.
    if (start > bytes.size() || (bytes.size() - start) / 4 < count)
        return nullptr;
    auto image = std::make_unique<Image>(width, height);
    const std::uint8_t* p = bytes.data() + start;
    // Bytes are taken low to high, so a stored B, G, R, A quadruple becomes one 0xAARRGGBB pixel.
    for (std::size_t i = 0; i < count; ++i, p += 4)
        image->pixels[i] = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    return image;
}

}  // namespace Zest::ImageLib
