// The processor time the idle program takes: the real Vantro starts, settles for 3 s (the logo
// still moving) or 12 s (the main menu up and still), and then the processor time of its next
// 10 s is reported as a share of one core. It runs on SDL's
// dummy drivers (no display, no sound card) and in a real X server (Xvfb, when installed).
// Beside it, for scale: a process that only sleeps (the floor) and a shell loop that never
// sleeps (what a spinning main loop costs).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The shell measures the program's own processor time, summed over its threads, from the
// scheduler's nanosecond counters in /proc (xvfb-run's would include the server). The tick counts
// of /proc/PID/stat are too coarse for this: a few ticks either way swing the result by a third.
const char* kMeasure =
    "ns() { cat /proc/$pid/task/*/schedstat 2>/dev/null | awk '{s+=$1} END {printf \"%.0f\", s}'; }\n"
    "\"$1\" 2>/dev/null & pid=$!; sleep $3;\n"
    "t0=$(ns); sleep 10; t1=$(ns); echo $((t1-t0)) > \"$2\"; kill $pid; wait $pid\n";

void WriteFile(const fs::path& path, const std::string& text, bool executable)
{
    if (std::FILE* file = std::fopen(path.c_str(), "w")) {
        std::fputs(text.c_str(), file);
        std::fclose(file);
    }
    if (executable)
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::add);
}

// Runs `program` under the measuring shell (inside xvfb-run when asked); returns the share of
// one core in percent, or -1 when the measurement failed. `script`, when given, becomes the
// program (a small shell script written beside the measurement).
double MeasureIdle(std::string program, bool inXvfb, const std::string& script = "", int settleSeconds = 3)
{
    const fs::path scratch = fs::temp_directory_path() / ("vantro-bench-idle-" + std::to_string(getpid()));
    fs::create_directories(scratch / "config");
    fs::create_directories(scratch / "runtime");
    // One player, so the main menu stands alone rather than under the first run's name entry.
    fs::create_directories(scratch / "data" / "vantro");
    WriteFile(scratch / "data" / "vantro" / "profiles.xml",
              "<Profiles Current=\"0\"><Profile Name=\"Ann\" Played=\"1\"/></Profiles>", false);
    const fs::path result = scratch / "nanoseconds";
    WriteFile(scratch / "measure.sh", kMeasure, false);
    if (!script.empty()) {
        program = (scratch / "program.sh").string();
        WriteFile(program, "#!/bin/sh\n" + script + "\n", true);
    }
    std::string command = inXvfb ? "env -u SDL_VIDEODRIVER " : "env SDL_VIDEODRIVER=dummy ";
    command += "SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME='" + (scratch / "config").string() + "' XDG_RUNTIME_DIR='" +
               (scratch / "runtime").string() + "' XDG_DATA_HOME='" + (scratch / "data").string() +
               "' XDG_STATE_HOME='" + (scratch / "state").string() + "' ";
    if (inXvfb)
        command += "xvfb-run -a -s '-screen 0 1024x768x24' ";
    command += "sh '" + (scratch / "measure.sh").string() + "' '" + program + "' '" + result.string() + "' " +
               std::to_string(settleSeconds) + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    long long nanoseconds = -1;
    if (std::FILE* file = std::fopen(result.c_str(), "r")) {
        if (std::fscanf(file, "%lld", &nanoseconds) != 1)
            nanoseconds = -1;
        std::fclose(file);
    }
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
    if (status == -1 || nanoseconds < 0)
        return -1.0;
    return 100.0 * static_cast<double>(nanoseconds) / 1e9 / 10.0;
}

constexpr int kMainMenuSettleSeconds = 12;  // logo, loading and the cross-fade are over by then

std::string Vantro()
{
    return (fs::path(VANTRO_BUILD_DIR) / "Vantro").string();
}

void BM_IdleVantro(benchmark::State& state)
{
    for (auto _ : state)
        state.counters["cpu_percent_of_one_core"] = MeasureIdle(Vantro(), false);
}

void BM_IdleVantroInXvfb(benchmark::State& state)
{
    if (!fs::exists("/usr/bin/xvfb-run")) {
        state.SkipWithError("xvfb-run is not installed");
        return;
    }
    for (auto _ : state)
        state.counters["cpu_percent_of_one_core"] = MeasureIdle(Vantro(), true);
}

void BM_MainMenuVantroInXvfb(benchmark::State& state)
{
    if (!fs::exists("/usr/bin/xvfb-run")) {
        state.SkipWithError("xvfb-run is not installed");
        return;
    }
    for (auto _ : state)
        state.counters["cpu_percent_of_one_core"] = MeasureIdle(Vantro(), true, "", kMainMenuSettleSeconds);
}

void BM_SleepingProcess(benchmark::State& state)
{
    for (auto _ : state)
        state.counters["cpu_percent_of_one_core"] = MeasureIdle("", false, "exec sleep 60");
}

void BM_SpinningShellLoop(benchmark::State& state)
{
    for (auto _ : state)
        state.counters["cpu_percent_of_one_core"] = MeasureIdle("", false, "while :; do :; done");
}

}  // namespace

BENCHMARK(BM_IdleVantro)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_IdleVantroInXvfb)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_MainMenuVantroInXvfb)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_SleepingProcess)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_SpinningShellLoop)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

BENCHMARK_MAIN();
