// A course played to its end with the mouse in a real X server, as a player would: the main menu,
// the map, the countdown, laps played by dragging cards (blind, but only legal moves are taken),
// each lap result, the end-of-course dialog with its medal, and back to the map. The saved profile
// file must hold every lap raced, and the medal shown must match the laps won.
#include "tests/support/ProgramRun.h"
#include "XvfbJourney.h"
#include "framework/graphics/ImageLib.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>

namespace Zest::Test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

struct LapEntry {
    int score = 0;
    int time = 0;
    bool won = false;
};

struct CourseEntry {
    int lapCounter = 0;
    int high = 0;
    std::vector<LapEntry> laps;
};

// One player, Ann, on Hard (the quickest computer, so laps stay short), with `lapsDone` laps of
// the first course raced and the first `lapsWon` of them won, 10 points and a minute each.
std::string OnePlayer(int lapsDone, int lapsWon)
{
    std::string laps;
    for (int j = 0; j < 5; ++j) {
        const bool done = j < lapsDone;
        laps += "<Lap Score=\"" + std::to_string(done ? 10 : 0) + "\" Time=\"" + std::to_string(done ? 60 : 0) +
                "\" Won=\"" + std::to_string(j < lapsWon) + "\" />";
    }
    std::string courses = "<Courses Name=\"\" Lap=\"" + std::to_string(lapsDone) + "\" High=\"0\">" + laps + "</Courses>";
    for (int k = 1; k < 5; ++k) courses += "<Courses Name=\"\" Lap=\"0\" High=\"0\" />";
    return "<Profiles Current=\"0\" Snd=\"1\" Mus=\"1\" Full=\"0\" MusVol=\"85\" SndVol=\"85\" Diff=\"2\">"
           "<Profile Name=\"Ann\" Played=\"1\">" + courses + "</Profile></Profiles>";
}

int Attribute(const std::string& element, const std::string& name)
{
    std::smatch m;
    const std::regex pattern("\\b" + name + "=\"(-?[0-9]+)\"");
    return std::regex_search(element, m, pattern) ? std::atoi(m[1].str().c_str()) : -1;
}

// The first course of the saved file, read loosely: enough to check what the run wrote.
CourseEntry FirstCourse(const std::string& xml)
{
    CourseEntry course;
    const std::size_t begin = xml.find("<Courses");
    const std::size_t end = xml.find("</Courses>", begin);
    if (begin == std::string::npos || end == std::string::npos) return course;
    const std::string body = xml.substr(begin, end - begin);
    const std::string head = body.substr(0, body.find('>'));
    course.lapCounter = Attribute(head, "Lap");
    course.high = Attribute(head, "High");
    const std::regex lap("<Lap [^>]*>");
    for (auto it = std::sregex_iterator(body.begin(), body.end(), lap); it != std::sregex_iterator(); ++it) {
        const std::string element = it->str();
        course.laps.push_back({Attribute(element, "Score"), Attribute(element, "Time"), Attribute(element, "Won") == 1});
    }
    return course;
}

using Picture = ImageLib::Image;

std::unique_ptr<Picture> ReadPicture(const fs::path& path)
{
    const std::string bytes = ReadFileBytes(path);
    return ImageLib::ReadPng({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

// Mean difference per colour channel between the opaque pixels of `medal` and the window picture
// at (left, top); a large number when the medal does not fit there.
double MedalDifference(const Picture& window, const Picture& medal, int left, int top)
{
    if (left < 0 || top < 0 || left + medal.width > window.width || top + medal.height > window.height) return 1e9;
    const std::uint32_t* shot = window.pixels.data();
    const std::uint32_t* art = medal.pixels.data();
    double sum = 0;
    int count = 0;
    for (int y = 0; y < medal.height; ++y) {
        for (int x = 0; x < medal.width; ++x) {
            const std::uint32_t a = art[y * medal.width + x];
            if ((a >> 24) != 0xFF) continue;
            const std::uint32_t s = shot[(top + y) * window.width + left + x];
            for (int shift : {0, 8, 16}) sum += std::abs(int((a >> shift) & 0xFF) - int((s >> shift) & 0xFF));
            count += 3;
        }
    }
    return count > 0 ? sum / count : 1e9;
}

// Runs the driving script in its own X server; the program copy gets `profiles` as its file.
class WholeCourseRunTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists("/usr/bin/xvfb-run") || !fs::exists("/usr/bin/xdotool") || !fs::exists("/usr/bin/import"))
            GTEST_SKIP() << "xvfb-run, xdotool and import (imagemagick) are needed";
        ASSERT_TRUE(fs::exists(BuildPath("Vantro"))) << "build the Vantro target first";
    }

    // Returns the saved profile file; the run must end by itself with exit code 0.
    std::string Play(const std::string& name, const std::string& profiles, int laps, bool help, const std::string& end)
    {
        program = InstallProgram(name, profiles);
        const fs::path dir = program.parent_path();
        // The driver is a script file of its own, which gives the program its own time to quit.
        EXPECT_EQ(XvfbJourney::RunScript("exec sh \"$0\" \"$@\"",
                                         {SourcePath("tests/e2e/drive_course.sh").string(), program.string(),
                                          std::to_string(laps), help ? "1" : "0", end},
                                         ProgramEnvironment(dir, false), dir / "xvfb.err", "1024x768x24",
                                         std::chrono::minutes(2 + 4 * laps)),
                  0);
        return ReadFileBytes(dir / "data" / "vantro" / "profiles.xml");
    }

    fs::path program;
};

TEST_F(WholeCourseRunTest, TheFirstLapAfterTheHelpIsRecordedAndCounted)
{
    const std::string saved = Play("whole-course-first-lap", OnePlayer(0, 0), 1, true, "quit");
    const CourseEntry course = FirstCourse(saved);
    ASSERT_EQ(course.laps.size(), 5u) << saved;
    // The lap result's OK counted the lap; the window's close saved that.
    EXPECT_EQ(course.lapCounter, 1) << saved;
    EXPECT_GT(course.laps[0].time, 0) << saved;
    // The help's play button cleared the played flag.
    EXPECT_NE(saved.find("Played=\"0\""), std::string::npos) << saved;
    for (int j = 1; j < 5; ++j) EXPECT_EQ(course.laps[j].time, 0) << j << "\n" << saved;
}

TEST_F(WholeCourseRunTest, TheLastTwoLapsEndTheCourseWithTheMedalOfTheLapsWon)
{
    // Three laps won already: bronze at least, so the course goes straight to the countdown and
    // always ends with a medal on the dialog.
    const std::string saved = Play("whole-course-end", OnePlayer(3, 3), 2, false, "course");
    const CourseEntry course = FirstCourse(saved);
    ASSERT_EQ(course.laps.size(), 5u) << saved;
    EXPECT_EQ(course.lapCounter, 5) << saved;
    int won = 0, total = 0;
    for (int j = 0; j < 5; ++j) {
        won += course.laps[j].won;
        total += course.laps[j].score;
        if (j < 3) {
            EXPECT_TRUE(course.laps[j].won && course.laps[j].time == 60) << j << "\n" << saved;
        }
    }
    EXPECT_GT(course.laps[3].time, 0) << saved;
    EXPECT_GT(course.laps[4].time, 0) << saved;
    EXPECT_EQ(course.high, total) << saved;
    // Gold unlocks the second course: nothing else in the file says so, the medal shows it.
    const std::string medals[] = {"bronzemedal", "silvermedal", "goldmedal"};
    const std::string expected = medals[won - 3];

    // The dialog sits at (252, 40); the medal's bottom edge at 200 and its middle at 154 in it.
    auto window = ReadPicture(program.parent_path() / "end-course.png");
    ASSERT_TRUE(window) << "no picture of the end-of-course dialog";
    std::map<std::string, double> difference;
    for (const std::string& medal : medals) {
        auto art = ReadPicture(BuildPath("media/UI/" + medal + ".png"));
        ASSERT_TRUE(art) << medal;
        difference[medal] = MedalDifference(*window, *art, 252 + 154 - art->width / 2, 40 + 200 - art->height);
    }
    EXPECT_LT(difference[expected], 8.0) << expected << " for " << won << " laps won";
    for (const std::string& medal : medals) {
        if (medal != expected) {
            EXPECT_GT(difference[medal], difference[expected]) << medal << " looks like " << expected;
        }
    }
}

}  // namespace
}  // namespace Zest::Test
