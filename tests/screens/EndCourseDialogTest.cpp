#include "game/data/CourseRecord.h"
#include "game/match/SoundIds.h"
#include "game/screens/EndCourseDialog.h"
#include "tests/screens/RaceDialogFixture.h"

#include <cstring>

namespace Vantro::Test {
namespace {

constexpr int OkX = EndCourseDialog::X + EndCourseDialog::OkX + 10;
constexpr int OkY = EndCourseDialog::Y + EndCourseDialog::OkY + 10;

TEST(EndCourseText, TotalsMessageAndMedal)
{
    EXPECT_EQ(EndCourseDialog::FormatTime(0), "00:00");
    EXPECT_EQ(EndCourseDialog::FormatTime(75), "01:15");
    EXPECT_EQ(EndCourseDialog::FormatTime(6000), "100:00");

    struct Message {
        int course;
        bool gold;
        const char* text;
    };
    for (const Message& m : {Message{0, true, "You have unlocked the next course!"},
                             Message{3, true, "You have unlocked the next course!"},
                             Message{4, true, "Congratulations!"},
                             Message{0, false, "Win a gold trophy to unlock next course!"},
                             Message{4, false, "Win a gold trophy to unlock next course!"}})
        EXPECT_STREQ(EndCourseDialog::MessageFor(m.course, m.gold), m.text) << m.course << m.gold;

    CourseRecord record;
    EXPECT_EQ(EndCourseDialog::MedalFileFor(record), nullptr);
    record.bronze = true;
    EXPECT_STREQ(EndCourseDialog::MedalFileFor(record), "media/UI/bronzemedal.png");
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
        for (int lap = 0; lap < CourseRecord::LapCount; ++lap)
            record.SetLapWon(lap, lap < lapsWon);
        record.lapCounter = CourseRecord::LapCount;
        Player().UpdateProgress();
        app.currentMusicTrack = 2 + course;
    }
    ~EndCourseDialogTest() override
    {
        Updates(110);
        Manager().RemoveWidget(&winner);
    }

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
    Manager().KeyDown(13);
    EXPECT_EQ(Listed<ScreenTransition>().size(), 1u) << "one fade, however often OK is pressed";
    EXPECT_TRUE(app.courseSelect->visible && app.courseSelect->mouseVisible);
    EXPECT_TRUE(Manager().HasWidget(dialog)) << "it stays until its fade has ended";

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
        app.winner = &winner;
        GameApp::HideWidget(winner);
        GameApp::HideWidget(*app.courseSelect);
        if (!Manager().HasWidget(&winner))
            Manager().AddWidget(&winner);
        FinishCourse(c.course, c.lapsWon);
        EndCourseDialog::Open(app);
        Manager().KeyDown(13);
        EXPECT_EQ(sounds->played.back(), SoundClick);
        EXPECT_EQ(winner.visible, c.toWinner) << c.course << "/" << c.lapsWon;
        EXPECT_EQ(app.courseSelect->visible, !c.toWinner) << c.course << "/" << c.lapsWon;
        Updates(108);
    }
}

TEST_F(EndCourseDialogTest, OkWaitsWhileAnotherScreenChangeFades)
{
    FinishCourse(1, 5);
    EndCourseDialog::Open(app);
    StartUnrelatedFade();
    Click(OkX, OkY);
    Manager().KeyDown(13);
    EXPECT_FALSE(app.courseSelect->visible);
    EXPECT_EQ(Listed<ScreenTransition>().size(), 1u);
}

}  // namespace
}  // namespace Vantro::Test
