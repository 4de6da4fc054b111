/*
 * Records input and the results of operations as a bit-packed stream of records, and replays them.
 * Each record starts with a header from WriteHeader: the updates since the previous record in 4
 * bits, a class bit, and either a 1-bit mouse type or a 5-bit type; longer gaps are bridged with
 * filler records. When recording, EndRecord hands each finished record to the crash copy. When
 * playing, ReadHeader reads the next header once and keeps it until TakeInput, ExpectDue or a Take
 * or Replay method consumes the record; any mismatch or short read sets failed, which stops
 * further playback.
 */
#include "framework/app/DemoStream.h"

#include "framework/app/DemoCrashCopy.h"

#include <algorithm>
#include <cstdlib>

namespace Zest {

namespace {

constexpr int DeltaBits = 4;
constexpr int MaxDelta = DemoStream::MaxRecordDelta;
constexpr int TypeBits = 5;
constexpr int PositionBits = 12;
constexpr int MaxPosition = 4095;
constexpr int StepBits = 6;
constexpr int MaxStep = 31;
constexpr int ButtonBits = 3;
constexpr int CodeBits = 8;
constexpr int FailedTransfer = 2;  // a network result code whose content is not kept

static_assert(DeltaBits + 1 + TypeBits == DemoStream::FillerRecordBitCount);

}  // namespace

// The clamp keeps the delta within its 4-bit field, so the class bit and type stay intact.
std::uint32_t DemoStream::FillerRecordBits(int delta)
{
    // Delta, then the class bit (0), then the type.
    return static_cast<std::uint32_t>(std::clamp(delta, 0, MaxDelta)) | (std::uint32_t{RecFiller} << (DeltaBits + 1));
}

void DemoStream::WriteHeader(bool mouseClass, int recordType)
{
    // Example with MaxDelta m: a gap of 2m + 3 updates writes two fillers of m, then this record
    // with delta 3; each filler counts in recordCount.
    while (updateCount - lastRecordUpdate > MaxDelta) {
        buffer.WriteNumBits(FillerRecordBits(MaxDelta), FillerRecordBitCount);
        lastRecordUpdate += MaxDelta;
        ++recordCount;
    }
    // Writes 0 when updateCount is behind the last record.
    buffer.WriteNumBits(static_cast<std::uint32_t>(std::max(updateCount - lastRecordUpdate, 0)), DeltaBits);
    lastRecordUpdate = updateCount;
    ++recordCount;
    buffer.WriteNumBits(mouseClass ? 1 : 0, 1);
    // Mouse records use a single type bit and the others use 5, so only 2 mouse record types fit.
    buffer.WriteNumBits(static_cast<std::uint32_t>(recordType), mouseClass ? 1 : TypeBits);
}

void DemoStream::EndRecord()
{
    // Called only after all of a record's bits are written, so the crash copy never publishes part
    // of a record.
    if (crashCopy)
        crashCopy->Publish(buffer, lastRecordUpdate);
}

void DemoStream::RecordSimple(int recordType)
{
    if (!Recording())
        return;
    WriteHeader(false, recordType);
    EndRecord();
}

void DemoStream::RecordBit(int recordType, bool bit)
{
    if (!Recording())
        return;
    WriteHeader(false, recordType);
    buffer.WriteNumBits(bit ? 1 : 0, 1);
    EndRecord();
}

void DemoStream::RecordMinimise(bool minimised)
{
    if (!Recording())
        return;
    WriteHeader(false, RecMinimise);
    buffer.WriteBoolean(minimised);
    EndRecord();
}

void DemoStream::RecordCode(int recordType, int code)
{
    if (!Recording())
        return;
    WriteHeader(false, recordType);
    buffer.WriteNumBits(static_cast<std::uint32_t>(code), CodeBits);
    EndRecord();
}

void DemoStream::RecordWheel(int steps)
{
    RecordCode(RecWheel, steps);
}

void DemoStream::RecordMouseMove(int x, int y)
{
    if (!Recording())
        return;
    int dx = x - mouseX;
    int dy = y - mouseY;
    // An unchanged position writes nothing.
    if (dx == 0 && dy == 0)
        return;
    // A step beyond 31 on either axis needs an absolute position, clamped to 0..4095 to fit 12
    // bits.
    if (std::abs(dx) > MaxStep || std::abs(dy) > MaxStep) {
        mouseX = std::clamp(x, 0, MaxPosition);
        mouseY = std::clamp(y, 0, MaxPosition);
        WriteHeader(false, RecAbsoluteMouse);
        buffer.WriteNumBits(static_cast<std::uint32_t>(mouseX), PositionBits);
        buffer.WriteNumBits(static_cast<std::uint32_t>(mouseY), PositionBits);
    }
    // What the absolute record could not hold (a captured drag outside the window) follows in
    // relative steps.
    while (mouseX != x || mouseY != y) {
        // Each step moves at most 31 per axis; from an absolute x of 4095 to a target of 4200,
        // steps of 31, 31, 31 and 12 follow.
        const int stepX = std::clamp(x - mouseX, -MaxStep, MaxStep);
        const int stepY = std::clamp(y - mouseY, -MaxStep, MaxStep);
        WriteHeader(true, 0);
        buffer.WriteNumBits(static_cast<std::uint32_t>(stepX), StepBits);
        buffer.WriteNumBits(static_cast<std::uint32_t>(stepY), StepBits);
        mouseX += stepX;
        mouseY += stepY;
    }
    // One EndRecord after all the steps, so the whole move is published together.
    EndRecord();
}

void DemoStream::RecordButton(bool down, int button)
{
    if (!Recording())
        return;
    WriteHeader(true, 1);
    buffer.WriteNumBits(down ? 1 : 0, 1);
    buffer.WriteNumBits(static_cast<std::uint32_t>(button), ButtonBits);
    EndRecord();
}

void DemoStream::RecordScreenMode(bool windowed, int refreshRate)
{
    if (!Recording())
        return;
    WriteHeader(false, RecScreenMode);
    buffer.WriteBoolean(windowed);
    // The refresh rate is clamped to 0-255 to fit its byte.
    buffer.WriteByte(static_cast<std::uint8_t>(std::clamp(refreshRate, 0, 255)));
    EndRecord();
}

void DemoStream::RecordBlock(const std::vector<std::uint8_t>& bytes)
{
    if (!Recording())
        return;
    WriteHeader(false, RecSyncBlock);
    buffer.WriteLong(static_cast<std::uint32_t>(bytes.size()));
    buffer.WriteBytes(bytes.data(), bytes.size());
    EndRecord();
}

void DemoStream::RecordNetwork(const NetworkResult& result)
{
    if (!Recording())
        return;
    WriteHeader(false, RecNetwork);
    buffer.WriteLong(result.transferId);
    buffer.WriteByte(static_cast<std::uint8_t>(result.resultCode));
    // A failed transfer's content is recorded empty.
    buffer.WriteString(result.resultCode == FailedTransfer ? std::string() : result.content);
    EndRecord();
}

bool DemoStream::ReadHeader()
{
    // The header already read stays until its record is consumed, so RecordDue, Finished and
    // Overdue can be called repeatedly.
    if (!needRecordHeader)
        return true;
    // The shortest header is 4 delta bits, the class bit and a 1-bit mouse type.
    if (buffer.RemainingBits() < DeltaBits + 2)
        return false;
    // The zero bits that pad the last byte are the end of the stream, not a record.
    if (buffer.RemainingBits() < 8) {
        const std::int64_t at = buffer.readBitPos;
        // Peeks at the remaining bits and restores the position, so a real record in the last byte
        // is still read from its start.
        const bool padding = buffer.ReadNumBits(static_cast<int>(buffer.RemainingBits()), false) == 0;
        buffer.readBitPos = at;
        if (padding)
            return false;
    }
    // Deltas accumulate, so lastRecordUpdate is the absolute update of the record now due.
    lastRecordUpdate += buffer.ReadNumBits(DeltaBits, false);
    isMouse = buffer.ReadNumBits(1, false) != 0;
    type = buffer.ReadNumBits(isMouse ? 1 : TypeBits, false);
    needRecordHeader = false;
    return true;
}

bool DemoStream::RecordDue()
{
    if (!Playing() || failed || !ReadHeader())
        return false;
    // A record is due only on its exact update; one behind updateCount is Overdue instead.
    return updateCount == lastRecordUpdate;
}

bool DemoStream::Finished()
{
    return !Playing() || failed || !ReadHeader();
}

bool DemoStream::Overdue()
{
    return Playing() && !failed && ReadHeader() && lastRecordUpdate < updateCount;
}

bool DemoStream::HasBytes(std::int64_t n)
{
    // failed is sticky: once it is set, HasBytes, RecordDue, Finished, Overdue and ExpectDue all
    // report failure from then on.
    if (n < 0 || buffer.RemainingBits() < n * 8)
        failed = true;
    return !failed;
}

DemoInput DemoStream::TakeInput()
{
    DemoInput input;
    input.type = DueType();
    // Set before the body is read, so the next query reads the following header.
    needRecordHeader = true;
    switch (input.type) {
    case RecRelativeMouse:
        mouseX += buffer.ReadNumBits(StepBits, true);
        mouseY += buffer.ReadNumBits(StepBits, true);
        break;
    case RecMouseButton:
        input.flag = buffer.ReadNumBits(1, false) != 0;
        input.value = buffer.ReadNumBits(ButtonBits, true);
        break;
    case RecAbsoluteMouse:
        mouseX = buffer.ReadNumBits(PositionBits, false);
        mouseY = buffer.ReadNumBits(PositionBits, false);
        break;
    case RecActivation:
        input.flag = buffer.ReadNumBits(1, false) != 0;
        break;
    case RecMinimise:
        input.flag = buffer.ReadBoolean();
        break;
    case RecKeyDown:
    case RecKeyUp:
    case RecChar:
        input.value = buffer.ReadNumBits(CodeBits, false);
        break;
    case RecWheel:
        input.value = buffer.ReadNumBits(CodeBits, true);
        break;
    case RecScreenMode:
        input.flag = buffer.ReadBoolean();
        input.value = buffer.ReadByte();
        break;
    case RecClose:
    case RecMouseEnter:
    case RecMouseLeave:
    case RecLoadingComplete:
    case RecFiller:
        break;
    default:
        // An operation's record (settings, file, block) where input was expected: the run has
        // gone another way than the recorded one.
        failed = true;
        break;
    }
    // Every input carries the mouse position after the record, unchanged for records that are not
    // mouse records.
    input.x = mouseX;
    input.y = mouseY;
    return input;
}

bool DemoStream::ExpectDue(int expected)
{
    // A record of another type, or no record due, fails the whole playback.
    if (!RecordDue() || DueType() != expected) {
        failed = true;
        return false;
    }
    needRecordHeader = true;
    return true;
}

bool DemoStream::TakeBlock(std::vector<std::uint8_t>& bytes)
{
    if (!ExpectDue(RecSyncBlock) || !HasBytes(4))
        return false;
    const std::uint32_t length = buffer.ReadLong();
    // The length is checked against the remaining bits before the resize, so a corrupt length
    // cannot cause a large allocation.
    if (!HasBytes(length))
        return false;
    bytes.resize(length);
    buffer.ReadBytes(bytes.data(), length);
    return true;
}

bool DemoStream::TakeNetwork(NetworkResult& result)
{
    constexpr int FixedBytes = 4 + 1 + 2;  // id, result code, content length
    if (!ExpectDue(RecNetwork) || !HasBytes(FixedBytes))
        return false;
    result.transferId = buffer.ReadLong();
    result.resultCode = buffer.ReadByte();
    const std::uint16_t length = buffer.ReadShort();
    if (!HasBytes(length))
        return false;
    result.content.resize(length);
    buffer.ReadBytes(reinterpret_cast<std::uint8_t*>(result.content.data()), length);
    return true;
}

bool DemoStream::ReplayWrite(bool& result)
{
    // Returns false when not playing; during playback it returns true, with result holding the
    // recorded bit, or false on a mismatch.
    if (!Playing())
        return false;
    result = ExpectDue(RecSettingsWrite) && HasBytes(0) && buffer.ReadNumBits(1, false) != 0;
    return true;
}

bool DemoStream::ReplayRead(bool& result, std::uint32_t& valueType, std::vector<std::uint8_t>& data)
{
    // While playing this always returns true; valueType and data change only when the recorded
    // read succeeded and all its bytes are there.
    if (!Playing())
        return false;
    result = false;
    if (!ExpectDue(RecSettingsRead))
        return true;
    if (buffer.ReadNumBits(1, false) == 0)
        return true;
    if (!HasBytes(8))
        return true;
    valueType = buffer.ReadLong();
    const std::uint32_t length = buffer.ReadLong();
    if (!HasBytes(length))
        return true;
    data.resize(length);
    buffer.ReadBytes(data.data(), length);
    result = true;
    return true;
}

void DemoStream::RecordWrite(bool result)
{
    RecordBit(RecSettingsWrite, result);
}

void DemoStream::RecordRead(bool result, std::uint32_t valueType, const std::vector<std::uint8_t>& data)
{
    if (!Recording())
        return;
    // Mirrors ReplayRead: the success bit, then the value type, length and bytes only on success.
    WriteHeader(false, RecSettingsRead);
    buffer.WriteNumBits(result ? 1 : 0, 1);
    if (result) {
        buffer.WriteLong(valueType);
        buffer.WriteLong(static_cast<std::uint32_t>(data.size()));
        buffer.WriteBytes(data.data(), data.size());
    }
    EndRecord();
}

}  // namespace Zest
