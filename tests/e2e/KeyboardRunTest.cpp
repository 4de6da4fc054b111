// The game played without a mouse in a real X server, every step by keys (tests/e2e/keyboard.sh):
// the first run's name entry, the main menu, the course map, the help, a whole lap played blind
// with the hand, pile and flip keys, the lap result, the race menu's exit and the quit. The focus
// ring must show where each step expects it. The keys set on the Keys page are kept for the next
// run, and the lap is played with them.
#include "tests/support/ProgramRun.h"
#include "XvfbJourney.h"
#include "game/data/RaceKeys.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <string>

namespace Zest::Test {
namespace {

namespace fs = std::filesystem;
using Vantro::RaceAction;
using Vantro::RaceKeys;

// The first course's lap counter and its first lap, read loosely from the saved profile file.
struct FirstLap {
    int lapCounter = -1;
    int score = -1;
    int time = -1;
    int won = -1;
};

int Attribute(const std::string& element, const std::string& name)
{
    std::smatch m;
    return std::regex_search(element, m, std::regex("\\b" + name + "=\"(-?[0-9]+)\"")) ? std::stoi(m[1].str()) : -1;
}

FirstLap FirstLapOf(const std::string& xml)
{
    std::smatch course, lap;
    if (!std::regex_search(xml, course, std::regex("<Courses [^>]*>")) ||
        !std::regex_search(course.suffix().first, xml.cend(), lap, std::regex("<Lap [^>]*>")))
        return {};
    const std::string element = lap.str();
    return {Attribute(course.str(), "Lap"), Attribute(element, "Score"), Attribute(element, "Time"),
            Attribute(element, "Won")};
}

// The race's keys as the settings file keeps them; nullopt when it has none.
std::optional<std::string> StoredRaceKeys(const fs::path& settings)
{
    const std::string text = fs::exists(settings) ? ReadFileBytes(settings) : "";
    std::smatch m;
    if (!std::regex_search(text, m, std::regex("\"RaceKeys\"=\"([^\"]*)\""))) return std::nullopt;
    return m[1].str();
}

class KeyboardRunTest : public testing::Test {
protected:
    // A journey's steps take about 40 s around the lap; the lap itself, blind, 30 to 70 s as the
    // deal falls (keyboard.sh's LapSeconds bounds it).
    static constexpr std::chrono::seconds JourneyLimit{150};

    void SetUp() override
    {
        if (!XvfbJourney::Available() || !fs::exists("/usr/bin/import") || !fs::exists("/usr/bin/convert"))
            GTEST_SKIP() << "xvfb-run, xdotool and imagemagick (import, convert) are needed";
        ASSERT_TRUE(fs::exists(BuildPath("Vantro"))) << "build the Vantro target first";
    }

    // Runs `steps` (after keyboard.sh's words) with a fresh copy of the program; the pictures the
    // steps take land in the copy's shots/ folder.
    int Journey(const std::string& name, const std::string& profiles, const std::string& steps)
    {
        program = InstallProgram(name, profiles);
        dir = program.parent_path();
        fs::create_directories(dir / "shots");
        std::map<std::string, std::string> env = ProgramEnvironment(dir, false);
        env["SHOTS"] = (dir / "shots").string();
        env["TMPDIR"] = dir.string();
        const std::string script = ". '" + SourcePath("tests/e2e/keyboard.sh").string() +
                                   "'; profiles='" + (dir / "data" / "vantro" / "profiles.xml").string() + "'; " + steps;
        const int result = XvfbJourney::RunScript(script, {program.string()}, env, dir / "xvfb.err",
                                                  "1024x768x24", JourneyLimit);
        KeepShots(name);
        return result;
    }

    // The pictures outlive the scratch folder in the build tree's journey-shots/NAME/, to look at.
    void KeepShots(const std::string& name) const
    {
        const fs::path kept = BuildPath("journey-shots") / name;
        std::error_code ignored;
        fs::remove_all(kept, ignored);
        fs::create_directories(kept.parent_path(), ignored);
        fs::copy(dir / "shots", kept, fs::copy_options::recursive, ignored);
    }

    std::string SavedProfiles() const { return ReadFileBytes(dir / "data" / "vantro" / "profiles.xml"); }

    fs::path program;
    fs::path dir;
};

// The way from the main menu into the first course's race, a lap by keys, and out again.
std::string LapByKeys(const std::string& cards, const std::string& piles, const std::string& flip)
{
    return "into_race 1; play_lap '" + cards + "' '" + piles + "' " + flip +
           "; close_lap_result; exit_race; keys Escape; ended";
}

TEST_F(KeyboardRunTest, AFirstRunIsPlayedThroughALapWithoutTheMouse)
{
    ASSERT_EQ(Journey("keyboard-first-run", "",
                      "start_at_menu; first_player Kay; map_and_back; " + LapByKeys("a s d f g/1 2 3 4 5", "j k", "space")),
              0);
    const std::string saved = SavedProfiles();
    EXPECT_NE(saved.find("Name=\"Kay\""), std::string::npos) << saved;
    // The help's play clears the played flag, and the lap result's Return counted the lap.
    EXPECT_NE(saved.find("Played=\"0\""), std::string::npos) << saved;
    const FirstLap lap = FirstLapOf(saved);
    EXPECT_EQ(lap.lapCounter, 1) << saved;
    EXPECT_GT(lap.time, 0) << saved;
    // Only the player's own plays score: the hand keys laid cards.
    EXPECT_GT(lap.score, 0) << saved;
}

TEST_F(KeyboardRunTest, KeysSetOnTheKeysPagePlayTheLapAfterARestart)
{
    // Ann on Easy, with no bronze on the first course (the help comes first).
    const std::string ann = "<Profiles Current=\"0\" Snd=\"0\" Mus=\"0\" Full=\"0\" MusVol=\"85\" SndVol=\"85\" "
                            "Diff=\"0\"><Profile Name=\"Ann\" Played=\"1\" /></Profiles>";
    // S on the first card takes it from the second, which gets A in its place; the other cards, the
    // piles' first keys and the flip get keys of their own.
    RaceKeys expected;
    struct Binding {
        RaceAction action;
        int key;
        const char* typed;
    };
    const Binding bindings[] = {{RaceAction::HandCard1, 'S', "s"}, {RaceAction::HandCard3, 'E', "e"},
                                {RaceAction::HandCard4, 'R', "r"}, {RaceAction::HandCard5, 'T', "t"},
                                {RaceAction::LeftPile, 'U', "u"},  {RaceAction::RightPile, 'I', "i"},
                                {RaceAction::Flip, 'B', "b"}};
    std::string rebinding = "open_keys_page; ";
    for (const Binding& b : bindings) {
        expected.Bind(b.action, 0, b.key);
        rebinding += "rebind $(key_cell " + std::to_string(static_cast<int>(b.action)) + ") " + b.typed + "; ";
    }
    rebinding += "fresh_shot keys-page; keys Escape; ready OptionsScreen; keys Escape; ready MainMenuScreen; "
                 "keys Escape; ended; ";

    // Only the new keys play: the old ones of the third to fifth cards, the digits and J, K and
    // Space are never pressed, so the lap is won only if every one of the five hand keys works.
    ASSERT_EQ(Journey("keyboard-rebound", ann,
                      "start_at_menu; " + rebinding + "start_at_menu; " + LapByKeys("s a e r t", "u i", "b")),
              0);
    int fellBack = -1;
    const std::optional<std::string> stored = StoredRaceKeys(dir / "config" / "vantro" / "settings.reg");
    ASSERT_TRUE(stored) << "no race keys in the settings file";
    EXPECT_EQ(RaceKeys::FromText(*stored, &fellBack), expected) << *stored;
    EXPECT_EQ(fellBack, 0) << *stored;
    const std::string saved = SavedProfiles();
    const FirstLap lap = FirstLapOf(saved);
    EXPECT_EQ(lap.lapCounter, 1) << saved;
    EXPECT_GT(lap.score, 0) << saved;
    EXPECT_EQ(lap.won, 1) << saved;
}

}  // namespace
}  // namespace Zest::Test
