// The crash report's lines, from plain captured data.
#include "framework/app/CrashReport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Zest {
namespace {

// Checks each kind of line the crash report writes, fed plain values instead of a real fault:
// exception lines, stack frames, the module location and the registers, plus the helpers that turn
// report text into readable text, elapsed time and window text. Tests that write a report build a
// fresh one with make_unique and compare its bytes through Text, which copies exactly Size bytes
// from Data, so a missing or extra byte fails the comparison. Report lines end in CR LF; only the
// window text turns them into LF.
std::string Text(const CrashReport& report)
{
    return std::string(report.Data(), report.Size());
}

TEST(CrashReportTest, ExceptionLineNamesKnownCodesAndFlagsUnknownOnes)
{
    struct Case {
        std::uint32_t code;
        const char* line;
    };
    // Code zero has a name of its own, while 0x40000015 is in no table and takes the "Unknown
    // exception:" form; the code prints as lowercase hex without padding, the address as eight
    // uppercase digits and the thread as bare uppercase hex.
    const Case cases[] = {
        {0xC0000005, "Exception: Access Violation (code 0xc0000005) at address 0040123A in thread 1A2B\r\n"},
        {0xC0000094, "Exception: Integer Divide by Zero (code 0xc0000094) at address 0040123A in thread 1A2B\r\n"},
        {0xC00000FD, "Exception: Stack Overflow (code 0xc00000fd) at address 0040123A in thread 1A2B\r\n"},
        {0x00000000, "Exception: Wait 0 (code 0x0) at address 0040123A in thread 1A2B\r\n"},
        {0x40000015, "Unknown exception: (code 0x40000015) at address 0040123A in thread 1A2B\r\n"},
    };
    for (const Case& c : cases) {
        auto report = std::make_unique<CrashReport>();
        report->AddException(c.code, 0x40123A, 0x1A2B);
        EXPECT_EQ(Text(*report), c.line);
    }
}

TEST(CrashReportTest, FrameLineUsesTheSymbolWhenKnownElseSegmentAndModule)
{
    auto report = std::make_unique<CrashReport>();
    AddressInfo named;
    named.symbol = "Zest::ZestAppBase::Init()";
    named.displacement = 0x62;
    // The two values print in order as uppercase hex, then the symbol and its displacement in hex,
    // so 0x62 becomes +62.
    report->AddFrame({0x7FFC0010, 0x55501234}, named);
    AddressInfo anonymous;
    anonymous.module = "libc.so.6";
    anonymous.segment = 2;
    anonymous.offset = 0x1249;
    // Without a symbol the line falls back to segment and offset, padded to four and eight digits
    // (2 and 0x1249 give 0002:00001249), then the module.
    report->AddFrame({0x7FFC0090, 0x7F001249}, anonymous);
    EXPECT_EQ(Text(*report), "7FFC0010 55501234 Zest::ZestAppBase::Init()+62\r\n"
                             "7FFC0090 7F001249 0002:00001249 libc.so.6\r\n");
}

// The fault handler writes symbol names as the linker has them; the report window's process
// makes them readable, and leaves every other byte as it was.
TEST(CrashReportTest, ReadableReportDemanglesOnlyTheFramesSymbolNames)
{
    struct Case {
        std::string written;
        std::string readable;
    };
    // Only names that demangle change: a _Z name that fails stays as written, one glued to other
    // text (x_Z1fv) stays, a name at the very end with no line break still changes, and empty
    // input stays empty.
    const Case cases[] = {
        {"7FFC0010 55501234 _ZN4Zest11ZestAppBase4InitEv+62\r\n",
         "7FFC0010 55501234 Zest::ZestAppBase::Init()+62\r\n"},
        {"A B _ZN4Zest3FooEi+1\r\nC D _ZdlPv+5\r\n", "A B Zest::Foo(int)+1\r\nC D operator delete(void*)+5\r\n"},
        {"7FFC0090 7F001249 0002:00001249 libc.so.6\r\n", "7FFC0090 7F001249 0002:00001249 libc.so.6\r\n"},
        {"A B abort+D2\r\n", "A B abort+D2\r\n"},
        {"A B _Zjunk+3\r\n", "A B _Zjunk+3\r\n"},
        {"Product: x_Z1fv\r\n", "Product: x_Z1fv\r\n"},
        {"ends in _Z1fv", "ends in f()"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadableReport(c.written), c.readable) << c.written;
}

TEST(CrashReportTest, LocationAndRegistersKeepTheirLineOrder)
{
    auto report = std::make_unique<CrashReport>();
    AddressInfo where;
    where.module = "Vantro";
    where.segment = 2;
    where.offset = 0x5EDF0;
    report->AddLocation(where);
    FaultRegisters registers;
    registers.known = true;
    registers.general[0] = 0x11;
    registers.ip = 0xAB;
    registers.bp = 0xCD;
    registers.segments[0] = 0x33;
    registers.flags = 0x246;
    report->AddRegisters(registers);
    const std::string text = Text(*report);
    // The location comes first, a blank line follows, and the registers start with RAX right after
    // it.
    EXPECT_EQ(text.rfind("Module: Vantro\r\nLogical Address: 0002:0005EDF0\r\n\r\nRAX:0000000000000011 RBX:", 0), 0u);
    // Fields left unset print as zeros, such as RSP and every segment but CS.
    EXPECT_NE(text.find("\r\nRIP:00000000000000AB RSP:0000000000000000  RBP:00000000000000CD\r\n"
                        "CS:0033 SS:0000 DS:0000 ES:0000 FS:0000 GS:0000\r\nFlags:00000246\r\n\r\n"),
              std::string::npos)
        << text;

    auto unknown = std::make_unique<CrashReport>();
    // With known left unset, the registers add no bytes at all.
    unknown->AddRegisters(FaultRegisters{});
    EXPECT_EQ(unknown->Size(), 0u);
}

TEST(CrashReportTest, StopsAtItsCapacityWithoutOverrunning)
{
    auto report = std::make_unique<CrashReport>();
    // A hundred lines of 1000 bytes reach kCapacity, where writing stops and a terminator still
    // follows the last byte.
    const std::string chunk(1000, 'x');
    for (int i = 0; i < 100; ++i)
        report->Line("%s", chunk.c_str());
    EXPECT_EQ(report->Size(), CrashReport::kCapacity);
    EXPECT_EQ(report->Data()[report->Size()], '\0');
    report->Clear();
    report->Append("after");
    EXPECT_EQ(Text(*report), "after");
}

TEST(CrashReportTest, ElapsedTimeAsHoursMinutesSeconds)
{
    struct Case {
        std::int64_t ms;
        const char* text;
    };
    // Negative times clamp to zero, parts of a second are dropped, and hours grow past two digits:
    // 360,000,000 ms is 100 hours.
    const Case cases[] = {{0, "00:00:00"}, {999, "00:00:00"}, {61'000, "00:01:01"},
                          {3'723'000, "01:02:03"}, {-5, "00:00:00"}, {360'000'000, "100:00:00"}};
    for (const Case& c : cases) {
        char out[16];
        FormatElapsed(c.ms, out, sizeof(out));
        EXPECT_STREQ(out, c.text) << c.ms;
    }
}

TEST(CrashReportTest, WindowTextCutsLongLinesAndCountsWhatIsLeftOut)
{
    struct Case {
        const char* report;
        int lines, columns;
        const char* shown;
    };
    // With 2 lines allowed, "1" and "2" are shown and the rest, an empty line then "3" and "4", is
    // reported as 2 more lines; a line longer than the columns keeps columns minus three
    // characters plus "...".
    const Case cases[] = {
        {"a\r\nb\r\n", 5, 10, "a\nb\n"},
        {"abcdefghijkl\r\n", 5, 8, "abcde...\n"},
        {"1\r\n2\r\n\r\n3\r\n4\r\n", 2, 8, "1\n2\n(2 more lines in the report file and on the clipboard)\n"},
        {"", 5, 8, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReportWindowText(c.report, c.lines, c.columns), c.shown) << c.report;
}

}  // namespace
}  // namespace Zest
