// The processor time the idle program takes: the real Vantro runs for 10 s on SDL's dummy drivers
// (no display, no sound card), and again in a real X server (Xvfb, when installed), and its user +
// system time is reported as a share of one core.
// Beside it, for scale, the same measurement of a process that only sleeps (the floor) and of a
// loop that polls for input without sleeping (what a spinning main loop would cost).
#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <cstdio>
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
ChildUsage MeasureChild(std::vector<std::string> argv, double seconds, bool headless = true)
{
    const fs::path scratch = fs::temp_directory_path() / ("vantro-bench-idle-" + std::to_string(getpid()));
    fs::create_directories(scratch / "config");
    fs::create_directories(scratch / "runtime");
    if (headless)
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    else
        unsetenv("SDL_VIDEODRIVER");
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

// In Xvfb the program's own ticks are read from /proc (xvfb-run's usage would include the server).
void BM_IdleVantroInXvfb(benchmark::State& state)
{
    if (!fs::exists("/usr/bin/xvfb-run")) {
        state.SkipWithError("xvfb-run is not installed");
        return;
    }
    const fs::path result = fs::temp_directory_path() / ("vantro-bench-xvfb-" + std::to_string(getpid()));
    const std::string script =
        "\"$0\" 2>/dev/null & pid=$!; sleep 2; "
        "t0=$(awk '{print $14+$15}' /proc/$pid/stat); sleep 10; "
        "t1=$(awk '{print $14+$15}' /proc/$pid/stat); echo $((t1-t0)) > \"$1\"; kill $pid; wait $pid";
    for (auto _ : state) {
        const ChildUsage run = MeasureChild({"/usr/bin/xvfb-run", "-a", "-s", "-screen 0 1024x768x24", "sh", "-c",
                                             script, (fs::path(VANTRO_BUILD_DIR) / "Vantro").string(),
                                             result.string()},
                                            14.0, false);
        std::FILE* file = std::fopen(result.c_str(), "r");
        long ticks = -1;
        if (file) {
            if (std::fscanf(file, "%ld", &ticks) != 1)
                ticks = -1;
            std::fclose(file);
        }
        const double perSecond = static_cast<double>(sysconf(_SC_CLK_TCK));
        state.counters["cpu_percent_of_one_core"] = ticks < 0 ? -1.0 : 100.0 * ticks / perSecond / 10.0;
        state.counters["exit_code"] = run.exitCode;
    }
    std::error_code ignored;
    fs::remove(result, ignored);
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
BENCHMARK(BM_IdleVantroInXvfb)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_SleepingProcess)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_SpinningPollLoop)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

BENCHMARK_MAIN();
