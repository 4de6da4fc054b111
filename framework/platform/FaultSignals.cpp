// Fault signals: capture on an alternate stack, describe addresses, restart the program for the
// report window. Kept to plain system calls where the fault may have left the heap broken.
#include "framework/platform/FaultSignals.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <time.h>
#include <ucontext.h>
#include <unistd.h>
#include <unwind.h>

#include <SDL.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

extern char** environ;

namespace Zest {

namespace {

constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP};
constexpr int kSignalCount = sizeof(kFaultSignals) / sizeof(kFaultSignals[0]);
// Room for the whole report: unwinding, symbol look-ups and the application's block all run on it.
constexpr std::size_t kAltStackBytes = 256 * 1024;
// An access fault this close to the stack pointer is taken as the stack running out.
constexpr std::uintptr_t kStackOverflowReach = 64 * 1024;
constexpr std::size_t kTextBytes = 1024;
// The stack walk and the report must be done within this long; a lock the fault left held (the
// dynamic loader's, say) would otherwise keep the process for good. The handler sets a deadline
// of its own for each later step.
constexpr unsigned kCaptureWatchdogSeconds = 10;

FaultCallback gCallback = nullptr;
struct sigaction gPrevious[kSignalCount];
std::atomic<bool> gInstalled{false};
std::atomic<int> gFaulting{0};
FaultInfo gFault;
std::atomic<int> gWatchdogSignal{SIGABRT};
std::atomic<unsigned long> gFaultingThread{0};
std::atomic<int> gHeldThreads{0};
// Set on the thread that mixes sound for the card, for the whole life of that thread.
thread_local bool tMixingThread = false;

void OnWatchdog(int)
{
    WriteStandardError("The crash handler did not finish a step in time: the process ends by the fault.\n");
    RaiseDefault(gWatchdogSignal);
}

void DescribeSdl(char* out, std::size_t size, const char* kind, const char* driver)
{
    SDL_version version;
    SDL_GetVersion(&version);
    std::snprintf(out, size, "SDL %d.%d.%d %s %s", version.major, version.minor, version.patch, kind,
                  driver ? driver : "none");
}

void CaptureRegisters(const void* contextPointer, FaultInfo& fault)
{
#if defined(__x86_64__)
    const auto* context = static_cast<const ucontext_t*>(contextPointer);
    const greg_t* g = context->uc_mcontext.gregs;
    FaultRegisters& r = fault.registers;
    const int general[6] = {REG_RAX, REG_RBX, REG_RCX, REG_RDX, REG_RSI, REG_RDI};
    for (int i = 0; i < 6; ++i)
        r.general[i] = static_cast<std::uint64_t>(g[general[i]]);
    const int numbered[8] = {REG_R8, REG_R9, REG_R10, REG_R11, REG_R12, REG_R13, REG_R14, REG_R15};
    for (int i = 0; i < 8; ++i)
        r.numbered[i] = static_cast<std::uint64_t>(g[numbered[i]]);
    r.ip = static_cast<std::uint64_t>(g[REG_RIP]);
    r.sp = static_cast<std::uint64_t>(g[REG_RSP]);
    r.bp = static_cast<std::uint64_t>(g[REG_RBP]);
    // CS, GS, FS and (on current kernels) SS are packed 16 bits each; DS and ES are not saved.
    const auto packed = static_cast<std::uint64_t>(g[REG_CSGSFS]);
    r.segments[0] = static_cast<std::uint16_t>(packed);
    r.segments[5] = static_cast<std::uint16_t>(packed >> 16);
    r.segments[4] = static_cast<std::uint16_t>(packed >> 32);
    r.segments[1] = static_cast<std::uint16_t>(packed >> 48);
    r.flags = static_cast<std::uint64_t>(g[REG_EFL]);
    r.known = true;
    fault.address = r.ip;
#else
    (void)contextPointer;
    (void)fault;
#endif
}

struct UnwindState {
    FaultInfo* fault;
    bool reachedFault;
};

_Unwind_Reason_Code CollectFrame(_Unwind_Context* context, void* argument)
{
    auto* state = static_cast<UnwindState*>(argument);
    FaultInfo& fault = *state->fault;
    int beforeInstruction = 0;
    const std::uintptr_t pc = _Unwind_GetIPInfo(context, &beforeInstruction);
    if (pc == 0)
        return _URC_END_OF_STACK;
    // Frames of the handler itself come first: skip them until the faulting instruction.
    if (!state->reachedFault) {
        if (pc != fault.address && pc != fault.address + 1)
            return _URC_NO_REASON;
        state->reachedFault = true;
    }
    if (fault.frameCount >= FaultInfo::kMaxFrames)
        return _URC_END_OF_STACK;
    fault.frames[fault.frameCount++] = {static_cast<std::uintptr_t>(_Unwind_GetCFA(context)), pc};
    return _URC_NO_REASON;
}

void CaptureStack(FaultInfo& fault)
{
    UnwindState state{&fault, fault.address == 0};
    _Unwind_Backtrace(CollectFrame, &state);
    if (fault.frameCount == 0 && !state.reachedFault) {
        // The unwinder could not step through the signal frame: keep what it saw.
        state.reachedFault = true;
        _Unwind_Backtrace(CollectFrame, &state);
    }
}

void OnFault(int signal, siginfo_t* info, void* context)
{
    if (gFaulting.fetch_add(1) != 0) {
        // A fault inside the report (or on a second thread at once): end without another report.
        RaiseDefault(signal);
    }
    gFault.signal = signal;
    gFault.code = info ? info->si_code : 0;
    gFault.dataAddress = info ? reinterpret_cast<std::uintptr_t>(info->si_addr) : 0;
    gFault.threadId = static_cast<unsigned long>(syscall(SYS_gettid));
    gFaultingThread = gFault.threadId;
    ArmWatchdog(signal, kCaptureWatchdogSeconds);
    CaptureRegisters(context, gFault);
    if (gFault.address == 0)
        gFault.address = gFault.dataAddress;
    const std::uintptr_t sp = gFault.registers.sp;
    const std::uintptr_t data = gFault.dataAddress;
    const std::uintptr_t distance = data > sp ? data - sp : sp - data;
    gFault.stackOverflow = signal == SIGSEGV && sp != 0 && distance <= kStackOverflowReach;
    CaptureStack(gFault);
    gFault.exceptionCode = ExceptionCodeFor(signal, gFault.code, gFault.stackOverflow);
    if (gCallback)
        gCallback(gFault);
    RaiseDefault(signal);
}

struct SegmentSearch {
    std::uintptr_t address;
    AddressInfo* result;
    bool found;
};

int FindSegment(dl_phdr_info* info, std::size_t, void* argument)
{
    auto* search = static_cast<SegmentSearch*>(argument);
    int loadIndex = 0;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& header = info->dlpi_phdr[i];
        if (header.p_type != PT_LOAD)
            continue;
        ++loadIndex;
        const std::uintptr_t start = info->dlpi_addr + header.p_vaddr;
        if (search->address >= start && search->address < start + header.p_memsz) {
            search->result->segment = loadIndex;
            search->result->offset = search->address - start;
            search->found = true;
            return 1;
        }
    }
    return 0;
}

const char* BaseName(const char* path)
{
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

bool MakeParentFolders(const char* path)
{
    char folder[kTextBytes];
    const std::size_t length = std::strlen(path);
    if (length >= sizeof(folder))
        return false;
    std::memcpy(folder, path, length + 1);
    for (std::size_t i = 1; i < length; ++i) {
        if (folder[i] != '/')
            continue;
        folder[i] = '\0';
        if (mkdir(folder, 0755) != 0 && errno != EEXIST)
            return false;
        folder[i] = '/';
    }
    return true;
}

// The calling thread's alternate signal stack. It stays for the life of the thread (a thread may
// fault at any time); when the thread ends, the stack is switched off and freed.
struct ThreadSignalStack {
    void* memory = nullptr;
    ThreadSignalStack() = default;
    ThreadSignalStack(const ThreadSignalStack&) = delete;
    ThreadSignalStack& operator=(const ThreadSignalStack&) = delete;
    ~ThreadSignalStack()
    {
        if (!memory)
            return;
        stack_t off{};
        off.ss_flags = SS_DISABLE;
        sigaltstack(&off, nullptr);
        std::free(memory);
    }
};

thread_local ThreadSignalStack tSignalStack;

}  // namespace

void PrepareThreadForFaults()
{
    if (tSignalStack.memory)
        return;
    void* memory = std::malloc(kAltStackBytes);
    if (!memory)
        return;
    stack_t stack{};
    stack.ss_sp = memory;
    stack.ss_size = kAltStackBytes;
    if (sigaltstack(&stack, nullptr) != 0) {
        std::free(memory);
        return;
    }
    tSignalStack.memory = memory;
}

void InstallFaultHandler(FaultCallback callback)
{
    gCallback = callback;
    if (gInstalled.exchange(true))
        return;
    // The unwinder loads itself on first use; do that now, not inside a fault.
    UnwindState warmUp{&gFault, false};
    _Unwind_Backtrace(CollectFrame, &warmUp);
    gFault = FaultInfo{};
    PrepareThreadForFaults();
    struct sigaction action {};
    action.sa_sigaction = OnFault;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < kSignalCount; ++i)
        sigaction(kFaultSignals[i], &action, &gPrevious[i]);
}

void RemoveFaultHandler()
{
    if (!gInstalled.exchange(false))
        return;
    for (int i = 0; i < kSignalCount; ++i)
        sigaction(kFaultSignals[i], &gPrevious[i], nullptr);
    gCallback = nullptr;
}

void RaiseDefault(int signal)
{
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (const int each : kFaultSignals)
        sigaction(each, &action, nullptr);
    sigaction(signal, &action, nullptr);
    sigset_t unblock;
    sigemptyset(&unblock);
    sigaddset(&unblock, signal);
    pthread_sigmask(SIG_UNBLOCK, &unblock, nullptr);
    syscall(SYS_tgkill, getpid(), syscall(SYS_gettid), signal);
    // A signal whose default is to be ignored would bring us here.
    _exit(128 + signal);
}

std::uint32_t ExceptionCodeFor(int signal, int code, bool stackOverflow)
{
    switch (signal) {
    case SIGSEGV:
        return stackOverflow ? 0xC00000FD : 0xC0000005;
    case SIGBUS:
        return code == BUS_ADRALN ? 0x80000002 : 0xC0000006;
    case SIGILL:
        return code == ILL_PRVOPC || code == ILL_PRVREG ? 0xC0000096 : 0xC000001D;
    case SIGTRAP:
        return code == TRAP_TRACE ? 0x80000004 : 0x80000003;
    case SIGABRT:
        return 0x40000015;  // the desktop's code for a program that ended itself
    case SIGFPE:
        switch (code) {
        case FPE_INTDIV: return 0xC0000094;
        case FPE_INTOVF: return 0xC0000095;
        case FPE_FLTDIV: return 0xC000008E;
        case FPE_FLTOVF: return 0xC0000091;
        case FPE_FLTUND: return 0xC0000093;
        case FPE_FLTRES: return 0xC000008F;
        case FPE_FLTSUB: return 0xC000008C;
        default: return 0xC0000090;
        }
    default:
        return 0;
    }
}

void ArmWatchdog(int signal, unsigned seconds)
{
    gWatchdogSignal = signal;
    struct sigaction action {};
    action.sa_handler = OnWatchdog;
    sigemptyset(&action.sa_mask);
    sigaction(SIGALRM, &action, nullptr);
    alarm(seconds);
}

void DisarmWatchdog()
{
    alarm(0);
}

void DescribeOperatingSystem(char* out, std::size_t size)
{
    utsname names{};
    if (uname(&names) != 0) {
        std::snprintf(out, size, "unknown");
        return;
    }
    std::snprintf(out, size, "%s %s %s", names.sysname, names.release, names.version);
}

void DescribeVideo(char* out, std::size_t size)
{
    DescribeSdl(out, size, "video", SDL_GetCurrentVideoDriver());
}

void DescribeAudio(char* out, std::size_t size)
{
    DescribeSdl(out, size, "audio", SDL_GetCurrentAudioDriver());
}

void WriteStandardError(const char* text)
{
    std::size_t left = std::strlen(text);
    while (left > 0) {
        const ssize_t n = write(STDERR_FILENO, text, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        text += n;
        left -= static_cast<std::size_t>(n);
    }
}

// The fault is the point: the undefined-behaviour checker must not stop it before the processor does.
__attribute__((no_sanitize("undefined"))) void CauseAccessViolation()
{
    volatile int* nowhere = nullptr;
    *nowhere = 0;
}

AddressInfo DescribeAddress(std::uintptr_t address)
{
    static char module[kTextBytes];
    static char symbol[kTextBytes];
    AddressInfo result;
    module[0] = symbol[0] = '\0';
    SegmentSearch search{address, &result, false};
    dl_iterate_phdr(FindSegment, &search);
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(address), &info) == 0)
        return result;
    if (info.dli_fname) {
        std::snprintf(module, sizeof(module), "%s", BaseName(info.dli_fname));
        result.module = module;
    }
    if (info.dli_sname && info.dli_saddr) {
        std::snprintf(symbol, sizeof(symbol), "%s", info.dli_sname);
        result.symbol = symbol;
        result.displacement = address - reinterpret_cast<std::uintptr_t>(info.dli_saddr);
    }
    return result;
}

bool WriteFileRaw(const char* path, const char* data, std::size_t size)
{
    static char temporary[kTextBytes + 8];
    if (std::strlen(path) >= kTextBytes || !MakeParentFolders(path))
        return false;
    std::snprintf(temporary, sizeof(temporary), "%s.tmp", path);
    const int file = open(temporary, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0)
        return false;
    std::size_t written = 0;
    while (written < size) {
        const ssize_t n = write(file, data + written, size - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        written += static_cast<std::size_t>(n);
    }
    const bool complete = close(file) == 0 && written == size;
    if (!complete || rename(temporary, path) != 0) {
        unlink(temporary);
        return false;
    }
    return true;
}

namespace {

std::int64_t MonotonicMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

}  // namespace

bool WaitForByte(int descriptor, int timeoutMs)
{
    const std::int64_t end = MonotonicMs() + timeoutMs;
    for (;;) {
        const std::int64_t left = end - MonotonicMs();
        if (left <= 0)
            return false;
        pollfd waitReady{descriptor, POLLIN, 0};
        const int polled = poll(&waitReady, 1, static_cast<int>(left));
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled != 1)
            return false;
        char byte = 0;
        ssize_t got = 0;
        while ((got = read(descriptor, &byte, 1)) < 0 && errno == EINTR) {
        }
        return got == 1;
    }
}

std::string DemangledName(const std::string& name)
{
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status), &std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : name;
}

void MarkMixingThread()
{
    if (tMixingThread)
        return;
    tMixingThread = true;
    PrepareThreadForFaults();
}

bool OnMixingThread()
{
    return tMixingThread;
}

bool FaultElsewhere()
{
    const unsigned long faulting = gFaultingThread.load();
    return faulting != 0 && faulting != static_cast<unsigned long>(syscall(SYS_gettid));
}

void HoldWhileAFaultIsHandled()
{
    if (!FaultElsewhere())
        return;
    ++gHeldThreads;
    // The faulting thread ends the process once its report is done; nothing here may run on.
    for (;;)
        pause();
}

bool WaitForHeldThread(int timeoutMs)
{
    constexpr int kStepMs = 10;
    for (int waited = 0; gHeldThreads.load() == 0; waited += kStepMs) {
        if (waited >= timeoutMs)
            return false;
        const timespec step{0, kStepMs * 1000 * 1000};
        nanosleep(&step, nullptr);
    }
    return true;
}

bool RunSelfWithVariable(const char* variable, const char* value, const char* readyVariable, int readyTimeoutMs)
{
    static char program[kTextBytes];
    static char assignment[kTextBytes];
    static char readyAssignment[64];
    static char* environment[512];
    const ssize_t length = readlink("/proc/self/exe", program, sizeof(program) - 1);
    if (length <= 0)
        return false;
    program[length] = '\0';
    // Only the write end goes to the child; it must stay open across the exec.
    int ready[2];
    if (pipe(ready) != 0)
        return false;
    fcntl(ready[0], F_SETFD, FD_CLOEXEC);
    std::snprintf(assignment, sizeof(assignment), "%s=%s", variable, value);
    std::snprintf(readyAssignment, sizeof(readyAssignment), "%s=%d", readyVariable, ready[1]);
    int count = 0;
    environment[count++] = assignment;
    environment[count++] = readyAssignment;
    for (char** each = environ; each && *each && count < 510; ++each)
        environment[count++] = *each;
    environment[count] = nullptr;
    char* arguments[] = {program, nullptr};
    // posix_spawn, unlike fork, runs no fork handlers and takes none of the allocator's locks,
    // which the fault may hold. The child starts with no signal blocked (the handler blocks the
    // fault's own) and default actions for the fault signals.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    sigset_t faults;
    sigemptyset(&faults);
    for (const int each : kFaultSignals)
        sigaddset(&faults, each);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &faults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t child = -1;
    const int started = posix_spawn(&child, program, nullptr, &attributes, arguments, environment);
    posix_spawnattr_destroy(&attributes);
    close(ready[1]);
    if (started != 0) {
        close(ready[0]);
        return false;
    }
    const bool up = WaitForByte(ready[0], readyTimeoutMs);
    close(ready[0]);
    if (!up)
        kill(child, SIGKILL);
    // The report window is up: the user may read it as long as they like.
    DisarmWatchdog();
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return up;
}

int TakeReadyDescriptor(const char* readyVariable)
{
    const char* text = std::getenv(readyVariable);
    const int descriptor = text && *text ? std::atoi(text) : -1;
    unsetenv(readyVariable);
    return descriptor > 2 ? descriptor : -1;
}

void SignalReadyToParent(int descriptor)
{
    if (descriptor < 0)
        return;
    const char byte = 'R';
    if (write(descriptor, &byte, 1) < 0) {
        // The parent has gone: nothing to tell.
    }
    close(descriptor);
}

}  // namespace Zest
