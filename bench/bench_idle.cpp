// The processor time the idle program takes: the real Vantro runs for 10 s on SDL's dummy drivers
// (no display, no sound card) and its user + system time is reported as a share of one core.
// Beside it, for scale, the same measurement of a process that only sleeps (the floor) and of a
// loop that polls for input without sleeping (what a spinning main loop would cost).
#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct ChildUsage {
    double cpuSeconds = 0;
    double wallSeconds = 0;
    int exitCode = -1;
};

// Runs argv for `seconds`, then SIGTERM; returns the child's processor time.
ChildUsage MeasureChild(std::vector<std::string> argv, double seconds)
{
    const fs::path scratch = fs::temp_directory_path() / ("vantro-bench-idle-" + std::to_string(getpid()));
    fs::create_directories(scratch / "config");
    fs::create_directories(scratch / "runtime");
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("XDG_CONFIG_HOME", (scratch / "config").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (scratch / "runtime").c_str(), 1);
    std::vector<char*> args;
    for (std::string& a : argv)
        args.push_back(a.data());
    args.push_back(nullptr);

    ChildUsage usage;
    pid_t pid = 0;
    const auto start = std::chrono::steady_clock::now();
    if (posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0)
        return usage;
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    kill(pid, SIGTERM);
    int status = 0;
    rusage ru{};
    wait4(pid, &status, 0, &ru);
    usage.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    usage.cpuSeconds = ru.ru_utime.tv_sec + ru.ru_utime.tv_usec / 1e6 + ru.ru_stime.tv_sec + ru.ru_stime.tv_usec / 1e6;
    usage.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
    return usage;
}

void Report(benchmark::State& state, const ChildUsage& usage)
{
    state.counters["cpu_percent_of_one_core"] = 100.0 * usage.cpuSeconds / usage.wallSeconds;
    state.counters["cpu_seconds"] = usage.cpuSeconds;
    state.counters["exit_code"] = usage.exitCode;
}

void BM_IdleVantro(benchmark::State& state)
{
    for (auto _ : state)
        Report(state, MeasureChild({(fs::path(VANTRO_BUILD_DIR) / "Vantro").string()}, 10.0));
}

void BM_SleepingProcess(benchmark::State& state)
{
    for (auto _ : state)
        Report(state, MeasureChild({"/bin/sleep", "60"}, 10.0));
}

void BM_SpinningPollLoop(benchmark::State& state)
{
    for (auto _ : state)
        Report(state, MeasureChild({"/bin/sh", "-c", "while :; do :; done"}, 2.0));
}

}  // namespace

BENCHMARK(BM_IdleVantro)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_SleepingProcess)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_SpinningPollLoop)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

BENCHMARK_MAIN();
