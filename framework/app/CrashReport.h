#pragma once

#include "framework/platform/FaultSignals.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace Zest {

// The text of a crash report, built line by line in a fixed buffer (no allocation: the heap may be
// what broke). Every line ends "\r\n"; text past the capacity is dropped.
//
//   Exception: Access Violation (code 0xc0000005) at address 0040123A in thread 1A2B
//   Module: Vantro
//   Logical Address: 0002:0000123A
//   (empty)
//   one line per stack frame: frame, program counter, symbol+displacement or segment:offset module
//   (empty)
//   registers (x86-64 names), flags
//   (empty)
//   system lines, then the application's block
class CrashReport {
public:
    static constexpr std::size_t kCapacity = 48 * 1024;

    void Clear();
    // printf-style text followed by "\r\n".
    void Line(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Text as it is (its own line ends already in it).
    void Append(const char* text);

    void AddException(std::uint32_t code, std::uintptr_t address, unsigned long thread);
    // "Module:" and "Logical Address:" of the faulting address, then an empty line.
    void AddLocation(const AddressInfo& where);
    void AddFrame(const FaultFrame& frame, const AddressInfo& where);
    void AddRegisters(const FaultRegisters& registers);

    const char* Data() const { return text; }
    std::size_t Size() const { return length; }

private:
    char text[kCapacity + 1] = {};
    std::size_t length = 0;
};

// The name of a desktop exception code, or null for a code outside the table.
const char* ExceptionName(std::uint32_t code);

// The report with each frame's linker symbol name ("_ZN4Zest3FooEv+1A") made readable
// ("Zest::Foo()+1A"). The fault handler writes the names as they are (demangling allocates);
// the report window's fresh process makes them readable.
std::string ReadableReport(const std::string& report);

// What the report window shows of a whole report: line ends as "\n", at most `maxLines` lines of
// at most `maxColumns` characters (a cut line ends in "..."), then a note when lines were left out.
std::string ReportWindowText(const std::string& report, int maxLines, int maxColumns);

// "hh:mm:ss" of a duration in milliseconds, into out (at least 16 bytes; hours may pass 99).
void FormatElapsed(std::int64_t milliseconds, char* out, std::size_t size);

}  // namespace Zest
