/*
 * Drives the in-race pause menu through the widget manager's clicks and keys. It checks what each
 * button does to the race state, the player's lap counters and medals, the music and the screen
 * fades. The fixture registers a plain options widget as app.options and the menu itself, both
 * hidden, then opens the menu the way the board does, so every test starts with the race paused,
 * held and in the race menu. Retry lap, retry course and exit open a ConfirmDialog first. The
 * tests answer it by mouse or keys and check that cancel, a held key or a running fade leaves the
 * race as it was.
 */
#include "framework/platform/KeyCodes.h"
#include "game/match/SoundIds.h"
#include "game/screens/ConfirmDialog.h"
#include "game/screens/PauseMenu.h"
#include "tests/screens/RaceDialogFixture.h"

namespace Vantro::Test {
namespace {

// Screen points on each button (buttons are 250 x 30, the close and dialog buttons 40 x 20).
constexpr int ButtonX = 310;
constexpr int BesideConfirmationX = 535;  // right of the confirmation, still on the menu's buttons
// Each point is 10 below a button's top, since the ring tests expect the key ring's y at
// RetryCourseY - 10 and ExitY - 10; the buttons lie 43 apart.
constexpr int RetryLapY = 215, RetryCourseY = 258, OptionsY = 301, ExitY = 344;
constexpr int CloseX = 360, CloseY = 385;
// Ten pixels in from each dialog button's corner, in screen coordinates: the dialog's position
// plus the button's offset within it.
constexpr int OkX = ConfirmDialog::X + ConfirmDialog::OkX + 10, OkY = ConfirmDialog::Y + ConfirmDialog::OkY + 10;
constexpr int CancelX = ConfirmDialog::X + ConfirmDialog::CancelX + 10, CancelY = OkY;

class PauseMenuTest : public RaceDialogTest {
protected:
    PauseMenuTest()
    {
        // Both widgets cover the 800 x 600 screen and start hidden; options only needs to be
        // reachable through app.options so a test can see whether the menu showed it.
        options.Resize(0, 0, 800, 600);
        GameApp::HideWidget(options);
        Manager().AddWidget(&options);
        app.options = &options;
        menu.Resize(0, 0, 800, 600);
        GameApp::HideWidget(menu);
        Manager().AddWidget(&menu);
        OpenMenu();
    }
    ~PauseMenuTest() override
    {
        Updates(110);  // lets any fade end
        Manager().RemoveWidget(&menu);
        Manager().RemoveWidget(&options);
    }

    // What the board's menu button does.
    void OpenMenu()
    {
        // Both flags are set, because RaceResumed counts the race as running only when both are
        // cleared again.
        State().paused = State().held = true;
        State().inRaceMenu = true;
        GameApp::ShowWidget(menu);
        // Front and focus make the menu get the test's clicks and key presses before the board
        // does.
        Manager().BringToFront(&menu);
        Manager().SetFocus(&menu);
    }
    ConfirmDialog* OpenConfirmation(int buttonY)
    {
        Click(ButtonX, buttonY);
        // Null when the click opened no confirmation, as while another fade runs.
        return menu.confirmDialog;
    }
    bool RaceResumed() { return !State().paused && !State().held; }

    Zest::Widget options;
    PauseMenu menu{app};
};

TEST_F(PauseMenuTest, RetryLapAsksFirstThenDealsAgainKeepingTheLapCount)
{
    // Course 0 is on lap 2 and a score is set, so the retry can be seen to reset the score but not
    // the laps.
    Player().SetLapCounter(0, 2);
    State().score = 50;
    ConfirmDialog* dialog = OpenConfirmation(RetryLapY);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(menu.confirming);
    EXPECT_EQ(State().score, 50) << "nothing happens before the answer";
    // The dialog takes the keys while it is open.
    EXPECT_EQ(Manager().focusWidget, dialog);

    Click(OkX, OkY);
    EXPECT_FALSE(Manager().HasWidget(dialog));
    EXPECT_FALSE(menu.visible || menu.confirming);
    EXPECT_EQ(State().score, 0) << "a fresh deal";
    EXPECT_TRUE(State().paused && State().held) << "waiting for the countdown";
    EXPECT_EQ(Player().LapCounter(0), 2);
}

TEST_F(PauseMenuTest, RetryCourseStartsTheLapsAgainButKeepsTheMedals)
{
    Player().SetLapCounter(0, 3);
    Player().courses[0].bronze = true;
    OpenConfirmation(RetryCourseY);
    // 13 is the Return code; in a new confirmation it presses OK.
    Press(13);
    EXPECT_EQ(sounds->played.back(), SoundClick);
    EXPECT_EQ(Player().LapCounter(0), 0);
    EXPECT_TRUE(Player().Bronze(0));
    EXPECT_FALSE(menu.visible);
}

TEST_F(PauseMenuTest, CancellingTheConfirmationClosesTheMenuAndResumesTheRace)
{
    ConfirmDialog* dialog = OpenConfirmation(ExitY);
    Click(CancelX, CancelY);
    // MouseDown takes the dialog's own coordinates, without ConfirmDialog::X and Y; an event
    // reaching the removed but not yet deleted dialog must not act as OK.
    dialog->MouseDown(ConfirmDialog::OkX + 10, ConfirmDialog::OkY + 10, 1);  // reached it before its deletion
    EXPECT_FALSE(Manager().HasWidget(dialog));
    EXPECT_TRUE(PendingDelete(dialog));
    EXPECT_EQ(menu.confirmDialog, nullptr);
    EXPECT_FALSE(menu.visible || menu.confirming);
    EXPECT_TRUE(RaceResumed());
    EXPECT_EQ(Manager().focusWidget, app.board.get());
    EXPECT_EQ(app.currentMusicTrack, 1) << "and nothing of the exit happened";
    EXPECT_FALSE(ScreenTransition::IsRunning(app));
}

TEST_F(PauseMenuTest, WhileConfirmingOtherConfirmingButtonsDoNothing)
{
    ConfirmDialog* dialog = OpenConfirmation(RetryLapY);
    for (int y : {ExitY, RetryCourseY, RetryLapY})
        Click(BesideConfirmationX, y);
    EXPECT_EQ(Listed<ConfirmDialog>(), std::vector<ConfirmDialog*>{dialog});
    EXPECT_EQ(menu.pendingAction, PauseMenu::RetryLap);
}

TEST_F(PauseMenuTest, CloseAndOptionsFirstCloseAnOpenConfirmation)
{
    ConfirmDialog* dialog = OpenConfirmation(ExitY);
    Click(CloseX, CloseY);
    EXPECT_FALSE(Manager().HasWidget(dialog));
    EXPECT_TRUE(PendingDelete(dialog));
    EXPECT_FALSE(menu.confirming || menu.visible);
    EXPECT_TRUE(RaceResumed());

    OpenMenu();
    dialog = OpenConfirmation(RetryLapY);
    // Options, unlike the buttons that ask, still works while confirming: it closes the dialog and
    // goes on to the options screen.
    Click(BesideConfirmationX, OptionsY);
    EXPECT_FALSE(Manager().HasWidget(dialog));
    EXPECT_TRUE(PendingDelete(dialog));
    EXPECT_FALSE(menu.confirming || menu.visible);
    EXPECT_TRUE(options.visible);
    EXPECT_TRUE(ScreenTransition::IsRunning(app));
}

TEST_F(PauseMenuTest, OptionsFadesToTheOptionsScreenWithoutAsking)
{
    Click(ButtonX, OptionsY);
    EXPECT_TRUE(Listed<ConfirmDialog>().empty());
    EXPECT_TRUE(options.visible && options.mouseVisible);
    EXPECT_TRUE(State().paused && State().held && State().inRaceMenu);
    // 108 updates let the fade end; the board is then hidden and options has the focus.
    Updates(108);
    EXPECT_FALSE(app.board->visible);
    EXPECT_EQ(Manager().focusWidget, &options);
}

TEST_F(PauseMenuTest, ExitToMenuFadesToTheMainMenuWithItsMusic)
{
    // A track other than 1, so the exit can be seen to keep it as the previous track and switch to
    // track 1.
    app.currentMusicTrack = 3;
    OpenConfirmation(ExitY);
    Click(OkX, OkY);
    EXPECT_TRUE(app.mainMenu->visible && app.mainMenu->mouseVisible);
    EXPECT_EQ(app.previousMusicTrack, 3);
    EXPECT_EQ(app.currentMusicTrack, 1);
    Updates(108);
    EXPECT_FALSE(app.board->visible);
    EXPECT_EQ(Manager().focusWidget, app.mainMenu.get());
    EXPECT_TRUE(State().paused && State().inRaceMenu) << "the race stays paused until a course starts";
}

TEST_F(PauseMenuTest, NothingLeadsElsewhereWhileAScreenChangeFades)
{
    ConfirmDialog* dialog = OpenConfirmation(ExitY);
    // A fade started by something else; while it runs, OK, Return and Options are ignored.
    StartUnrelatedFade();
    Click(OkX, OkY);
    Press(13);
    EXPECT_TRUE(Manager().HasWidget(dialog)) << "OK and Return wait for the fade";
    Click(ButtonX, OptionsY);
    EXPECT_FALSE(options.visible);
    EXPECT_EQ(app.currentMusicTrack, 1);
    Click(CancelX, CancelY);
    EXPECT_TRUE(RaceResumed()) << "cancel leads nowhere, so it still works";

    OpenMenu();
    // The fade is still running, so a second opening asks nothing either.
    Click(ButtonX, RetryLapY);
    EXPECT_TRUE(Listed<ConfirmDialog>().empty());
}

// Escape and Return (until the ring moves) press close; the ring starts on close at each
// opening and goes round the buttons top to bottom; the other buttons ask first, as on a click.
TEST_F(PauseMenuTest, KeysPressTheRingedButtonAndEscapeCloses)
{
    // The ring starts on close at each opening, so Escape, Return and Space all close the menu
    // there.
    for (const int key : {Zest::KeyEscape, Zest::KeyReturn, Zest::KeySpace}) {
        SCOPED_TRACE(key);
        OpenMenu();
        Press(key);
        EXPECT_FALSE(menu.visible);
        EXPECT_TRUE(RaceResumed());
        EXPECT_EQ(Manager().focusWidget, app.board.get());
    }

    OpenMenu();
    // The first key only shows the ring on close; the second wraps to retry lap and the third
    // reaches retry course.
    for (int i = 0; i < 3; ++i) Press(Zest::KeyDown);
    EXPECT_EQ(menu.keyFocus.RingBounds().y, RetryCourseY - 10) << "close, then round to retry course";
    Press(Zest::KeyReturn);
    ASSERT_NE(menu.confirmDialog, nullptr);
    EXPECT_EQ(menu.pendingAction, PauseMenu::RetryCourse);
    EXPECT_EQ(Manager().focusWidget, menu.confirmDialog);
    Press(Zest::KeyEscape);
    EXPECT_EQ(menu.confirmDialog, nullptr) << "Escape is the confirmation's cancel";
    EXPECT_TRUE(RaceResumed());

    OpenMenu();
    // The first Up shows the ring on close and the second moves it up to exit.
    Press(Zest::KeyUp);
    Press(Zest::KeyUp);
    EXPECT_EQ(menu.keyFocus.RingBounds().y, ExitY - 10) << "a new opening starts on close again";
}

// In the confirmation Return presses OK until Tab or an arrow moves the ring to cancel; a held
// Return (the one that opened it, say) answers nothing.
TEST_F(PauseMenuTest, TheConfirmationTakesReturnEscapeAndTab)
{
    // As above, two Ups put the ring on exit, so the Return below asks about the exit.
    Press(Zest::KeyUp);
    Press(Zest::KeyUp);
    // KeyDown without KeyUp keeps Return held, so the second KeyDown is a repeat.
    Manager().KeyDown(Zest::KeyReturn);
    ConfirmDialog* dialog = menu.confirmDialog;
    ASSERT_NE(dialog, nullptr);
    Manager().KeyDown(Zest::KeyReturn);
    EXPECT_TRUE(Manager().HasWidget(dialog)) << "a repeat is no answer";
    Manager().KeyUp(Zest::KeyReturn);

    // Tab shows the ring, on OK first.
    Press(Zest::KeyTab);
    // The dialog's ring is measured within the dialog, so its x is compared with the buttons'
    // offsets rather than screen points.
    EXPECT_EQ(dialog->keyFocus.RingBounds().x, ConfirmDialog::OkX);
    Press(Zest::KeyRight);
    EXPECT_EQ(dialog->keyFocus.RingBounds().x, ConfirmDialog::CancelX);
    Press(Zest::KeyReturn);
    EXPECT_FALSE(Manager().HasWidget(dialog));
    EXPECT_TRUE(RaceResumed()) << "cancelled";
    EXPECT_EQ(app.currentMusicTrack, 1) << "and nothing of the exit happened";

    OpenMenu();
    Click(ButtonX, ExitY);
    // With the ring not yet moved, Space answers with the button it starts on.
    Press(Zest::KeySpace);
    EXPECT_TRUE(app.mainMenu->visible) << "Space on OK confirms the exit";
}

}  // namespace
}  // namespace Vantro::Test
