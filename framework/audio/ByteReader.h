#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace Zest {

// Bounds-checked reads of little- and big-endian values from a byte span, for file parsers.
// A read past the end gives 0 and marks the reader failed; callers check Ok() once at the end.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes, std::size_t offset = 0) : bytes(bytes), offset(offset) {}

    std::uint16_t U16LE() { return static_cast<std::uint16_t>(Take(2, false)); }
    std::uint32_t U32LE() { return static_cast<std::uint32_t>(Take(4, false)); }
    std::uint64_t U64LE() { return Take(8, false); }
    std::uint32_t U32BE() { return static_cast<std::uint32_t>(Take(4, true)); }
    void Skip(std::size_t count) { Span(count); }
    // The next `count` bytes, or an empty span (and failure) when fewer remain.
    std::span<const std::uint8_t> Span(std::size_t count)
    {
        if (count > Remaining()) {
            failed = true;
            offset = bytes.size();
            return {};
        }
        offset += count;
        return bytes.subspan(offset - count, count);
    }
    std::size_t Remaining() const { return bytes.size() - offset; }
    std::size_t Offset() const { return offset; }
    bool Ok() const { return !failed; }

private:
    std::uint64_t Take(std::size_t count, bool bigEndian)
    {
        const std::span<const std::uint8_t> part = Span(count);
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < part.size(); ++i) {
            const std::size_t index = bigEndian ? i : part.size() - 1 - i;
            value = (value << 8) | part[index];
        }
        return value;
    }

    std::span<const std::uint8_t> bytes;
    std::size_t offset;
    bool failed = false;
};

}  // namespace Zest
