#pragma once

#include "framework/app/SettingsDemoHook.h"
#include "framework/types/Buffer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Zest {

class DemoCrashCopy;

// Record kinds of the demo event stream (the 5-bit type of a class-0 record). The two compact
// mouse records (class 1) are RelativeMouse and MouseButton.
enum DemoRecordType : int {
    RecAbsoluteMouse = 0,
    RecActivation = 1,
    RecMinimise = 2,
    RecKeyDown = 3,
    RecKeyUp = 4,
    RecChar = 5,
    RecClose = 6,
    RecMouseEnter = 7,
    RecMouseLeave = 8,
    RecLoadingComplete = 9,
    RecSettingsRead = 11,
    RecSettingsWrite = 12,
    RecFileRead = 15,
    RecNetwork = 17,
    RecSyncBlock = 18,
    RecWheel = 21,
    RecScreenMode = 23,
    RecFiller = 31,
    RecRelativeMouse = 100,
    RecMouseButton = 101,
};

// One input record read back for playback. x, y: the pointer after a mouse record; value: the
// key, character, wheel steps, button (1 left, 2 left double, -1 right, -2 right double,
// 3 middle), the activation or minimised flag, or the refresh rate.
struct DemoInput {
    int type = RecFiller;
    int x = 0;
    int y = 0;
    int value = 0;
    bool flag = false;  // button down, active, minimised, windowed
};

// What a network transfer gave, as the demo stream keeps it. resultCode 2 is a failed transfer,
// whose content is not kept.
struct NetworkResult {
    std::uint32_t transferId = 0;
    int resultCode = 0;    // 0-255
    std::string content;   // at most 65,535 bytes are kept
};

// The demo event stream: writes records while a demo records, reads them back at the same
// update numbers while one plays. Every record starts with a 4-bit update delta; idle stretches
// longer than 15 updates are bridged with filler records. Reading trusts nothing: a payload
// longer than the bits that remain, or a record of another kind where an operation expects its
// own, marks the stream failed (the caller then stops with "Invalid demo file.").
class DemoStream : public SettingsDemoHook {
public:
    enum class Mode { Off, Record, Play };

    // `updateCount` is the application's update counter (not owned; it must outlive this).
    explicit DemoStream(const int& updateCount) : updateCount(updateCount) {}

    // A filler record (class 0, type 31) with `delta` (0-15) updates as its header: the bits of
    // FillerRecordBitCount, lowest first. The crash path appends closing fillers with it without
    // touching the buffer.
    static constexpr int FillerRecordBitCount = 10;
    static constexpr int MaxRecordDelta = 15;
    static std::uint32_t FillerRecordBits(int delta);

    Mode mode = Mode::Off;
    Buffer buffer;
    // Given each whole record as it is written, for the demo kept at a fault (not owned; none
    // when null).
    DemoCrashCopy* crashCopy = nullptr;
    int lastRecordUpdate = 0;
    int recordCount = 0;
    int mouseX = 0;  // the last recorded or replayed pointer position
    int mouseY = 0;
    bool failed = false;

    bool Recording() const { return mode == Mode::Record; }
    bool Playing() const { return mode == Mode::Play; }

    // --- Recording (each does nothing unless recording) ---
    void RecordSimple(int type);  // a record without payload
    void RecordBit(int type, bool bit);
    void RecordMinimise(bool minimised);
    void RecordCode(int type, int code);  // key down / up, character: 8 bits
    void RecordWheel(int steps);
    // Positions outside 0..4095 are written as a clamped absolute record followed by relative
    // records, so playback reaches the same point.
    void RecordMouseMove(int x, int y);
    void RecordButton(bool down, int button);
    void RecordScreenMode(bool windowed, int refreshRate);
    void RecordBlock(const std::vector<std::uint8_t>& bytes);
    void RecordNetwork(const NetworkResult& result);

    // --- Playback ---
    // True when a record is waiting at the current update (its header has been read).
    bool RecordDue();
    // True when no record is left to replay (or playback failed).
    bool Finished();
    // True when the next record was due at an update already passed: nothing took it when it was
    // due, so the run has gone another way than the recorded one.
    bool Overdue();
    // The type of the due record; only valid after RecordDue returned true.
    int DueType() const { return isMouse ? RecRelativeMouse + type : type; }
    // Reads the due record's payload (input kinds, filler, screen mode) and moves on.
    DemoInput TakeInput();
    // Replaces `bytes` with the due synchronised block; false (and failed) when none is due.
    bool TakeBlock(std::vector<std::uint8_t>& bytes);
    // Replaces `result` with the due network record; false (and failed) when none is due.
    bool TakeNetwork(NetworkResult& result);

    // SettingsDemoHook.
    bool ReplayWrite(bool& result) override;
    bool ReplayRead(bool& result, std::uint32_t& type, std::vector<std::uint8_t>& data) override;
    void RecordWrite(bool result) override;
    void RecordRead(bool result, std::uint32_t type, const std::vector<std::uint8_t>& data) override;

private:
    void WriteHeader(bool mouseClass, int recordType);
    // Called when a record (with its payload) is whole.
    void EndRecord();
    bool ReadHeader();
    // The due record must be of `expected`; else the stream is failed.
    bool ExpectDue(int expected);
    // Reads n bytes' worth of length-checked payload; false (failed) when fewer remain.
    bool HasBytes(std::int64_t n);

    const int& updateCount;
    bool needRecordHeader = true;
    bool isMouse = false;
    int type = 0;
};

}  // namespace Zest
