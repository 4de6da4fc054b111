#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Zest {

// A growable bit stream: the demo event stream and small serialised blocks. Bits are packed
// lowest first: bit i of the stream is bit (i mod 8) of byte i / 8. Multi-byte values are
// little-endian and need not be byte-aligned. Reads past the end yield zero bits.
class Buffer {
public:
    virtual ~Buffer() = default;

    // The n low bits of value, lowest first; n < 1 writes nothing, n is capped at 32.
    void WriteNumBits(std::uint32_t value, int n);
    // n bits, lowest first (stops early at the end of the data). With signExtend, a last bit of
    // 1 sets bits n..31 of the result.
    int ReadNumBits(int n, bool signExtend);

    void WriteByte(std::uint8_t b) { WriteNumBits(b, 8); }
    std::uint8_t ReadByte() { return static_cast<std::uint8_t>(ReadNumBits(8, false)); }
    // A whole byte, 1 or 0; any non-zero byte reads as true.
    void WriteBoolean(bool b) { WriteByte(b ? 1 : 0); }
    bool ReadBoolean() { return ReadByte() > 0; }
    void WriteShort(std::uint16_t value) { WriteNumBits(value, 16); }
    std::uint16_t ReadShort() { return static_cast<std::uint16_t>(ReadNumBits(16, false)); }
    void WriteLong(std::uint32_t value) { WriteNumBits(value, 32); }
    std::uint32_t ReadLong() { return static_cast<std::uint32_t>(ReadNumBits(32, false)); }
    // A 16-bit length, then the bytes. Text over 65,535 bytes is cut there, so the length is
    // always the number of bytes that follow.
    void WriteString(const std::string& text);
    // The reverse of WriteString; the length is trusted only as far as the bytes that remain.
    std::string ReadString();
    void WriteBytes(const std::uint8_t* bytes, std::size_t n);
    void ReadBytes(std::uint8_t* bytes, std::size_t n);

    // Bytes holding the data: (dataBitSize + 7) / 8.
    std::size_t GetDataLen() const { return (static_cast<std::size_t>(dataBitSize) + 7) / 8; }
    const std::uint8_t* GetData() const { return data.data(); }
    bool AtEnd() const { return readBitPos >= dataBitSize; }
    // Bits left to read; never negative.
    std::int64_t RemainingBits() const { return AtEnd() ? 0 : dataBitSize - readBitPos; }
    void Clear();
    // Replaces the content with n bytes, positions at the start.
    void SetData(const std::uint8_t* bytes, std::size_t n);
    void SeekFront() { readBitPos = 0; }

    std::vector<std::uint8_t> data;
    std::int64_t dataBitSize = 0;
    std::int64_t readBitPos = 0;
    std::int64_t writeBitPos = 0;
};

}  // namespace Zest
