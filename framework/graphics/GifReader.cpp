// GIF: the first image of the file, through our own LZW decoder. A damaged stream ends the
// decoding and keeps what was decoded; pixels never reached are transparent black.
#include "framework/graphics/ImageLib.h"

#include <array>
#include <vector>

namespace Zest::ImageLib {

namespace {

// Reads the bytes front to back. Reads past the end give -1 (Byte, Word) or are clamped (Skip,
// Take), so pos never passes the size and callers check results rather than bounds.
class ByteCursor {
public:
    explicit ByteCursor(std::span<const std::uint8_t> b) : bytes(b) {}
    bool AtEnd() const { return pos >= bytes.size(); }
    bool Has(std::size_t n) const { return bytes.size() - pos >= n; }
    int Byte() { return AtEnd() ? -1 : bytes[pos++]; }
    int Word()
    {
        if (!Has(2))
            return -1;
        pos += 2;
        return bytes[pos - 2] | (bytes[pos - 1] << 8);
    }
    void Skip(std::size_t n) { pos += std::min(n, bytes.size() - pos); }
    std::span<const std::uint8_t> Take(std::size_t n)
    {
        n = std::min(n, bytes.size() - pos);
        pos += n;
        return bytes.subspan(pos - n, n);
    }
    // Skips sub-blocks up to and including the zero length; false when the data ends first.
    bool SkipSubBlocks()
    {
        for (;;) {
            const int n = Byte();
            if (n <= 0)
                return n == 0;
            if (!Has(static_cast<std::size_t>(n)))
                return false;
            Skip(static_cast<std::size_t>(n));
        }
    }

private:
    std::span<const std::uint8_t> bytes;
    std::size_t pos = 0;
};

// Reads codes least-significant bit first across the data sub-blocks.
class CodeReader {
public:
    explicit CodeReader(ByteCursor& c) : cursor(c) {}
    // -1 when the sub-blocks end.
    int Read(int bits)
    {
        // Each new byte is placed above the bits already held, so the low bits are the oldest.
        // left counts the bytes still in the current sub-block, and a zero length or the end stops
        // reading. A byte is added only while count < bits (at most 11), so buffer holds at most
        // 19 bits.
        while (count < bits) {
            if (left == 0) {
                const int n = cursor.Byte();
                if (n <= 0)
                    return -1;
                left = n;
            }
            const int b = cursor.Byte();
            if (b < 0)
                return -1;
            --left;
            buffer |= static_cast<std::uint32_t>(b) << count;
            count += 8;
        }
        const int code = static_cast<int>(buffer & ((1u << bits) - 1));
        buffer >>= bits;
        count -= bits;
        return code;
    }

private:
    ByteCursor& cursor;
    std::uint32_t buffer = 0;
    int count = 0;
    int left = 0;
};

std::vector<std::uint32_t> ReadColourTable(ByteCursor& cursor, int flags)
{
    // The low three flag bits give the table size as a power of two. For example, 7 gives 2^8 =
    // 256 entries, which is 768 bytes.
    const std::size_t entries = std::size_t{1} << ((flags & 7) + 1);
    std::vector<std::uint32_t> table;
    const auto rgb = cursor.Take(entries * 3);
    // A table cut short by the end of the data keeps only its whole entries. Indexes past it
    // decode as 0 in PixelSink.
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
        table.push_back(0xFF000000u | (rgb[i] << 16) | (rgb[i + 1] << 8) | rgb[i + 2]);
    return table;
}

// Row order of the picture: straight, or the four interlace passes.
std::vector<int> RowOrder(int height, bool interlaced)
{
    std::vector<int> rows;
    if (!interlaced) {
        for (int y = 0; y < height; ++y)
            rows.push_back(y);
        return rows;
    }
    // For height 10 the order is 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
    const int starts[4] = {0, 4, 2, 1}, steps[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int y = starts[pass]; y < height; y += steps[pass])
            rows.push_back(y);
    return rows;
}

// written counts pixels in decoding order. Row written / width is looked up in rows to find the
// real row, so interlacing only changes that mapping.
struct PixelSink {
    Image& image;
    std::vector<int> rows;
    const std::vector<std::uint32_t>& palette;
    int transparent;
    std::size_t written = 0;
    std::size_t total() const { return image.pixels.size(); }
    void Put(int index)
    {
        if (written >= total())
            return;
        const std::size_t w = static_cast<std::size_t>(image.width);
        const std::size_t at = static_cast<std::size_t>(rows[written / w]) * w + written % w;
        // The transparent index and any index past the palette both give 0.
        const bool known = index != transparent && static_cast<std::size_t>(index) < palette.size();
        image.pixels[at] = known ? palette[static_cast<std::size_t>(index)] : 0u;
        ++written;
    }
};

void DecodeLzw(ByteCursor& cursor, int minCodeSize, PixelSink& sink)
{
    // This also rejects -1 from a missing size byte. The upper bound keeps every code within 12
    // bits and the tables within 4096.
    if (minCodeSize < 1 || minCodeSize > 11)
        return;
    // For minCodeSize 2: clear is 4, end is 5, the first free code is 6, and codes start at 3
    // bits.
    const int clear = 1 << minCodeSize, end = clear + 1;
    std::array<std::uint16_t, 4096> prefix{};
    std::array<std::uint8_t, 4096> suffix{};
    std::array<std::uint8_t, 4096> stack{};
    for (int i = 0; i < clear; ++i)
        suffix[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    CodeReader reader(cursor);
    int bits = minCodeSize + 1, next = clear + 2, previous = -1;
    std::uint8_t first = 0;
    while (sink.written < sink.total()) {
        const int code = reader.Read(bits);
        // A missing code, the end code, or a code past the next free one stops decoding. So does
        // the next free code when there is no previous string to build it from.
        if (code < 0 || code == end || code > next || (code == next && previous < 0))
            return;
        if (code == clear) {
            bits = minCodeSize + 1, next = clear + 2, previous = -1;
            continue;
        }
        int c = code, depth = 0;
        // This code is not in the table yet. Its string is the previous string followed by that
        // string's first byte, so that byte is pushed first and the walk starts from previous.
        if (code == next) {
            stack[static_cast<std::size_t>(depth++)] = first;
            c = previous;
        }
        // The walk pushes bytes from last to first. Popping them below emits the string in order,
        // and c ends on the string's first byte.
        while (c >= clear) {
            stack[static_cast<std::size_t>(depth++)] = suffix[static_cast<std::size_t>(c)];
            c = prefix[static_cast<std::size_t>(c)];
        }
        stack[static_cast<std::size_t>(depth++)] = static_cast<std::uint8_t>(c);
        first = static_cast<std::uint8_t>(c);
        while (depth > 0)
            sink.Put(stack[static_cast<std::size_t>(--depth)]);
        // Once 4096 codes exist, no more are added and the width stays at 12 bits until a clear
        // code.
        if (previous >= 0 && next < 4096) {
            prefix[static_cast<std::size_t>(next)] = static_cast<std::uint16_t>(previous);
            suffix[static_cast<std::size_t>(next)] = first;
            ++next;
            // The width grows when the next free code no longer fits. With 3 bits, reaching code 8
            // switches to 4 bits.
            if (next == (1 << bits) && bits < 12)
                ++bits;
        }
        previous = code;
    }
}

std::unique_ptr<Image> ReadImageBlock(ByteCursor& cursor, std::vector<std::uint32_t> palette, int transparent)
{
    // The image's position on the logical screen is not used.
    cursor.Skip(4);  // left, top
    const int width = cursor.Word(), height = cursor.Word(), flags = cursor.Byte();
    if (flags < 0 || !SizeAccepted(width, height))
        return nullptr;
    // A local colour table replaces the global one for this image only; palette is a copy.
    if (flags & 0x80)
        palette = ReadColourTable(cursor, flags);
    auto image = std::make_unique<Image>(width, height);
    PixelSink sink{*image, RowOrder(height, (flags & 0x40) != 0), palette, transparent};
    // The byte after any table is the minimum code size. DecodeLzw rejects -1 at the end of data,
    // which leaves an image with no decoded pixels.
    DecodeLzw(cursor, cursor.Byte(), sink);
    return image;
}

}  // namespace

std::unique_ptr<Image> ReadGif(std::span<const std::uint8_t> bytes)
{
    ByteCursor cursor(bytes);
    // The first three bytes must spell GIF, followed by '8' and then '7' or '9'. The sixth byte is
    // not checked.
    const auto signature = cursor.Take(6);
    if (signature.size() < 6 || !std::equal(signature.begin(), signature.begin() + 3, "GIF") || signature[3] != '8' ||
        (signature[4] != '7' && signature[4] != '9'))
        return nullptr;
    cursor.Skip(4);  // screen width, height
    const int flags = cursor.Byte();
    cursor.Skip(2);  // background, aspect
    std::vector<std::uint32_t> palette;
    // flags is -1 at the end of data, so the table bit is tested only on a real byte.
    if (flags > 0 && (flags & 0x80))
        palette = ReadColourTable(cursor, flags);
    int transparent = -1;
    // Only extensions and image descriptors are walked. The first image descriptor is decoded and
    // returned.
    for (int introducer = cursor.Byte(); introducer == 0x21 || introducer == 0x2C; introducer = cursor.Byte()) {
        if (introducer == 0x2C)
            return ReadImageBlock(cursor, palette, transparent);
        const int label = cursor.Byte();
        // In a graphic control extension, bit 0 of the first byte enables transparency and the
        // fourth byte is the index. The last such extension before the image applies.
        if (label == 0xF9) {
            const int size = cursor.Byte();
            if (size <= 0)  // an empty extension: that byte was its terminator
                continue;
            const auto block = cursor.Take(static_cast<std::size_t>(size));
            if (block.size() >= 4 && (block[0] & 1))
                transparent = block[3];
        }
        // This skips the rest of the extension, including its zero terminator.
        if (!cursor.SkipSubBlocks())
            return nullptr;
    }
    return nullptr;  // the trailer, an unknown block or the end came before any image
}

}  // namespace Zest::ImageLib
