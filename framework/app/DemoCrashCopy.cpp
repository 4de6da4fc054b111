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
            if (bit == 0)
                bytes[byte] = 0;
            bytes[byte] = static_cast<std::uint8_t>(bytes[byte] | (((value >> i) & 1u) << bit));
        }
    }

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

}  // namespace

void DemoCrashCopy::Prepare(const DemoFile& fields, const std::string& path)
{
    header = fields.FormatHeader();
    filePath.assign(path.begin(), path.end());
    filePath.push_back('\0');
    const std::string temporary = path + ".tmp";
    temporaryPath.assign(temporary.begin(), temporary.end());
    temporaryPath.push_back('\0');
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
}

bool DemoCrashCopy::Write(const Buffer& stream, int lastRecordUpdate, int updateCount) const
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

    // The stream's bytes up to its write position; its last, partial byte goes on in the tail.
    const std::int64_t endBit = std::clamp<std::int64_t>(stream.writeBitPos, 0,
                                                         static_cast<std::int64_t>(stream.data.size()) * BitsPerByte);
    const std::size_t wholeBytes = static_cast<std::size_t>(endBit / BitsPerByte);
    const int partialBits = static_cast<int>(endBit % BitsPerByte);
    out.Write(stream.data.data(), wholeBytes);
    TailBits tail(out, partialBits > 0 ? stream.data[wholeBytes] : 0, partialBits);
    int last = lastRecordUpdate;
    while (updateCount - last > DemoStream::MaxRecordDelta) {
        tail.Append(DemoStream::FillerRecordBits(DemoStream::MaxRecordDelta), DemoStream::FillerRecordBitCount);
        last += DemoStream::MaxRecordDelta;
    }
    tail.Append(DemoStream::FillerRecordBits(updateCount - last), DemoStream::FillerRecordBitCount);
    tail.Finish();
    return out.Commit(filePath.data());
}

}  // namespace Zest
