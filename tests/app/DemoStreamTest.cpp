/*
 * Exercises the demo recording stack end to end: the bit-packed Buffer that every record is
 * written into, the DemoFile container and its parser, a DemoStream recorder and player sharing
 * one byte stream, and the helpers that turn remaining play time into a jump target or marker
 * label. The DemoStream tests pair a recording stream with a playing one: the recorder writes
 * records stamped with its update counter, the player is loaded with the same bytes, and each due
 * record is taken back in order. Corrupt inputs are built by patching bytes of a valid encoding,
 * so the offsets used depend on the exact layout written.
 */
#include "framework/app/DemoFile.h"
#include "framework/app/DemoJump.h"
#include "framework/app/DemoStream.h"
#include "framework/types/Buffer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Zest {
namespace {

TEST(BufferTest, ValuesReadBackAtAnyBitOffset)
{
    struct Case {
        // Ranges over 0, 1, 3 and 7 so the byte-sized values that follow begin at every kind of
        // misalignment, including none.
        int leadBits;  // bits written first, so the values start unaligned
    };
    for (const Case c : {Case{0}, Case{1}, Case{3}, Case{7}}) {
        Buffer b;
        b.WriteNumBits(0x5, c.leadBits);
        b.WriteNumBits(0x2A, 6);
        b.WriteByte(0xC3);
        b.WriteBoolean(true);
        b.WriteShort(0xBEEF);
        b.WriteLong(0xDEADBEEF);
        b.WriteString("hi there");
        // Only the low four bits of -3 are stored, and the signed 4-bit read at the end must
        // sign-extend them back to -3.
        b.WriteNumBits(static_cast<std::uint32_t>(-3), 4);
        // Skips the lead bits so the reads start exactly where the tested values were written.
        b.ReadNumBits(c.leadBits, false);
        EXPECT_EQ(b.ReadNumBits(6, false), 0x2A) << c.leadBits;
        EXPECT_EQ(b.ReadByte(), 0xC3);
        EXPECT_TRUE(b.ReadBoolean());
        EXPECT_EQ(b.ReadShort(), 0xBEEF);
        EXPECT_EQ(b.ReadLong(), 0xDEADBEEFu);
        EXPECT_EQ(b.ReadString(), "hi there");
        EXPECT_EQ(b.ReadNumBits(4, true), -3);
        EXPECT_TRUE(b.AtEnd());
        // The 8 * 18 counts the byte, boolean, short, long and the string's two-byte length plus
        // eight characters, so the boolean fills a whole byte; +7 rounds up. With 3 lead bits: (3
        // + 6 + 144 + 4 + 7) / 8 = 20 bytes.
        EXPECT_EQ(b.GetDataLen(), static_cast<std::size_t>((c.leadBits + 6 + 8 * 18 + 4 + 7) / 8));
    }
}

TEST(BufferTest, BitsArePackedLowestFirstAndReadsStopAtTheEnd)
{
    // Ten bits are written, so they fill one byte and spill two bits into a second.
    Buffer b;
    b.WriteNumBits(1, 1);
    b.WriteNumBits(0, 2);
    b.WriteNumBits(0x1F, 5);
    b.WriteNumBits(0x3, 2);
    ASSERT_EQ(b.data.size(), 2u);
    // The 1 lands in bit 0, the two zeros in bits 1 and 2, and 0x1F in bits 3 to 7, giving 0xF9.
    EXPECT_EQ(b.data[0], 0xF9);
    EXPECT_EQ(b.data[1], 0x03);
    b.ReadNumBits(8, false);
    EXPECT_EQ(b.ReadNumBits(8, false), 3);  // only two bits remained
    EXPECT_TRUE(b.AtEnd());
}

TEST(BufferTest, StringLengthIsTrustedOnlyAsFarAsTheBytesGo)
{
    Buffer b;
    // A hand-built length prefix claiming 60000 characters with only one character after it.
    b.WriteShort(60000);
    b.WriteByte('a');
    EXPECT_EQ(b.ReadString(), "a");
    Buffer longText;
    longText.WriteString(std::string(70000, 'x'));
    // A 70000-character string reads back as 65535 characters, the most its 16-bit length can
    // hold.
    EXPECT_EQ(longText.ReadString().size(), 65535u);
}

// A file whose every section is non-empty, so that cutting or patching any one of them gives a
// distinct failure.
DemoFile SampleFile()
{
    DemoFile file;
    file.seed = 123456789;
    file.versionText = "1.0";
    file.markers = {{"start", 5}, {"lap two", 4000}};
    file.length = 7777;
    file.stream = {0x12, 0x34, 0x56};
    return file;
}

TEST(DemoFileTest, FormatReadsBackFieldForField)
{
    const DemoFile file = SampleFile();
    const std::vector<std::uint8_t> bytes = file.Format();
    ASSERT_GE(bytes.size(), 8u);
    EXPECT_EQ(bytes[0], 0x78);  // magic, little-endian
    EXPECT_EQ(bytes[3], 0x42);
    // Byte 4 begins the version field in the header, which holds 2 for this format.
    EXPECT_EQ(bytes[4], 2);
    // The second argument is the version text the reader expects, so a file made for another
    // version can be reported by name.
    const DemoFileResult read = ParseDemoFile(bytes, "1.0");
    ASSERT_TRUE(read.file) << read.error;
    EXPECT_EQ(read.file->seed, file.seed);
    EXPECT_EQ(read.file->markers, file.markers);
    EXPECT_EQ(read.file->length, file.length);
    EXPECT_EQ(read.file->stream, file.stream);
}

TEST(DemoFileTest, DamagedOrForeignFilesAreRefused)
{
    const std::vector<std::uint8_t> good = SampleFile().Format();
    // Byte offsets: magic 0, version 4, seed 8, text length 12, text 14, marker block length 17,
    // marker count 21.
    const auto patched = [&](std::size_t at, std::vector<std::uint8_t> with) {
        std::vector<std::uint8_t> bytes = good;
        // Overwrites bytes in place without changing the length, so only the patched field is
        // wrong.
        std::copy(with.begin(), with.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
        return bytes;
    };
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::string error;
    };
    const std::string invalid = "Invalid demo file.";
    const Case cases[] = {
        {"empty", {}, invalid},
        {"wrong magic", patched(0, {0x79}), invalid},
        {"version text longer than the file", patched(12, {0xFF, 0xFF}), invalid},
        {"marker block longer than the file", patched(17, {0xFF, 0xFF, 0xFF, 0x7F}), invalid},
        {"more markers than the block holds", patched(21, {0xFF, 0xFF, 0xFF, 0xFF}), invalid},
        {"no event stream", std::vector<std::uint8_t>(good.begin(), good.end() - 3), invalid},
        {"cut in the header", std::vector<std::uint8_t>(good.begin(), good.begin() + 20), invalid},
        {"another version", patched(14, {'2'}), "This demo file appears to be for '2.0'"},
    };
    for (const Case& c : cases) {
        const DemoFileResult read = ParseDemoFile(c.bytes, "1.0");
        EXPECT_FALSE(read.file) << c.what;
        EXPECT_EQ(read.error, c.error) << c.what;
    }
}

// A recorder and a player over the same bytes, each with its own update counter.
struct StreamPair {
    // The counters are declared before the streams so they are initialised before the streams take
    // them. The streams follow later changes, so tests move time just by assigning the counters.
    int recordUpdate = 0;
    int playUpdate = 0;
    DemoStream recorder{recordUpdate};
    DemoStream player{playUpdate};

    StreamPair() { recorder.mode = DemoStream::Mode::Record; }
    void StartPlayback()
    {
        player.mode = DemoStream::Mode::Play;
        // Gives the player a copy of everything recorded so far, so record calls made after this
        // are not seen by the player.
        player.buffer.SetData(recorder.buffer.GetData(), recorder.buffer.GetDataLen());
    }
    // Every input record due at the player's update, in order.
    std::vector<DemoInput> DueInputs()
    {
        std::vector<DemoInput> inputs;
        // Drains every record stamped with the player's current update, so a later call at the
        // same update returns nothing.
        while (player.RecordDue())
            inputs.push_back(player.TakeInput());
        return inputs;
    }
};

TEST(DemoStreamTest, IdleStretchesAreBridgedWithFillers)
{
    StreamPair s;
    s.recordUpdate = 40;
    // The 40-update gap is bridged by filler records, and the player sees them at updates 15 and
    // 30, before the close at 40.
    s.recorder.RecordSimple(RecClose);
    // Two fillers (15 + 15), then the close with delta 10: three 10-bit headers.
    EXPECT_EQ(s.recorder.recordCount, 3);
    EXPECT_EQ(s.recorder.buffer.dataBitSize, 30);
    s.StartPlayback();
    std::vector<int> seen;
    for (s.playUpdate = 0; s.playUpdate <= 40; ++s.playUpdate)
        for (const DemoInput& input : s.DueInputs())
            seen.push_back(s.playUpdate * 100 + input.type);
    EXPECT_EQ(seen, (std::vector<int>{15 * 100 + RecFiller, 30 * 100 + RecFiller, 40 * 100 + RecClose}));
}

TEST(DemoStreamTest, MouseMovesChooseTheirRecordAndReplayToTheSamePoint)
{
    struct Case {
        const char* what;
        int x, y;
        std::vector<int> types;
    };
    const Case cases[] = {
        {"a jump of 40 pixels", 40, 0, {RecAbsoluteMouse}},
        {"a 3-pixel move", 3, -2, {RecRelativeMouse}},
        {"no move", 0, 0, {}},
        // A captured drag outside the window: clamped absolute, then relative steps.
        {"left of the window", -70, 10, {RecAbsoluteMouse, RecRelativeMouse, RecRelativeMouse, RecRelativeMouse}},
        {"beyond 4095", 4100, 4095, {RecAbsoluteMouse, RecRelativeMouse}},
    };
    for (const Case& c : cases) {
        StreamPair s;
        // Both streams start from the same x, so relative records replay to the same point they
        // were recorded from.
        s.recorder.mouseX = s.player.mouseX = 0;
        s.recorder.RecordMouseMove(c.x, c.y);
        s.StartPlayback();
        std::vector<int> types;
        DemoInput last;
        for (const DemoInput& input : s.DueInputs()) {
            types.push_back(input.type);
            last = input;
        }
        EXPECT_EQ(types, c.types) << c.what;
        if (!c.types.empty()) {
            // However the move was split into records, the last one replayed lands on the
            // requested point.
            EXPECT_EQ(last.x, c.x) << c.what;
            EXPECT_EQ(last.y, c.y) << c.what;
        }
    }
}

TEST(DemoStreamTest, InputRecordsReplayAtTheirUpdates)
{
    StreamPair s;
    s.recordUpdate = 3;
    s.recorder.RecordButton(true, -2);
    s.recorder.RecordCode(RecKeyDown, 0xBB);
    s.recordUpdate = 9;
    s.recorder.RecordWheel(-3);
    s.recorder.RecordBit(RecActivation, true);
    s.recorder.RecordMinimise(true);
    s.recorder.RecordScreenMode(false, 60);
    s.StartPlayback();
    s.playUpdate = 2;
    // Nothing is due before update 3, even though records exist in the stream.
    EXPECT_TRUE(s.DueInputs().empty());
    s.playUpdate = 3;
    const std::vector<DemoInput> atThree = s.DueInputs();
    ASSERT_EQ(atThree.size(), 2u);
    EXPECT_EQ(atThree[0].type, RecMouseButton);
    EXPECT_TRUE(atThree[0].flag);
    EXPECT_EQ(atThree[0].value, -2);
    EXPECT_EQ(atThree[1].value, 0xBB);
    s.playUpdate = 9;
    const std::vector<DemoInput> atNine = s.DueInputs();
    ASSERT_EQ(atNine.size(), 4u);
    EXPECT_EQ(atNine[0].value, -3);
    EXPECT_TRUE(atNine[1].flag);
    EXPECT_TRUE(atNine[2].flag);
    EXPECT_FALSE(atNine[3].flag);
    EXPECT_EQ(atNine[3].value, 60);
    // Every record was taken at its own update in the order written, so playback never lost its
    // place.
    EXPECT_FALSE(s.player.failed);
}

TEST(DemoStreamTest, OperationsGetTheirRecordedResultsAndRefuseAnotherKind)
{
    StreamPair s;
    s.recorder.RecordRead(true, 4, {1, 2, 3, 4});
    s.recorder.RecordRead(false, 0, {});
    s.recorder.RecordWrite(false);
    s.recorder.RecordBlock({9, 8, 7});
    s.StartPlayback();
    bool result = false;
    std::uint32_t type = 0;
    std::vector<std::uint8_t> data;
    // Each replay call hands back the recorded result, the type and the data read.
    ASSERT_TRUE(s.player.ReplayRead(result, type, data));
    EXPECT_TRUE(result);
    EXPECT_EQ(type, 4u);
    EXPECT_EQ(data, (std::vector<std::uint8_t>{1, 2, 3, 4}));
    ASSERT_TRUE(s.player.ReplayRead(result, type, data));
    EXPECT_FALSE(result);
    ASSERT_TRUE(s.player.ReplayWrite(result));
    EXPECT_FALSE(result);
    // The block is next: a settings read here is a run gone another way.
    EXPECT_TRUE(s.player.ReplayRead(result, type, data));
    EXPECT_FALSE(result);
    EXPECT_TRUE(s.player.failed);
}

TEST(DemoStreamTest, APayloadLongerThanTheStreamFailsWithoutReading)
{
    StreamPair s;
    s.recorder.RecordBlock({1, 2, 3});
    s.StartPlayback();
    // Claim a huge block: the 32-bit length follows the 10-bit header.
    s.player.buffer.data[1] |= 0xFC;
    s.player.buffer.data[2] = s.player.buffer.data[3] = s.player.buffer.data[4] = 0xFF;
    std::vector<std::uint8_t> bytes;
    EXPECT_FALSE(s.player.TakeBlock(bytes));
    EXPECT_TRUE(s.player.failed);
    // The impossible length is refused before any bytes are copied into the output.
    EXPECT_TRUE(bytes.empty());
}

TEST(DemoStreamTest, NetworkResultsReplayAsRecordedAndAreCheckedAgainstTheStream)
{
    const NetworkResult recorded[] = {
        {7, 0, "report accepted"},
        {8, 2, "text of a failed transfer is not kept"},
        {0xFFFFFFFF, 255, std::string(70000, 'x')},
    };
    // Ids and codes come back unchanged; the second result's text comes back empty and the third's
    // is cut to 65535 characters.
    const NetworkResult expected[] = {
        {7, 0, "report accepted"},
        {8, 2, ""},
        {0xFFFFFFFF, 255, std::string(65535, 'x')},
    };
    StreamPair s;
    for (const NetworkResult& result : recorded)
        s.recorder.RecordNetwork(result);
    s.recorder.RecordSimple(RecClose);
    s.StartPlayback();
    for (const NetworkResult& want : expected) {
        NetworkResult got;
        ASSERT_TRUE(s.player.TakeNetwork(got));
        EXPECT_EQ(got.transferId, want.transferId);
        EXPECT_EQ(got.resultCode, want.resultCode);
        EXPECT_EQ(got.content, want.content);
    }
    NetworkResult none;
    // Taking a network result when another record kind is next fails and marks the player failed.
    EXPECT_FALSE(s.player.TakeNetwork(none)) << "the close is next";
    EXPECT_TRUE(s.player.failed);

    // Content cut short by the end of the file.
    StreamPair cut;
    cut.recorder.RecordNetwork({1, 0, "abcdef"});
    cut.StartPlayback();
    // Drops the last three content bytes, so the stored length runs past the end of the data.
    cut.player.buffer.SetData(cut.recorder.buffer.GetData(), cut.recorder.buffer.GetDataLen() - 3);
    EXPECT_FALSE(cut.player.TakeNetwork(none));
    EXPECT_TRUE(cut.player.failed);
}

TEST(DemoJumpTest, RemainingTimeBecomesATargetUpdateInsideTheDemo)
{
    // A 10-minute demo at 10 ms per update: 60,000 updates.
    struct Case {
        const char* text;
        int target;
    };
    const Case cases[] = {
        {"0", 59900},           // one second before the end
        {"90", 50900},
        {"1:30", 50900},
        {"0:01:30", 50900},
        {"9:59", 0},            // one second more than the demo: the start
        {"99999999999", 0},     // past any 32-bit product
        {"-5", 60000},          // after the end: the end
        {"", 59900},
        {"abc", 59900},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DemoJumpTarget(c.text, 60000, 10), c.target) << c.text;
    // With 1 ms per update, "1" gives 500 - 2 * 1000, held at 0.
    EXPECT_EQ(DemoJumpTarget("1", 500, 0), 0);  // a zero frame time is taken as 1 ms
}

TEST(DemoJumpTest, MarkerLinesShowTheNameAndThePlayTimeLeftAtTheMarker)
{
    struct Case {
        const char* name;
        int update;
        int demoLength;
        int frameTime;
        const char* line;
    };
    const Case cases[] = {
        {"start", 0, 60000, 10, "start (00:10:00)"},
        {"lap two", 59901, 60000, 10, "lap two (00:00:00)"},  // 0.99 s left: whole seconds
        {"x", 100, 100, 10, "x (00:00:00)"},
        {"past the end", 70000, 60000, 10, "past the end (00:00:00)"},
        {"%s %d", 0, 360000, 10, "%s %d (01:00:00)"},  // names are text, not formats
        {"long", 0, 2000000000, 20, "long (11111:06:40)"},  // 40 million seconds: no overflow
    };
    for (const Case& c : cases)
        EXPECT_EQ(MarkerLine(c.name, c.update, c.demoLength, c.frameTime), c.line) << c.name;
}

}  // namespace
}  // namespace Zest
