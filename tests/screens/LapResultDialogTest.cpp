/*
 * Drives LapResultDialog on a fake screen context by opening it for a won or lost lap, then
 * clicking, pressing keys and running updates. Each check counts the "finish lap" entries in the
 * context's call log, which must reach exactly one per dialog. Mouse presses that miss OK, held
 * keys, a screen change still fading and a dialog already taken off the manager must all leave
 * that count alone. The fixture writes the OK, rollover and result pictures before any test opens
 * a dialog.
 */
#include "framework/platform/KeyCodes.h"
#include "game/match/SoundIds.h"
#include "game/screens/DialogInput.h"
#include "game/screens/LapResultDialog.h"
#include "game/screens/ScreenTransition.h"
#include "game/screens/TransitionListener.h"
#include "tests/screens/FakeScreenContext.h"

#include <algorithm>

namespace Vantro::Test {
namespace {

// A point 10 pixels into the OK button: the dialog's screen origin plus the button's offset, well
// inside the 40 x 20 picture written below.
constexpr int OkScreenX = LapResultDialog::X + LapResultDialog::OkX + 10;
constexpr int OkScreenY = LapResultDialog::Y + LapResultDialog::OkY + 10;

class LapResultDialogTest : public ContextTest {
protected:
    LapResultDialogTest()
    {
        WritePicture("media/UI/Ok.png", 40, 20, 0xFF808080);
        WritePicture("media/UI/Okrollover.png", 40, 20, 0xFF808080);
        WritePicture("media/UI/wonlap.png", 256, 96, 0xFF20A040);
        WritePicture("media/UI/LostLap.png", 256, 96, 0xFFA02040);
    }

    // Each finishing of the lap adds one "finish lap" entry to the context's calls, so this count
    // tells how often OK took effect.
    long LapsFinished() const { return std::count(context.calls.begin(), context.calls.end(), "finish lap"); }
    // True once the framework holds the widget in its list of pending deletions.
    bool PendingDelete(const Zest::Widget* widget) const
    {
        const auto& pending = context.framework.PendingDeletions();
        return std::find(pending.begin(), pending.end(), widget) != pending.end();
    }
    // A screen change that runs while the test acts; it needs 108 updates to end.
    void StartUnrelatedFade() { ScreenTransition::Start(framework, idleListener, 9); }

    // A member, so the listener handed to the unrelated fade lives as long as the test.
    TransitionListener idleListener;
};

TEST_F(LapResultDialogTest, OkFinishesTheLapOnce)
{
    // Opening for a won lap plays the win sound at once and puts the dialog last in the manager's
    // widgets, with the focus.
    LapResultDialog* dialog = LapResultDialog::Open(context, true);
    EXPECT_EQ(sounds->played, std::vector<int>{SoundLapWon});
    EXPECT_EQ(Manager().GetWidgets().back(), dialog);
    EXPECT_EQ(Manager().focusWidget, dialog);

    // Two pixels in from the dialog's corner hits the dialog but not its OK button.
    Click(LapResultDialog::X + 2, LapResultDialog::Y + 2);
    EXPECT_EQ(LapsFinished(), 0) << "only the OK button closes it";

    Click(OkScreenX, OkScreenY);
    EXPECT_EQ(LapsFinished(), 1);
    EXPECT_FALSE(Manager().HasWidget(dialog));
    EXPECT_TRUE(PendingDelete(dialog));
    EXPECT_EQ(sounds->played.back(), SoundClick);

    // The dialog is off the manager now, so this click and Return cannot reach it; calling its
    // KeyDown directly checks that a closed dialog ignores a late press too.
    Click(OkScreenX, OkScreenY);
    Press(13);
    dialog->KeyDown(13);  // a second press that reached it before its deletion
    EXPECT_EQ(LapsFinished(), 1);
}

TEST_F(LapResultDialogTest, ReturnActsLikeOkWithTheClickSound)
{
    LapResultDialog* dialog = LapResultDialog::Open(context, false);
    EXPECT_TRUE(sounds->played.empty()) << "a lost lap has no fanfare";
    // The fade needs 108 updates; until they have run, both Return and the OK click below must do
    // nothing.
    StartUnrelatedFade();
    Press(13);
    Click(OkScreenX, OkScreenY);
    EXPECT_EQ(LapsFinished(), 0) << "Return and OK wait for a screen change to end";
    Updates(110);
    // Cleared so that only the sound of the press after the fade is checked.
    sounds->played.clear();
    Press(13);
    EXPECT_EQ(sounds->played, std::vector<int>{SoundClick});
    EXPECT_EQ(LapsFinished(), 1);
    EXPECT_FALSE(Manager().HasWidget(dialog));
}

TEST_F(LapResultDialogTest, KeepsTheCarsMovingWhileTheRaceIsHeld)
{
    // Speed 5 with the race paused and held: ten updates with the dialog open must still change
    // the player car's angle.
    Race& race = context.race;
    race.NewLap();
    race.playerCar.speed = 5.0f;
    race.state.paused = race.state.held = true;
    const float before = race.playerCar.angle;
    LapResultDialog::Open(context, true);
    Updates(10);
    EXPECT_NE(race.playerCar.angle, before);
    // Return closes the dialog before the fixture ends.
    Press(13);
}

// Space is OK as Return is; Tab and the arrows only show the ring on OK; Escape and a held key's
// repeat do nothing; a mouse press hides the ring.
TEST_F(LapResultDialogTest, SpaceActsLikeOkAndTabShowsTheRingOnIt)
{
    LapResultDialog* dialog = LapResultDialog::Open(context, true);
    Press(Zest::KeyTab);
    // The ring is in the dialog's own coordinates: the OK offset with the 40 x 20 picture's size,
    // not the screen point used for clicks.
    EXPECT_EQ(dialog->keyFocus.RingBounds(), Zest::Rect(LapResultDialog::OkX, LapResultDialog::OkY, 40, 20));
    Click(LapResultDialog::X + 2, LapResultDialog::Y + 2);
    EXPECT_FALSE(dialog->keyFocus.Shown());
    Press(Zest::KeyEscape);
    Press(Zest::KeyDown);
    // Escape and Down before this finished nothing, so the Space press and release here is the
    // first and only finish.
    Manager().KeyDown(Zest::KeySpace);
    Manager().KeyUp(Zest::KeySpace);
    ASSERT_EQ(LapsFinished(), 1);
    ASSERT_FALSE(sounds->played.empty());
    EXPECT_EQ(sounds->played.back(), SoundClick);

    // Space is already down when the second dialog opens, so the next KeyDown is a repeat and must
    // not close it; after the release, Return does.
    Manager().KeyDown(Zest::KeySpace);  // held from the race as the dialog comes up
    LapResultDialog* second = LapResultDialog::Open(context, false);
    Manager().KeyDown(Zest::KeySpace);
    EXPECT_TRUE(Manager().HasWidget(second)) << "a held Space is no press";
    EXPECT_EQ(LapsFinished(), 1);
    Manager().KeyUp(Zest::KeySpace);
    Press(Zest::KeyReturn);
    EXPECT_EQ(LapsFinished(), 2);
}

// The game's OK picture reaches close to the dialog's bottom edge; the ring still shows whole.
TEST_F(LapResultDialogTest, TheRingStaysInsideTheDialog)
{
    // A larger OK picture is written before opening, so the ring is sized from it (taller than 30)
    // and must still fit, with its reach, above the dialog's height.
    WritePicture("media/UI/Ok.png", 98, 36, 0xFF808080);
    LapResultDialog* dialog = LapResultDialog::Open(context, true);
    Press(Zest::KeyTab);
    const Zest::Rect ring = dialog->keyFocus.RingBounds();
    EXPECT_EQ(ring.x, LapResultDialog::OkX);
    EXPECT_GT(ring.height, 30);
    EXPECT_LE(ring.Bottom() + DialogInput::RingReach, LapResultDialog::Height);
}

}  // namespace
}  // namespace Vantro::Test
