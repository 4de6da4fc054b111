// The crash report's lines: fixed formats filled from captured plain data.
#include "framework/app/CrashReport.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace Zest {

namespace {

// Pairs an exception code with the name the report prints for it.
struct NamedCode {
    std::uint32_t code;
    const char* name;
};

// Searched in order by ExceptionName; a code missing here gives null, and AddException then writes
// its "Unknown exception" line instead.
constexpr NamedCode kExceptionNames[] = {
    {0x40000005, "Segment Notification"},
    {0x80000003, "Breakpoint"},
    {0x80000004, "Single step"},
    {0x00000000, "Wait 0"},
    {0x00000080, "Abandoned Wait 0"},
    {0x000000C0, "User APC"},
    {0x00000102, "Timeout"},
    {0x00000103, "Pending"},
    {0x80000001, "Guard Page Violation"},
    {0x80000002, "Data Type Misalignment"},
    {0xC0000005, "Access Violation"},
    {0xC0000006, "In Page Error"},
    {0xC0000017, "No Memory"},
    {0xC000001D, "Illegal Instruction"},
    {0xC0000025, "Noncontinuable Exception"},
    {0xC0000026, "Invalid Disposition"},
    {0xC000008C, "Array Bounds Exceeded"},
    {0xC000008D, "Float Denormal Operand"},
    {0xC000008E, "Divide by Zero"},
    {0xC000008F, "Float Inexact Result"},
    {0xC0000090, "Float Invalid Operation"},
    {0xC0000091, "Float Overflow"},
    {0xC0000092, "Float Stack Check"},
    {0xC0000093, "Float Underflow"},
    {0xC0000094, "Integer Divide by Zero"},
    {0xC0000095, "Integer Overflow"},
    {0xC0000096, "Privileged Instruction"},
    {0xC00000FD, "Stack Overflow"},
    {0xC000013A, "Ctrl+C Exit"},
};

constexpr std::int64_t kMsPerSecond = 1000;
constexpr std::int64_t kSecondsPerMinute = 60;
constexpr std::int64_t kSecondsPerHour = 3600;

}  // namespace

const char* ExceptionName(std::uint32_t code)
{
    // A linear scan in which the first matching entry wins.
    for (const NamedCode& entry : kExceptionNames) {
        if (entry.code == code)
            return entry.name;
    }
    return nullptr;
}

void FormatElapsed(std::int64_t milliseconds, char* out, std::size_t size)
{
    // Zero or negative durations print as 00:00:00, and leftover milliseconds are dropped.
    // Example: 3,725,400 ms gives 3725 s, then 3725 / 3600 = 1, 3725 / 60 % 60 = 2 and 3725 % 60 =
    // 5, so "01:02:05". Hours do not wrap, so 100 hours prints "100".
    const std::int64_t seconds = milliseconds > 0 ? milliseconds / kMsPerSecond : 0;
    std::snprintf(out, size, "%02d:%02d:%02d", static_cast<int>(seconds / kSecondsPerHour),
                  static_cast<int>(seconds / kSecondsPerMinute % kSecondsPerMinute),
                  static_cast<int>(seconds % kSecondsPerMinute));
}

std::string ReadableReport(const std::string& report)
{
    std::string readable;
    std::size_t from = 0;
    // A mangled name starts a word with "_Z" and, in a frame line, runs to the "+" of its offset.
    for (std::size_t at = report.find(" _Z"); at != std::string::npos; at = report.find(" _Z", from)) {
        const std::size_t start = at + 1;
        // A name ends at its "+" offset, a space or a line end; with none of these it runs to the
        // end of the report.
        const std::size_t end = report.find_first_of("+ \r\n", start);
        const std::size_t stop = end == std::string::npos ? report.size() : end;
        readable += report.substr(from, start - from);
        readable += DemangledName(report.substr(start, stop - start));
        from = stop;
    }
    // The tail after the last name is kept. A report with no " _Z" comes back equal to the input,
    // which is how ShowReportWindowIfAsked knows whether to rewrite the file.
    return readable + report.substr(from);
}

std::string ReportWindowText(const std::string& report, int maxLines, int maxColumns)
{
    std::string shown;
    int lines = 0;
    int left = 0;
    std::size_t start = 0;
    // A final "\n" adds no empty line, because `start` then equals the size and the loop ends.
    while (start < report.size()) {
        std::size_t end = report.find('\n', start);
        if (end == std::string::npos)
            end = report.size();
        std::string line = report.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        start = end + 1;
        // Past `maxLines`, lines are only counted for the closing note, and empty ones are not
        // counted.
        if (lines >= maxLines) {
            left += !line.empty();
            continue;
        }
        // Example: with `maxColumns` 90, a 120-character line keeps 87 characters plus "...",
        // which is 90 in all. A `maxColumns` below 3 leaves only "...".
        if (static_cast<int>(line.size()) > maxColumns)
            line = line.substr(0, static_cast<std::size_t>(std::max(maxColumns - 3, 0))) + "...";
        shown += line + "\n";
        ++lines;
    }
    if (left > 0)
        shown += "(" + std::to_string(left) + " more lines in the report file and on the clipboard)\n";
    return shown;
}

void CrashReport::Clear()
{
    length = 0;
    text[0] = '\0';
}

void CrashReport::Line(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    // The size passed includes the terminator, so text can fill up to kCapacity. vsnprintf returns
    // the untruncated length, hence the clamp below to the room that was left.
    const int written = std::vsnprintf(text + length, kCapacity + 1 - length, format, arguments);
    va_end(arguments);
    if (written > 0)
        length += std::min<std::size_t>(static_cast<std::size_t>(written), kCapacity - length);
    // The line end is added even after a cut line, and Append drops what does not fit, so a full
    // report may end without "\r\n".
    Append("\r\n");
}

void CrashReport::Append(const char* more)
{
    // At most the remaining room is copied. The buffer holds kCapacity + 1 bytes, so the
    // terminator fits even when `length` reaches kCapacity.
    const std::size_t count = std::min(std::strlen(more), kCapacity - length);
    std::memcpy(text + length, more, count);
    length += count;
    text[length] = '\0';
}

void CrashReport::AddException(std::uint32_t code, std::uintptr_t address, unsigned long thread)
{
    // Converted to unsigned long to match the %lX conversions.
    const unsigned long at = address;
    if (const char* name = ExceptionName(code))
        Line("Exception: %s (code 0x%x) at address %08lX in thread %lX", name, code, at, thread);
    else
        Line("Unknown exception: (code 0x%x) at address %08lX in thread %lX", code, at, thread);
}

void CrashReport::AddLocation(const AddressInfo& where)
{
    Line("Module: %s", where.module);
    Line("Logical Address: %04X:%08lX", static_cast<unsigned>(where.segment), static_cast<unsigned long>(where.offset));
    Line("%s", "");
}

void CrashReport::AddFrame(const FaultFrame& frame, const AddressInfo& where)
{
    const unsigned long base = frame.frame;
    const unsigned long pc = frame.pc;
    // With a symbol, the frame shows "symbol+displacement", the form ReadableReport demangles;
    // without one, it shows segment:offset and the module.
    if (where.symbol[0] != '\0')
        Line("%08lX %08lX %s+%lX", base, pc, where.symbol, static_cast<unsigned long>(where.displacement));
    else
        Line("%08lX %08lX %04X:%08lX %s", base, pc, static_cast<unsigned>(where.segment),
             static_cast<unsigned long>(where.offset), where.module);
}

void CrashReport::AddRegisters(const FaultRegisters& r)
{
    // When registers were not captured, nothing is written, not even the closing empty line.
    if (!r.known)
        return;
    using U = unsigned long;
    Line("RAX:%016lX RBX:%016lX RCX:%016lX RDX:%016lX RSI:%016lX RDI:%016lX", U(r.general[0]), U(r.general[1]),
         U(r.general[2]), U(r.general[3]), U(r.general[4]), U(r.general[5]));
    Line("R8:%016lX R9:%016lX R10:%016lX R11:%016lX R12:%016lX R13:%016lX R14:%016lX R15:%016lX",
         U(r.numbered[0]), U(r.numbered[1]), U(r.numbered[2]), U(r.numbered[3]), U(r.numbered[4]),
         U(r.numbered[5]), U(r.numbered[6]), U(r.numbered[7]));
    Line("RIP:%016lX RSP:%016lX  RBP:%016lX", U(r.ip), U(r.sp), U(r.bp));
    Line("CS:%04X SS:%04X DS:%04X ES:%04X FS:%04X GS:%04X", r.segments[0], r.segments[1], r.segments[2],
         r.segments[3], r.segments[4], r.segments[5]);
    Line("Flags:%08lX", U(r.flags));
    Line("%s", "");
}

}  // namespace Zest
