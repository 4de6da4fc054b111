// The processor time the idle program takes: the real Vantro starts, settles for 3 s (the logo
// still moving) or 12 s (the main menu up and still), and then the processor time of its next
// 10 s (BENCH_IDLE_SECONDS) is reported as a share of one core, in all and per thread, with the
// X server's beside it. It runs on SDL's
// dummy drivers (no display, no sound card) and in a real X server (Xvfb, when installed).
// Beside it, for scale: a process that only sleeps (the floor) and a shell loop that never
// sleeps (what a spinning main loop costs). It also times the loading from the program's start.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The shell measures the program's own processor time per thread, from the scheduler's nanosecond
// counters in /proc (the tick counts of /proc/PID/stat are too coarse for this: a few ticks either
// way swing the result by a third), and, in Xvfb, the X server's (xvfb-run's sibling of this
// shell). It writes one line "name nanoseconds" per thread name (threads of one name summed;
// threads that ended within the window count what they ran before) and "X-server nanoseconds".
const char* kMeasure =
    "snap() { for t in /proc/$pid/task/*; do\n"
    "  echo \"${t##*/} $(tr ' ' _ < $t/comm 2>/dev/null) $(cut -d' ' -f1 $t/schedstat 2>/dev/null)\"; done; }\n"
    "xns() { x=$(pgrep -P $PPID -x Xvfb | head -n1); [ -n \"$x\" ] && cut -d' ' -f1 /proc/$x/schedstat; }\n"
    "\"$1\" 2>/dev/null & pid=$!; sleep $3;\n"
    "snap > \"$2.0\"; x0=$(xns); sleep $4; snap > \"$2.1\"; x1=$(xns)\n"
    "awk 'NR == FNR {start[$1] = $3; next} NF == 3 {ns[$2] += $3 - start[$1]}\n"
    "     END {for (n in ns) print n, ns[n]}' \"$2.0\" \"$2.1\" > \"$2\"\n"
    "[ -n \"$x0\" ] && [ -n \"$x1\" ] && echo \"X-server $((x1 - x0))\" >> \"$2\"\n"
    "kill $pid; wait $pid\n";

// Share of one core per thread name over the measured window, in percent.
using ThreadShares = std::map<std::string, double>;
// The measured window in seconds: BENCH_IDLE_SECONDS, else 10.
int WindowSeconds()
{
    const char* text = std::getenv("BENCH_IDLE_SECONDS");
    const int seconds = text ? std::atoi(text) : 0;
    return seconds > 0 ? seconds : 10;
}
constexpr const char* kXServer = "X-server";

void WriteFile(const fs::path& path, const std::string& text, bool executable)
{
    if (std::FILE* file = std::fopen(path.c_str(), "w")) {
        std::fputs(text.c_str(), file);
        std::fclose(file);
    }
    if (executable)
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::add);
}

// Runs `measure` (a shell script given the program, the result file and `arguments`) with the
// program's folders in a scratch folder, inside xvfb-run when asked; returns the result file's
// text, empty when the measurement failed. `script`, when given, becomes the program (a small
// shell script written beside the measurement).
std::string RunMeasurement(const char* measure, std::string program, bool inXvfb, const std::string& arguments,
                           const std::string& script = "")
{
    const fs::path scratch = fs::temp_directory_path() / ("vantro-bench-idle-" + std::to_string(getpid()));
    fs::create_directories(scratch / "config");
    fs::create_directories(scratch / "runtime");
    // One player, so the main menu stands alone rather than under the first run's name entry.
    fs::create_directories(scratch / "data" / "vantro");
    WriteFile(scratch / "data" / "vantro" / "profiles.xml",
              "<Profiles Current=\"0\"><Profile Name=\"Ann\" Played=\"1\"/></Profiles>", false);
    const fs::path result = scratch / "result";
    WriteFile(scratch / "measure.sh", measure, false);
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
               arguments + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    std::string text;
    if (std::FILE* file = std::fopen(result.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, file))
            text += buffer;
        std::fclose(file);
    }
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
    return status == -1 ? std::string() : text;
}

// The share of one core per thread name while `program` idles, after `settleSeconds`.
ThreadShares MeasureIdle(const std::string& program, bool inXvfb, const std::string& script = "", int settleSeconds = 3)
{
    std::istringstream lines(RunMeasurement(kMeasure, program, inXvfb,
                                            std::to_string(settleSeconds) + " " + std::to_string(WindowSeconds()), script));
    ThreadShares shares;
    std::string name;
    long long nanoseconds = 0;
    while (lines >> name >> nanoseconds)
        shares[name] += 100.0 * static_cast<double>(nanoseconds) / 1e9 / WindowSeconds();
    return shares;
}

// Milliseconds from the program's start until its loading thread has ended, polled every 5 ms
// (the thread is named "loading"); "-1" when it was never seen or did not end within 30 s.
const char* kMeasureLoading =
    "now() { date +%s%N; }\n"
    "t0=$(now); \"$1\" 2>/dev/null & pid=$!; seen=0; ms=-1\n"
    "while [ $(( ($(now) - t0) / 1000000 )) -lt 30000 ]; do\n"
    "  case \"$(cat /proc/$pid/task/*/comm 2>/dev/null)\" in\n"
    "    *loading*) seen=1 ;;\n"
    "    *) [ $seen = 1 ] && { ms=$(( ($(now) - t0) / 1000000 )); break; } ;;\n"
    "  esac\n"
    "  sleep 0.005\n"
    "done\n"
    "echo $ms > \"$2\"; kill $pid; wait $pid\n";

// The program's total (without the X server) and each thread, as benchmark counters.
void Report(benchmark::State& state, const ThreadShares& shares)
{
    if (shares.empty()) {
        state.SkipWithError("the measurement failed");
        return;
    }
    double total = 0.0;
    for (const auto& [name, share] : shares) {
        if (name != kXServer)
            total += share;
        state.counters[name + "_percent"] = share;
    }
    state.counters["cpu_percent_of_one_core"] = total;
}

constexpr int kMainMenuSettleSeconds = 12;  // logo, loading and the cross-fade are over by then

// The program measured: $BENCH_VANTRO (another build to compare, its media beside it), else this
// build's.
std::string Vantro()
{
    if (const char* other = std::getenv("BENCH_VANTRO"))
        return other;
    return (fs::path(VANTRO_BUILD_DIR) / "Vantro").string();
}

void BM_IdleVantro(benchmark::State& state)
{
    for (auto _ : state)
        Report(state, MeasureIdle(Vantro(), false));
}

void BM_IdleVantroInXvfb(benchmark::State& state)
{
    if (!fs::exists("/usr/bin/xvfb-run")) {
        state.SkipWithError("xvfb-run is not installed");
        return;
    }
    for (auto _ : state)
        Report(state, MeasureIdle(Vantro(), true));
}

void BM_MainMenuVantroInXvfb(benchmark::State& state)
{
    if (!fs::exists("/usr/bin/xvfb-run")) {
        state.SkipWithError("xvfb-run is not installed");
        return;
    }
    for (auto _ : state)
        Report(state, MeasureIdle(Vantro(), true, "", kMainMenuSettleSeconds));
}

// The logo waits 101 updates, then slides for 200 before it fades: when loading is done by then,
// the logo fades straight to the main menu and the loading screen never shows.
constexpr double kLogoFadeStartMs = (101 + 200) * 10.0;

void BM_LoadingDoneInXvfb(benchmark::State& state)
{
    if (!fs::exists("/usr/bin/xvfb-run")) {
        state.SkipWithError("xvfb-run is not installed");
        return;
    }
    for (auto _ : state) {
        const double ms = std::atof(RunMeasurement(kMeasureLoading, Vantro(), true, "").c_str());
        if (ms <= 0) {
            state.SkipWithError("the loading thread was not seen to end");
            return;
        }
        state.counters["loading_done_ms"] = ms;
        state.counters["logo_fade_starts_ms"] = kLogoFadeStartMs;
    }
}

void BM_SleepingProcess(benchmark::State& state)
{
    for (auto _ : state)
        Report(state, MeasureIdle("", false, "exec sleep 60"));
}

void BM_SpinningShellLoop(benchmark::State& state)
{
    for (auto _ : state)
        Report(state, MeasureIdle("", false, "while :; do :; done"));
}

}  // namespace

BENCHMARK(BM_IdleVantro)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_IdleVantroInXvfb)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_MainMenuVantroInXvfb)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_LoadingDoneInXvfb)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_SleepingProcess)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_SpinningShellLoop)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

BENCHMARK_MAIN();
