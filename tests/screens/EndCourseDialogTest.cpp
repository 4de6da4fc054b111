/*
 * Tests the end-of-course dialog, first through its static helpers for the time text, the message
 * and the medal picture, then as a live dialog on the race fixture. FinishCourse sets up a
 * finished course with a chosen number of laps won before Open is called. Enter, Space or the OK
 * button starts a single screen fade, to the course selection or to the winner screen. After 108
 * updates the dialog is removed and queued for deletion. Further tests cover the drawn lap counts
 * and OK waiting while an unrelated fade runs.
 */
#include "framework/app/LoadImageFont.h"
#include "framework/fonts/ImageFont.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "framework/platform/KeyCodes.h"
#include "game/data/CourseRecord.h"
#include "game/match/SoundIds.h"
#include "game/screens/EndCourseDialog.h"
#include "tests/screens/RaceDialogFixture.h"
#include "tests/support/TestPaths.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace Vantro::Test {
namespace {

// A point 10 pixels inside the OK button, in screen coordinates: the dialog's position plus the
// button's offset within it.
constexpr int OkX = EndCourseDialog::X + EndCourseDialog::OkX + 10;
constexpr int OkY = EndCourseDialog::Y + EndCourseDialog::OkY + 10;

TEST(EndCourseText, TotalsMessageAndMedal)
{
    // The argument is seconds, shown as minutes:seconds; 75 gives 01:15, and minutes can run past
    // two digits, so 6000 gives 100:00.
    EXPECT_EQ(EndCourseDialog::FormatTime(0), "00:00");
    EXPECT_EQ(EndCourseDialog::FormatTime(75), "01:15");
    EXPECT_EQ(EndCourseDialog::FormatTime(6000), "100:00");

    struct Message {
        int course;
        bool gold;
        const char* text;
    };
    // With gold, courses 0 to 3 unlock the next course and course 4 congratulates; without gold,
    // every course shows the gold prompt.
    for (const Message& m : {Message{0, true, "You have unlocked the next course!"},
                             Message{3, true, "You have unlocked the next course!"},
                             Message{4, true, "Congratulations!"},
                             Message{0, false, "Win a gold trophy to unlock next course!"},
                             Message{4, false, "Win a gold trophy to unlock next course!"}})
        EXPECT_STREQ(EndCourseDialog::MessageFor(m.course, m.gold), m.text) << m.course << m.gold;

    CourseRecord record;
    // A record with no medal yields no picture at all.
    EXPECT_EQ(EndCourseDialog::MedalFileFor(record), nullptr);
    record.bronze = true;
    EXPECT_STREQ(EndCourseDialog::MedalFileFor(record), "media/UI/bronzemedal.png");
    // The medal file follows the best medal in the record, checked from gold down.
    record.gold = true;  // a gold won earlier outranks this run's bronze
    EXPECT_STREQ(EndCourseDialog::MedalFileFor(record), "media/UI/goldmedal.png");
}

class EndCourseDialogTest : public RaceDialogTest {
protected:
    // The player has just raced the fifth lap of `course`, winning `lapsWon` of them.
    void FinishCourse(int course, int lapsWon)
    {
        Player().currentCourse = course;
        CourseRecord& record = *Player().CurrentCourse();
        // The first lapsWon laps are marked won and the rest lost, so lapsWon of 3 gives won, won,
        // won, lost, lost.
        for (int lap = 0; lap < CourseRecord::LapCount; ++lap)
            record.SetLapWon(lap, lap < lapsWon);
        // Setting the counter to LapCount marks the course as fully raced.
        record.lapCounter = CourseRecord::LapCount;
        Player().UpdateProgress();
        // The track number depends on the course; course 0 gives 2, which the first OK test
        // expects to find as the previous track.
        app.currentMusicTrack = 2 + course;
    }
    ~EndCourseDialogTest() override
    {
        // Lets any fade a test left running play out before the fixture's winner widget is removed
        // from the manager.
        Updates(110);
        Manager().RemoveWidget(&winner);
    }

    // A bare widget handed to app.winner, so that tests can see whether the winner screen was made
    // visible.
    Zest::Widget winner;
};

TEST_F(EndCourseDialogTest, OkFadesOnceToTheCourseSelectionThenCleansUp)
{
    FinishCourse(0, 3);
    State().score = 40;
    EndCourseDialog* dialog = EndCourseDialog::Open(app);
    EXPECT_EQ(Manager().focusWidget, dialog);

    Click(OkX, OkY);
    Click(OkX, OkY);
    // Key 13 is Enter, pressed after two clicks on OK.
    Press(13);
    EXPECT_EQ(Listed<ScreenTransition>().size(), 1u) << "one fade, however often OK is pressed";
    EXPECT_TRUE(app.courseSelect->visible && app.courseSelect->mouseVisible);
    EXPECT_TRUE(Manager().HasWidget(dialog)) << "it stays until its fade has ended";

    // 108 updates are enough for the fade to end.
    Updates(108);
    EXPECT_FALSE(Manager().HasWidget(dialog));
    EXPECT_TRUE(PendingDelete(dialog));
    EXPECT_FALSE(app.board->visible);
    EXPECT_EQ(Manager().focusWidget, app.courseSelect.get());
    EXPECT_EQ(app.currentMusicTrack, 1);
    EXPECT_EQ(app.previousMusicTrack, 2);
    EXPECT_EQ(State().score, 0) << "a fresh board for the next course";
}

TEST_F(EndCourseDialogTest, GoldOnTheLastCourseLeadsToTheWinnerScreen)
{
    struct Case {
        int course, lapsWon;
        bool toWinner;
    };
    // Medals stay once won, so the gold run comes last.
    for (const Case& c : {Case{4, 4, false}, Case{3, 5, false}, Case{4, 5, true}}) {
        // Each case starts with both screens hidden and puts the winner widget back into the
        // manager if it is not there.
        app.winner = &winner;
        GameApp::HideWidget(winner);
        GameApp::HideWidget(*app.courseSelect);
        if (!Manager().HasWidget(&winner))
            Manager().AddWidget(&winner);
        FinishCourse(c.course, c.lapsWon);
        EndCourseDialog::Open(app);
        Press(13);
        EXPECT_EQ(sounds->played.back(), SoundClick);
        EXPECT_EQ(winner.visible, c.toWinner) << c.course << "/" << c.lapsWon;
        EXPECT_EQ(app.courseSelect->visible, !c.toWinner) << c.course << "/" << c.lapsWon;
        // Finishes this case's fade before the next case opens a new dialog.
        Updates(108);
    }
}

TEST_F(EndCourseDialogTest, SpaceActsLikeOkAndTabShowsTheRingOnIt)
{
    FinishCourse(0, 3);
    EndCourseDialog* dialog = EndCourseDialog::Open(app);
    Press(Zest::KeyTab);
    // Ring bounds are in dialog coordinates: the OK button's 40 by 20 area at its offset.
    EXPECT_EQ(dialog->keyFocus.RingBounds(), Zest::Rect(EndCourseDialog::OkX, EndCourseDialog::OkY, 40, 20));
    Press(Zest::KeyEscape);
    EXPECT_FALSE(app.courseSelect->visible) << "Escape is no OK";
    Press(Zest::KeySpace);
    EXPECT_TRUE(app.courseSelect->visible);
}

// The game's own font, noting every text handed to it and where, before drawing it.
class NotingFont : public Zest::ImageFont {
public:
    // Copies the loaded font, so its glyphs still draw for real.
    explicit NotingFont(const Zest::ImageFont& font) : ImageFont(font) {}
    void DrawString(Zest::Graphics* g, int x, int y, const std::string& text, const Zest::Color& color,
                    const Zest::Rect& clipRect) override
    {
        drawn.push_back({text, x, y, color});
        ImageFont::DrawString(g, x, y, text, color, clipRect);
    }
    // The text drawn at (x, y) in colour, or "(none)".
    std::string TextAt(int x, int y, const Zest::Color& color) const
    {
        // The first text noted at that position and colour wins.
        for (const Drawn& d : drawn)
            if (d.x == x && d.y == y && d.color == color)
                return d.text;
        return "(none)";
    }

private:
    struct Drawn {
        std::string text;
        int x, y;
        Zest::Color color;
    };
    std::vector<Drawn> drawn;
};

// Laps won and laps lost each drawn in white with a black shadow 2 pixels down and right, in
// the game's small font.
TEST_F(EndCourseDialogTest, DrawsTheLapsWonAndLostWithTheirShadows)
{
    // Loads the game's real small font from the build tree.
    const std::unique_ptr<Zest::ImageFont> font =
        Zest::LoadImageFont(Zest::Test::BuildPath("media/fonts/BabyKruffy14.txt").string(), &app);
    // A zero width would mean the font loaded without glyphs, and every position check below would
    // be meaningless.
    ASSERT_GT(font->StringWidth("0123456789"), 0) << "the game's small font";
    EndCourseDialog* dialog = EndCourseDialog::Open(app);
    for (const int lapsWon : {0, 1, 3, 5}) {
        FinishCourse(0, lapsWon);
        // A fresh noting font for each lap count keeps only this draw's texts; app.smallFont takes
        // ownership, and `texts` stays valid while app holds it.
        auto noting = std::make_unique<NotingFont>(*font);
        const NotingFont& texts = *noting;
        app.smallFont = std::move(noting);
        Zest::DDImage image;
        // A blank image the size of the dialog to draw into.
        image.CreateBlank(EndCourseDialog::Width, EndCourseDialog::Height);
        Zest::Graphics g(&image);
        dialog->Draw(&g);

        const std::string won = std::to_string(lapsWon);
        const std::string lost = std::to_string(CourseRecord::LapCount - lapsWon);
        // Laps won are drawn at (145, 351) and laps lost at (155, 401), each shadowed 2 pixels
        // down and right.
        EXPECT_EQ(texts.TextAt(145, 351, Zest::Color::White), won) << lapsWon << " won: laps won";
        EXPECT_EQ(texts.TextAt(147, 353, Zest::Color::Black), won) << lapsWon << " won: its shadow";
        EXPECT_EQ(texts.TextAt(155, 401, Zest::Color::White), lost) << lapsWon << " won: laps lost";
        EXPECT_EQ(texts.TextAt(157, 403, Zest::Color::Black), lost) << lapsWon << " won: its shadow";
    }
}

TEST_F(EndCourseDialogTest, OkWaitsWhileAnotherScreenChangeFades)
{
    FinishCourse(1, 5);
    EndCourseDialog::Open(app);
    // The single transition left afterwards is this unrelated fade; OK started none of its own.
    StartUnrelatedFade();
    Click(OkX, OkY);
    Press(13);
    EXPECT_FALSE(app.courseSelect->visible);
    EXPECT_EQ(Listed<ScreenTransition>().size(), 1u);
}

}  // namespace
}  // namespace Vantro::Test
