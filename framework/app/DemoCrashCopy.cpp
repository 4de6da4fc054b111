/*
 * Builds everything a fault handler needs before the fault comes. Prepare formats the header,
 * keeps both paths as terminated char arrays and allocates the room. After each record, Publish
 * copies the stream's newly finished bytes into the room, then stores the packed StreamEnd word
 * with release order. WritePublished loads that word with acquire order and passes the room to
 * WriteFile, which writes the header, demo length and stream, then closes with filler records
 * through TailBits; Write takes the same route from a live stream.
 */
#include "framework/app/DemoCrashCopy.h"

#include "framework/app/DemoFile.h"
#include "framework/app/DemoStream.h"
#include "framework/platform/RawFileWriter.h"
#include "framework/types/Buffer.h"

#include <algorithm>
#include <filesystem>

namespace Zest {

namespace {

constexpr int BitsPerByte = 8;
// The closing records are built in this much fixed room and written out whenever it fills.
constexpr std::size_t TailBytes = 256;

// A fixed-size bit writer for the closing records: continues the stream's last partial byte.
class TailBits {
public:
    // The mask keeps the stream's partialBits low bits and clears the rest, which the appended
    // bits then fill; with 0 partial bits the byte starts empty.
    TailBits(RawFileWriter& out, std::uint8_t partialByte, int partialBits)
        : out(out), bitPosition(static_cast<std::size_t>(partialBits))
    {
        bytes[0] = static_cast<std::uint8_t>(partialByte & ((1u << partialBits) - 1));
    }

    void Append(std::uint32_t value, int count)
    {
        for (int i = 0; i < count; ++i, ++bitPosition) {
            if (bitPosition == TailBytes * BitsPerByte)
                FlushWholeBytes();
            const std::size_t byte = bitPosition / BitsPerByte;
            const int bit = static_cast<int>(bitPosition % BitsPerByte);
            // A byte is cleared when its first bit arrives, because after a flush it still holds
            // earlier bits.
            if (bit == 0)
                bytes[byte] = 0;
            bytes[byte] = static_cast<std::uint8_t>(bytes[byte] | (((value >> i) & 1u) << bit));
        }
    }

    // Rounds up: 13 bits in the room write 2 bytes, with the unused high bits zero.
    void Finish() { out.Write(bytes, (bitPosition + BitsPerByte - 1) / BitsPerByte); }

private:
    // Called only when the room is full, so every byte is whole.
    void FlushWholeBytes()
    {
        out.Write(bytes, TailBytes);
        bitPosition = 0;
    }

    RawFileWriter& out;
    std::uint8_t bytes[TailBytes] = {};
    std::size_t bitPosition;
};

// The word: whole bytes (24 bits), partial bits (3), their values (7), last record update (30).
constexpr int WholeBytesBits = 24;
constexpr int PartialCountBits = 3;
constexpr int PartialValueBits = 7;
constexpr int UpdateBits = 64 - WholeBytesBits - PartialCountBits - PartialValueBits;
static_assert(DemoCrashCopy::Capacity < (std::size_t{1} << WholeBytesBits));

std::uint64_t LowBits(std::uint64_t value, int count)
{
    return value & ((std::uint64_t{1} << count) - 1);
}

}  // namespace

bool DemoCrashCopy::StreamEnd::Fits(std::size_t wholeBytes, int lastRecordUpdate)
{
    // A stream past the room, or an update that is negative or needs more than 30 bits, is
    // refused, so Pack loses nothing.
    return wholeBytes <= Capacity && lastRecordUpdate >= 0 &&
           static_cast<std::uint64_t>(lastRecordUpdate) < (std::uint64_t{1} << UpdateBits);
}

// From the low end: 24 bits of whole bytes, 3 bits of partial count, 7 bits of partial value, then
// 30 bits of update. 7 value bits suffice because a partial byte has at most 7 bits.
std::uint64_t DemoCrashCopy::StreamEnd::Pack() const
{
    std::uint64_t word = LowBits(static_cast<std::uint64_t>(lastRecordUpdate), UpdateBits);
    word = (word << PartialValueBits) | LowBits(partialByte, PartialValueBits);
    word = (word << PartialCountBits) | LowBits(static_cast<std::uint64_t>(partialBits), PartialCountBits);
    return (word << WholeBytesBits) | LowBits(wholeBytes, WholeBytesBits);
}

DemoCrashCopy::StreamEnd DemoCrashCopy::StreamEnd::Unpack(std::uint64_t word)
{
    StreamEnd end;
    end.wholeBytes = static_cast<std::size_t>(LowBits(word, WholeBytesBits));
    word >>= WholeBytesBits;
    end.partialBits = static_cast<int>(LowBits(word, PartialCountBits));
    word >>= PartialCountBits;
    end.partialByte = static_cast<std::uint8_t>(LowBits(word, PartialValueBits));
    end.lastRecordUpdate = static_cast<int>(word >> PartialValueBits);
    return end;
}

// The stream up to its write position, whatever its buffer holds beyond.
DemoCrashCopy::StreamEnd DemoCrashCopy::EndOf(const Buffer& stream, int lastRecordUpdate)
{
    // Example: writeBitPos 83 gives 10 whole bytes, 3 partial bits and the low 3 bits of data[10].
    // The clamp keeps that index inside data.
    const std::int64_t endBit = std::clamp<std::int64_t>(stream.writeBitPos, 0,
                                                         static_cast<std::int64_t>(stream.data.size()) * BitsPerByte);
    StreamEnd end;
    end.wholeBytes = static_cast<std::size_t>(endBit / BitsPerByte);
    end.partialBits = static_cast<int>(endBit % BitsPerByte);
    if (end.partialBits > 0)
        end.partialByte = static_cast<std::uint8_t>(stream.data[end.wholeBytes] & ((1u << end.partialBits) - 1));
    end.lastRecordUpdate = lastRecordUpdate;
    return end;
}

void DemoCrashCopy::Prepare(const DemoFile& fields, const std::string& path)
{
    header = fields.FormatHeader();
    filePath.assign(path.begin(), path.end());
    filePath.push_back('\0');
    const std::string temporary = path + ".tmp";
    temporaryPath.assign(temporary.begin(), temporary.end());
    temporaryPath.push_back('\0');
    std::error_code ignored;
    // Errors are ignored here; a missing folder shows up as a failed open in WriteFile.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    // Left uninitialised: the system gives the pages only as the stream fills them.
    room.reset(new std::uint8_t[Capacity]);
    roomFilled = 0;
    // Word 0 unpacks to an empty stream with its last record at update 0, so a fault before any
    // Publish still writes the header and fillers.
    published.store(0, std::memory_order_release);
}

void DemoCrashCopy::Publish(const Buffer& stream, int lastRecordUpdate)
{
    if (!room)
        return;
    const StreamEnd end = EndOf(stream, lastRecordUpdate);
    // A stream past the room, or one shorter than what the room already holds, leaves the last
    // publication as it was.
    if (!StreamEnd::Fits(end.wholeBytes, end.lastRecordUpdate) || end.wholeBytes < roomFilled)
        return;
    // Only bytes the stream has finished with: the partial one travels in the word.
    std::copy(stream.data.begin() + static_cast<std::ptrdiff_t>(roomFilled),
              stream.data.begin() + static_cast<std::ptrdiff_t>(end.wholeBytes), room.get() + roomFilled);
    // Bytes below roomFilled were copied before and never change, so each call copies only what
    // the last record finished.
    roomFilled = end.wholeBytes;
    // Stored after the copy with release order, so a handler that loads the word also sees the
    // bytes it covers.
    published.store(end.Pack(), std::memory_order_release);
}

bool DemoCrashCopy::WritePublished(int updateCount) const
{
    if (!room)
        return false;
    return WriteFile(room.get(), StreamEnd::Unpack(published.load(std::memory_order_acquire)), updateCount);
}

bool DemoCrashCopy::Write(const Buffer& stream, int lastRecordUpdate, int updateCount) const
{
    return WriteFile(stream.data.data(), EndOf(stream, lastRecordUpdate), updateCount);
}

bool DemoCrashCopy::WriteFile(const std::uint8_t* bytes, const StreamEnd& end, int updateCount) const
{
    if (!Prepared())
        return false;
    RawFileWriter out;
    if (!out.Open(temporaryPath.data()))
        return false;
    out.Write(header.data(), header.size());
    const std::uint32_t length = static_cast<std::uint32_t>(updateCount);
    const std::uint8_t lengthBytes[4] = {static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8),
                                         static_cast<std::uint8_t>(length >> 16),
                                         static_cast<std::uint8_t>(length >> 24)};
    out.Write(lengthBytes, sizeof(lengthBytes));

    // The stream's whole bytes; its last, partial byte goes on in the tail.
    out.Write(bytes, end.wholeBytes);
    TailBits tail(out, end.partialByte, end.partialBits);
    int last = end.lastRecordUpdate;
    // The gap to updateCount is closed in fillers of MaxRecordDelta, the most one delta holds; the
    // last filler lands exactly on updateCount, with delta 0 if nothing is left.
    while (updateCount - last > DemoStream::MaxRecordDelta) {
        tail.Append(DemoStream::FillerRecordBits(DemoStream::MaxRecordDelta), DemoStream::FillerRecordBitCount);
        last += DemoStream::MaxRecordDelta;
    }
    tail.Append(DemoStream::FillerRecordBits(updateCount - last), DemoStream::FillerRecordBitCount);
    tail.Finish();
    return out.Commit(filePath.data());
}

}  // namespace Zest
