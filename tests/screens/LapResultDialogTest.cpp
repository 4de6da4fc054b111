#include "game/match/SoundIds.h"
#include "game/screens/LapResultDialog.h"
#include "tests/screens/RaceDialogFixture.h"

namespace Vantro::Test {
namespace {

constexpr int OkScreenX = LapResultDialog::X + LapResultDialog::OkX + 10;
constexpr int OkScreenY = LapResultDialog::Y + LapResultDialog::OkY + 10;

TEST_F(RaceDialogTest, LapResultOkFinishesTheLapOnce)
{
    LapResultDialog* dialog = LapResultDialog::Open(app, true);
    EXPECT_EQ(sounds->played, std::vector<int>{SoundLapWon});
    EXPECT_EQ(Manager().GetWidgets().back(), dialog);
    EXPECT_EQ(Manager().focusWidget, dialog);

    Click(LapResultDialog::X + 2, LapResultDialog::Y + 2);
    EXPECT_EQ(Player().LapCounter(0), 0) << "only the OK button closes it";

    Click(OkScreenX, OkScreenY);
    EXPECT_EQ(Player().LapCounter(0), 1);
    EXPECT_FALSE(Manager().HasWidget(dialog));
    EXPECT_TRUE(PendingDelete(dialog));
    EXPECT_EQ(sounds->played.back(), SoundClick);

    Click(OkScreenX, OkScreenY);
    Manager().KeyDown(13);
    dialog->KeyDown(13);  // a second press that reached it before its deletion
    EXPECT_EQ(Player().LapCounter(0), 1);
}

TEST_F(RaceDialogTest, LapResultReturnActsLikeOkWithTheClickSound)
{
    LapResultDialog* dialog = LapResultDialog::Open(app, false);
    EXPECT_TRUE(sounds->played.empty()) << "a lost lap has no fanfare";
    StartUnrelatedFade();
    Manager().KeyDown(13);
    Click(OkScreenX, OkScreenY);
    EXPECT_EQ(Player().LapCounter(0), 0) << "Return and OK wait for a screen change to end";
    Updates(110);
    sounds->played.clear();
    Manager().KeyDown(13);
    EXPECT_EQ(sounds->played, std::vector<int>{SoundClick});
    EXPECT_EQ(Player().LapCounter(0), 1);
    EXPECT_FALSE(Manager().HasWidget(dialog));
}

TEST_F(RaceDialogTest, LapResultKeepsTheCarsMovingWhileTheRaceIsHeld)
{
    app.race->playerCar.speed = 5.0f;
    State().paused = State().held = true;
    const float before = app.race->playerCar.angle;
    LapResultDialog::Open(app, true);
    Updates(10);
    EXPECT_NE(app.race->playerCar.angle, before);
    Manager().KeyDown(13);
}

}  // namespace
}  // namespace Vantro::Test
