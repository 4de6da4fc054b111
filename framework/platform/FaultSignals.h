#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Zest {

// What the fault handler learns about a fault, captured on the faulting thread before anything
// else runs. Everything is plain data so it can live in static storage.
struct FaultRegisters {
    bool known = false;  // false where the signal context cannot be read (not x86-64)
    std::uint64_t general[6] = {};  // RAX RBX RCX RDX RSI RDI
    std::uint64_t numbered[8] = {};  // R8-R15
    std::uint64_t ip = 0;
    std::uint64_t sp = 0;
    std::uint64_t bp = 0;
    std::uint16_t segments[6] = {};  // CS SS DS ES FS GS (0 where the context holds none)
    std::uint64_t flags = 0;
};

struct FaultFrame {
    std::uintptr_t frame = 0;  // the frame's canonical frame address
    std::uintptr_t pc = 0;
};

struct FaultInfo {
    static constexpr int kMaxFrames = 64;
    std::uint32_t exceptionCode = 0;  // the desktop platform's code for the fault (ExceptionCodeFor)
    int signal = 0;
    int code = 0;  // the signal's si_code
    std::uintptr_t address = 0;  // the faulting instruction (the program counter)
    std::uintptr_t dataAddress = 0;  // the memory address that faulted, for SEGV and BUS
    bool stackOverflow = false;  // the access hit just below the thread's stack pointer
    unsigned long threadId = 0;  // the kernel's thread id
    FaultRegisters registers;
    FaultFrame frames[kMaxFrames];
    int frameCount = 0;
};

// Where an address lies: its module (shared object or program), the loadable segment and the
// offset within it, and the nearest exported symbol. Text fields point into static storage and
// are overwritten by the next call; empty when unknown.
struct AddressInfo {
    const char* module = "";  // file name only
    int segment = 0;  // 1-based index of the module's loadable segment; 0 unknown
    std::uintptr_t offset = 0;
    const char* symbol = "";  // as the linker knows it (mangled): demangling allocates
    std::uintptr_t displacement = 0;  // address - symbol start
};

// The desktop platform's exception code for a signal, its si_code and whether the access ran off
// the stack (e.g. SIGFPE/FPE_INTDIV -> 0xC0000094 "Integer Divide by Zero").
std::uint32_t ExceptionCodeFor(int signal, int code, bool stackOverflow);

// Called once, on the faulting thread, with the captured fault. It may return; the fault is then
// raised again with the default action so that the process ends as the shell expects.
using FaultCallback = void (*)(const FaultInfo& fault);

// Routes SEGV, BUS, ILL, FPE, ABRT and TRAP of every thread to `callback`, running on an alternate
// stack (so a stack overflow can be reported). The watchdog is armed before the stack walk, so a
// walk that hangs still ends the process by the fault. A second fault while the callback runs
// restores the default actions and ends the process at once.
void InstallFaultHandler(FaultCallback callback);
// Puts back the actions that were installed before.
void RemoveFaultHandler();
// Gives the calling thread an alternate signal stack (each thread needs its own for stack
// overflows to be reported); InstallFaultHandler does it for the thread that calls it.
void PrepareThreadForFaults();
// Ends the process with `signal`'s default action (used after the report, and by the watchdog).
[[noreturn]] void RaiseDefault(int signal);
// Ends the process with `signal`'s default action unless DisarmWatchdog is called within
// `seconds` (a report that hangs, e.g. on a lock the faulting code held, still ends the process).
void ArmWatchdog(int signal, unsigned seconds);
void DisarmWatchdog();
// Writes text to standard error with a plain system call.
void WriteStandardError(const char* text);
// Causes a real access violation (a write through a null pointer), for the crash test parameter.
void CauseAccessViolation();

// Looks an address up through the dynamic loader; allocates nothing, so the fault callback may
// use it whatever state the heap is in.
AddressInfo DescribeAddress(std::uintptr_t address);
// The readable form of a linker symbol name ("_ZN4Zest3FooEv" -> "Zest::Foo()"), or the name as
// it is when it is not a mangled one. Allocates: never call it from the fault callback.
std::string DemangledName(const std::string& name);

// Marks the calling thread as the one that mixes sound for the card and gives it an alternate
// signal stack (once per thread; both last as long as the thread). Called from the card's
// callback, on a thread the sound library started.
void MarkMixingThread();
// Whether the calling thread is the marked mixing thread.
bool OnMixingThread();

// Whether a fault is being handled on a thread other than the calling one.
bool FaultElsewhere();
// When a fault is being handled on another thread, stops the calling thread for good (the
// faulting thread ends the process once its report is done); otherwise returns at once. Called
// where a thread holds no lock, so that the program neither plays on after a fault nor waits at
// shutdown for the faulting thread.
void HoldWhileAFaultIsHandled();
// In the fault callback: waits up to `timeoutMs` for a thread to stop in HoldWhileAFaultIsHandled;
// false when none did.
bool WaitForHeldThread(int timeoutMs);

// Writes `size` bytes with plain system calls into `path` (mode 0644): first into "<path>.tmp",
// then renamed over `path`, so an older file is replaced only by a complete one. Makes the
// missing folders of `path` first. False when anything fails (the older file is then untouched).
// The demo writer uses it from the crash path too.
bool WriteFileRaw(const char* path, const char* data, std::size_t size);

// Text for the report's system lines, into `out` (always terminated): the kernel's name, release
// and version; the SDL version with the video or audio driver in use ("none" before start-up).
void DescribeOperatingSystem(char* out, std::size_t size);
void DescribeVideo(char* out, std::size_t size);
void DescribeAudio(char* out, std::size_t size);

// Starts this program again with `variable`=`value` added to its environment and no arguments
// (posix_spawn: no allocator lock taken, fit for the fault callback), then waits for it. The child
// writes one byte to the inherited descriptor named by the variable `readyVariable` once it is
// showing; when no byte arrives within `readyTimeoutMs` the child is killed. The watchdog is
// disarmed once the child is up or killed: the wait for its end is the user's. False when the
// child could not be started or did not come up.
bool RunSelfWithVariable(const char* variable, const char* value, const char* readyVariable, int readyTimeoutMs);
// Whether a byte arrives on `descriptor` (and is read) within `timeoutMs`; a signal that
// interrupts the wait (the session ending while the report window comes up, say) does not cut it
// short. Allocates nothing.
bool WaitForByte(int descriptor, int timeoutMs);
// In such a child, before any thread starts (it changes the environment): the descriptor the
// parent waits on, taken out of the environment; -1 when not started that way.
int TakeReadyDescriptor(const char* readyVariable);
// Tells the parent on `descriptor` (from TakeReadyDescriptor) that the window is up, and closes
// it. Does nothing for -1.
void SignalReadyToParent(int descriptor);

}  // namespace Zest
