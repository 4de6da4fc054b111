/*
 * Writes and reads a bit stream stored in data. The write position and the read position move
 * independently. dataBitSize is the furthest point any write has reached, and reads stop there.
 * Whole-byte helpers and strings are built on the two bit routines. Clear and SetData reset all
 * three positions.
 */
#include "framework/types/Buffer.h"

#include <algorithm>

namespace Zest {

namespace {

constexpr int BitsPerValue = 32;
constexpr std::size_t MaxStringBytes = 0xFFFF;

}  // namespace

void Buffer::WriteNumBits(std::uint32_t value, int n)
{
    // The cap keeps every shift of value below 32 bits.
    n = std::min(n, BitsPerValue);
    for (int bit = 0; bit < n; ++bit) {
        // A fresh zero byte is appended when a write enters a byte past the end; bits are then
        // only ORed in. Example: 3 bits of 5 written at bit 6 set bit 6 of byte 0, leave bit 7
        // clear, and set bit 0 of a new byte 1.
        if (writeBitPos % 8 == 0 && static_cast<std::size_t>(writeBitPos / 8) >= data.size())
            data.push_back(0);
        if ((value >> bit) & 1u)
            data[static_cast<std::size_t>(writeBitPos / 8)] |= static_cast<std::uint8_t>(1u << (writeBitPos % 8));
        ++writeBitPos;
    }
    // Using max means a write behind the end never shrinks the data.
    dataBitSize = std::max(dataBitSize, writeBitPos);
}

int Buffer::ReadNumBits(int n, bool signExtend)
{
    n = std::min(n, BitsPerValue);
    std::uint32_t value = 0;
    bool lastBit = false;
    // Bits past dataBitSize are never read and stay zero in the result.
    for (int bit = 0; bit < n && readBitPos < dataBitSize; ++bit) {
        lastBit = (data[static_cast<std::size_t>(readBitPos / 8)] >> (readBitPos % 8)) & 1u;
        if (lastBit)
            value |= 1u << bit;
        ++readBitPos;
    }
    // Example: 4 bits reading 0xD (last bit 1) become 0xFFFFFFFD, which is -3. The n < 32 test
    // avoids a shift by 32.
    if (signExtend && lastBit && n < BitsPerValue && n > 0)
        value |= ~0u << n;
    return static_cast<int>(value);
}

void Buffer::WriteString(const std::string& text)
{
    const std::size_t length = std::min(text.size(), MaxStringBytes);
    WriteShort(static_cast<std::uint16_t>(length));
    WriteBytes(reinterpret_cast<const std::uint8_t*>(text.data()), length);
}

std::string Buffer::ReadString()
{
    const std::uint16_t declared = ReadShort();
    // Example: a declared 10 with 40 bits left reads 5 bytes.
    const std::size_t length = std::min<std::size_t>(declared, static_cast<std::size_t>(RemainingBits() / 8));
    std::string text(length, '\0');
    ReadBytes(reinterpret_cast<std::uint8_t*>(text.data()), length);
    return text;
}

void Buffer::WriteBytes(const std::uint8_t* bytes, std::size_t n)
{
    // The fast path works only when the write position is byte-aligned exactly at the end of data.
    // Any other position goes bit by bit through WriteByte.
    if (writeBitPos % 8 == 0 && static_cast<std::size_t>(writeBitPos / 8) == data.size()) {
        // Aligned at the end: append whole bytes at once, the common case for file contents.
        data.insert(data.end(), bytes, bytes + n);
        writeBitPos += static_cast<std::int64_t>(n) * 8;
        dataBitSize = std::max(dataBitSize, writeBitPos);
        return;
    }
    for (std::size_t i = 0; i < n; ++i)
        WriteByte(bytes[i]);
}

void Buffer::ReadBytes(std::uint8_t* bytes, std::size_t n)
{
    // Bytes past the end come back as zero.
    for (std::size_t i = 0; i < n; ++i)
        bytes[i] = ReadByte();
}

void Buffer::Clear()
{
    data.clear();
    dataBitSize = readBitPos = writeBitPos = 0;
}

void Buffer::SetData(const std::uint8_t* bytes, std::size_t n)
{
    data.assign(bytes, bytes + n);
    // SetData sets the size to whole bytes; any later write starts again at bit 0.
    dataBitSize = static_cast<std::int64_t>(n) * 8;
    readBitPos = 0;
    writeBitPos = 0;
}

}  // namespace Zest
