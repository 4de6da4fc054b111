// Every recorded demo in tests/demos/cases replays headless, faster than real time, to the end
// state its recording run left: the same saved profiles, byte for byte, and the same final
// picture. Any difference is a change of behaviour (record the case again when it is meant,
// see record.sh) or a replay that is not exact.
#include "framework/graphics/ImageLib.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace Zest::Test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Updates per 10 ms while replaying; the replay's outcome does not depend on it.
const char* const ReplaySpeed = "200";
// Set by record.sh: the folder of the fresh recording runs, whose final pictures become the
// expected ones.
const char* const RecordedRunsVariable = "VANTRO_DEMOS_RECORDED";
// Set by record.sh --replayed: the replays' end states become the expected ones (for a change
// that leaves the demos valid but alters what is drawn or saved).
const char* const AcceptVariable = "VANTRO_DEMOS_ACCEPT";

fs::path CasesDir()
{
    return SourcePath("tests/demos/cases");
}

std::vector<std::string> CaseNames()
{
    std::vector<std::string> names;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(CasesDir(), error))
        if (entry.path().extension() == ".dmo")
            names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// FNV-1a over the picture's size and its pixels; "" when the file holds no PNG picture.
std::string PictureHash(const fs::path& png)
{
    const std::string bytes = ReadFileBytes(png);
    const auto picture = ImageLib::ReadPng(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    if (!picture)
        return "";
    std::uint64_t hash = 14695981039346656037ull;
    const auto mix = [&hash](std::uint32_t word) {
        for (int shift = 0; shift < 32; shift += 8) {
            hash ^= (word >> shift) & 0xFF;
            hash *= 1099511628211ull;
        }
    };
    mix(static_cast<std::uint32_t>(picture->width));
    mix(static_cast<std::uint32_t>(picture->height));
    std::for_each(picture->pixels.begin(), picture->pixels.end(), mix);
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::string Trimmed(std::string text)
{
    text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
    return text;
}

// A replay's end state, copied out of the scratch folder (which goes at the end of the run) into
// build/demos-replayed, to be looked at when it differs. A file the replay did not leave is absent.
struct ReplayEnd {
    fs::path profiles;
    fs::path picture;
};

ReplayEnd KeepReplayEnd(const std::string& name, const fs::path& dir)
{
    const fs::path kept = BuildPath("demos-replayed");
    fs::create_directories(kept);
    const ReplayEnd end{kept / (name + ".profiles.xml"), kept / (name + ".png")};
    std::error_code missing;
    fs::remove(end.profiles, missing);
    fs::remove(end.picture, missing);
    fs::copy_file(dir / "data" / "vantro" / "profiles.xml", end.profiles, missing);
    fs::copy_file(dir / "end.png", end.picture, missing);
    return end;
}

// Plays the case's demo headless in `dir` (its user folders there), waiting for the end.
void Replay(const std::string& name, const fs::path& dir)
{
    fs::remove_all(dir);
    for (const char* folder : {"config", "runtime", "data", "state"})
        fs::create_directories(dir / folder);
    ProgramRun run(BuildPath("Vantro").string(), {"-play", "-demofile=" + (CasesDir() / (name + ".dmo")).string()},
                   {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"},
                    {"XDG_CONFIG_HOME", (dir / "config").string()}, {"XDG_RUNTIME_DIR", (dir / "runtime").string()},
                    {"XDG_DATA_HOME", (dir / "data").string()}, {"XDG_STATE_HOME", (dir / "state").string()},
                    {"ZEST_REPLAY_SPEED", ReplaySpeed}, {"ZEST_REPLAY_END_PICTURE", (dir / "end.png").string()}},
                   dir / "play.err");
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.Wait(120s)) << name << ": the replay did not end";
    EXPECT_EQ(run.ExitCode(), 0) << run.Stderr();
    ASSERT_EQ(run.Stderr().find("Invalid demo file."), std::string::npos) << run.Stderr();
}

class DemoReplayTest : public ::testing::TestWithParam<std::string> {};

TEST_P(DemoReplayTest, ReplaysToItsRecordedEndState)
{
    const std::string name = GetParam();
    const fs::path expectedProfiles = CasesDir() / (name + ".profiles.xml");
    const fs::path expectedPicture = CasesDir() / (name + ".picture");
    if (const char* recorded = std::getenv(RecordedRunsVariable)) {
        const std::string hash = PictureHash(fs::path(recorded) / name / "end.png");
        ASSERT_FALSE(hash.empty()) << "the recording run left no final picture";
        std::ofstream(expectedPicture) << hash << "\n";
    }

    ASSERT_NO_FATAL_FAILURE(Replay(name, ScratchDir() / ("replay-" + name)));
    const ReplayEnd end = KeepReplayEnd(name, ScratchDir() / ("replay-" + name));
    if (std::getenv(AcceptVariable)) {
        const std::string replayed = ReadFileBytes(end.profiles);
        const std::string hash = PictureHash(end.picture);
        ASSERT_FALSE(replayed.empty() || hash.empty()) << "the replay left no profiles or no final picture";
        std::ofstream(expectedProfiles, std::ios::binary) << replayed;
        std::ofstream(expectedPicture) << hash << "\n";
    }

    const std::string profiles = ReadFileBytes(expectedProfiles);
    const std::string hash = Trimmed(ReadFileBytes(expectedPicture));
    ASSERT_FALSE(profiles.empty() || hash.empty()) << "no expected end state for " << name;
    EXPECT_EQ(ReadFileBytes(end.profiles), profiles) << name << ": the saved profiles differ; they are " << end.profiles;
    EXPECT_EQ(PictureHash(end.picture), hash) << name << ": the final picture differs; it is " << end.picture;
}

INSTANTIATE_TEST_SUITE_P(DemoReplay, DemoReplayTest, ::testing::ValuesIn(CaseNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace
}  // namespace Zest::Test
