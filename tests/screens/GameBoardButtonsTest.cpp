/*
 * Tests the race board's pause, menu and speaker buttons and their keys, a card drag across a
 * focus loss, and the lap dialogs and countdown the race opens. The fixture starts the app with
 * the game media, completes loading, reloads the button pictures, hides the logo and loading
 * screens, raises the board, deals a lap and resumes the race. Clicks and keys go through the
 * widget manager, so they reach whichever widget is on top or holds the focus, much as on the
 * platform.
 */
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/platform/KeyCodes.h"
#include "framework/platform/WindowMessage.h"
#include "game/data/ProfileStore.h"
#include "game/match/GameBoard.h"
#include "game/match/Race.h"
#include "game/match/SoundIds.h"
#include "game/data/PlayerProfile.h"
#include "game/screens/CountdownWidget.h"
#include "game/screens/LapResultDialog.h"
#include "game/screens/LoadingScreen.h"
#include "game/screens/LogoScreen.h"
#include "game/screens/PauseMenu.h"
#include "game/screens/PausedOverlay.h"
#include "game/screens/ScreenFlow.h"
#include "tests/screens/StartupTestSupport.h"

#include <algorithm>

namespace Vantro::Test {
namespace {

// The race running on the board, with the game's button pictures.
class GameBoardButtonsTest : public StartupTest {
protected:
    GameBoardButtonsTest()
    {
        UseGameMedia();
        // The music recorder goes in before PrepareStartup, so it sees every music call from
        // startup on.
        auto recorder = std::make_unique<RecordingMusic>();
        music = recorder.get();
        app.musicInterface = std::move(recorder);
        app.PrepareStartup();
        app.LoadingThreadCompleted();
        // Reloads each button's pictures so the buttons have their real sizes for Centre and the
        // hit tests.
        for (ImageButton* button : {app.pauseButton.get(), app.menuButton.get(), app.speakerButton.get()})
            button->Reload();
        GameApp::HideWidget(*app.logoScreen);
        GameApp::HideWidget(*app.loadingScreen);
        GameApp::ShowWidget(*app.board);
        // The board must be the top widget for the clicks to reach its buttons.
        Manager().BringToFront(app.board.get());
        app.NewLap();
        // Deals a lap and starts it unpaused, so each test begins mid-race.
        app.ResumeRace();
    }

    // One drawing of the board, as the widget manager would ask for it.
    void DrawBoard()
    {
        Zest::MemoryImage image;
        // 800x600 blank target; nothing drawn on it is checked.
        image.CreateBlank(800, 600);
        Zest::Graphics g(&image);
        app.board->Draw(&g);
    }

    // How many times the given sound id appears in the fake sound log.
    int Plays(int id) const { return static_cast<int>(std::count(sounds->played.begin(), sounds->played.end(), id)); }

    RecordingMusic* music = nullptr;  // owned by app
};

TEST_F(GameBoardButtonsTest, PauseShowsTheOverlayAndAnyClickOnTheBoardResumes)
{
    // Pause leaves the race paused but not held, which is why a later click on the board resumes
    // it.
    const auto [x, y] = Centre(*app.pauseButton);
    Click(x, y);
    EXPECT_TRUE(app.race->state.paused);
    EXPECT_FALSE(app.race->state.held);
    EXPECT_FALSE(app.pauseButton->GetState()) << "the pause button never shows as toggled";
    EXPECT_EQ(Plays(SoundClick), 1);

    EXPECT_TRUE(app.pausedOverlay->visible) << "shown by the press itself, before any draw";
    EXPECT_EQ(Manager().GetWidgets().back(), app.pausedOverlay.get());

    Click(400, 450);
    EXPECT_FALSE(app.race->state.paused);
    EXPECT_FALSE(app.pausedOverlay->visible);

    // A pause from a lost focus shows the overlay over whatever was raised since, from the
    // board's next update; drawing the board changes neither the overlay nor the widget order.
    Zest::Widget above;
    // A small widget put above everything, to show where the overlay lands after a lost focus.
    above.Resize(0, 0, 10, 10);
    Manager().AddWidget(&above);
    // LostFocus pauses the race, but the overlay only appears at the board's next Update, which
    // then puts it above the extra widget.
    app.LostFocus();
    DrawBoard();
    EXPECT_FALSE(app.pausedOverlay->visible);
    EXPECT_EQ(Manager().GetWidgets().back(), &above);
    app.board->Update();
    EXPECT_TRUE(app.pausedOverlay->visible);
    EXPECT_EQ(Manager().GetWidgets().back(), app.pausedOverlay.get());
    Manager().RemoveWidget(&above);
}

// The menu holds the race, opens the pause menu on top with the focus, and clears the button's
// hover.
TEST_F(GameBoardButtonsTest, MenuHoldsTheRaceUnderThePauseMenu)
{
    const auto [x, y] = Centre(*app.menuButton);
    Manager().MouseMove(x, y);
    EXPECT_TRUE(app.menuButton->hover);
    Click(x, y);
    const RaceState& state = app.race->state;
    EXPECT_TRUE(state.paused && state.held && state.inRaceMenu);
    EXPECT_FALSE(app.menuButton->hover);
    EXPECT_TRUE(app.pauseMenu->visible && app.pauseMenu->mouseVisible);
    EXPECT_EQ(Manager().GetWidgets().back(), app.pauseMenu.get());
    EXPECT_EQ(Manager().focusWidget, app.pauseMenu.get());

    // A held race ignores the click that would resume a paused one.
    Click(400, 450);
    EXPECT_TRUE(state.paused) << "a held race waits for the menu";
}

// One click sets both soundOff and musicOff and sends 0 volumes. The second click restores the
// stored percents, giving 0.60 and 0.85.
TEST_F(GameBoardButtonsTest, TheSpeakerSilencesEverythingAndBringsTheStoredVolumesBack)
{
    app.musicVolumePercent = 85;
    app.soundVolumePercent = 60;
    const auto [x, y] = Centre(*app.speakerButton);
    Click(x, y);
    EXPECT_TRUE(app.speakerButton->GetState());
    EXPECT_TRUE(app.profileStore->soundOff && app.profileStore->musicOff);
    EXPECT_DOUBLE_EQ(app.GetSfxVolume(), 0.0);
    EXPECT_DOUBLE_EQ(music->volume, 0.0);
    EXPECT_FALSE(app.race->state.paused) << "the speaker does not halt the race";

    Click(x, y);
    EXPECT_FALSE(app.profileStore->soundOff || app.profileStore->musicOff);
    EXPECT_DOUBLE_EQ(app.GetSfxVolume(), 0.60);
    EXPECT_DOUBLE_EQ(music->volume, 0.85);
}

// Losing the focus pauses the race before the window system's release of a held card comes;
// the card goes home all the same, and the next drag after the focus is back moves only its own.
TEST_F(GameBoardButtonsTest, ACardHeldAcrossAFocusLossGoesHomeAndTheNextDragMovesOnlyItsOwnCard)
{
    RaceState& state = app.race->state;
    // True while any card in the player's hand is still moving.
    const auto sliding = [&] {
        for (const CardSlot& slot : state.playerHand)
            for (const auto& card : slot.cards)
                if (card->moving) return true;
        return false;
    };
    // Waits up to 500 updates for the deal to settle, so the drag starts from the card's home
    // position.
    for (int i = 0; i < 500 && sliding(); ++i) Updates(1);
    // Sends the window system's ActivateApp message (1 on, 0 off) and runs the deferred messages,
    // as the main loop would.
    const auto focus = [&](bool on) {
        app.WindowProc(Zest::WindowMessage{Zest::MessageTarget::Main, Zest::MessageKind::ActivateApp, on ? 1u : 0u, 0});
        app.ProcessDeferredMessages();
    };
    // Presses 30 pixels inside the slot's top-left corner.
    const auto press = [&](const CardSlot& slot) {
        Manager().MouseMove(slot.x + 30, slot.y + 30);
        Manager().MouseDown(slot.x + 30, slot.y + 30, 1);
    };
    const CardSlot& first = state.playerHand[0];
    const CardSlot& second = state.playerHand[1];
    focus(true);
    press(first);
    Manager().MouseDrag(400, 150);
    ASSERT_TRUE(state.grip.dragging);
    // The grip keeps the 30-pixel offset, so a drag to y=150 puts the card's top at 150 - 30 =
    // 120.
    ASSERT_EQ(first.First().y, 120.0f);

    // The focus loss ends the drag, and the card returns to its slot's x and y.
    focus(false);
    EXPECT_TRUE(state.paused);
    EXPECT_FALSE(state.grip.dragging);
    EXPECT_FALSE(first.First().IsDragging());
    EXPECT_EQ(first.First().x, static_cast<float>(first.x));
    EXPECT_EQ(first.First().y, static_cast<float>(first.y));

    focus(true);
    // A click on the board resumes the race paused by the focus loss.
    Click(400, 450);
    ASSERT_FALSE(state.paused);
    press(second);
    Manager().MouseDrag(500, 150);
    EXPECT_EQ(second.First().y, 120.0f);
    EXPECT_EQ(first.First().x, static_cast<float>(first.x)) << "the first card stays home";
    EXPECT_EQ(first.First().y, static_cast<float>(first.y));
    Manager().MouseUp(500, 150, 1);
    EXPECT_FALSE(state.grip.dragging);
}

// Counts the widgets whose dynamic type is T.
template <typename T>
int CountWidgets(const Zest::WidgetManager& manager)
{
    const auto& widgets = manager.GetWidgets();
    return static_cast<int>(
        std::count_if(widgets.begin(), widgets.end(), [](const Zest::Widget* w) { return dynamic_cast<const T*>(w); }));
}

TEST_F(GameBoardButtonsTest, TheRaceOpensItsDialogsOverTheBoardAndWritesTheProfilesAtALapEnd)
{
    app.profileStore->AddPlayer(std::make_unique<PlayerProfile>("Ann"));
    app.SetCurrentProfile(&app.profileStore->GetPlayer(0));

    // The computer's last card: the mouse that follows leaves the lap to the board's update,
    // which records it, opens the dialog and writes the profiles.
    RaceState& state = app.race->state;
    // clock {0, 14, 2} is recorded below as 2 minutes 14 seconds.
    state.score = 31;
    state.clock = {0, 14, 2};
    state.ClearHands();
    // The only card left in the hand.
    state.playerHand[0].cards.push_back(std::make_unique<Card>(nullptr, 271.0f, 360.0f, 61, 74, 0, 5));
    Manager().MouseMove(400, 450);
    // The click plays the last card, but the lap is not ended yet: no dialog opens and no profile
    // file exists.
    Click(400, 450);
    EXPECT_EQ(CountWidgets<LapResultDialog>(Manager()), 0);
    EXPECT_FALSE(std::filesystem::exists(app.profileStore->FileName()));
    // The board's Update ends the lap. It opens a single LapResultDialog and writes the profiles.
    app.board->Update();
    EXPECT_EQ(CountWidgets<LapResultDialog>(Manager()), 1);
    const auto* dialog = dynamic_cast<const LapResultDialog*>(Manager().GetWidgets().back());
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->won);
    ProfileStore saved(app.profileStore->FileName());
    ASSERT_TRUE(saved.Load());
    const LapRecord& lap = saved.GetPlayer(0).courses[0].laps[0];
    EXPECT_EQ(lap.score, 31);
    EXPECT_EQ(std::pair(lap.minutes, lap.seconds), std::pair(2, 14));
    EXPECT_FALSE(lap.won);
    // Another Update opens no second dialog for the same lap.
    app.board->Update();
    EXPECT_EQ(CountWidgets<LapResultDialog>(Manager()), 1) << "one dialog per lap";

    app.NewLap();
    app.ShowCountdown();
    EXPECT_EQ(CountWidgets<CountdownWidget>(Manager()), 1);
    app.ShowCountdown();
    EXPECT_EQ(CountWidgets<CountdownWidget>(Manager()), 1) << "one countdown per lap";
}

TEST_F(GameBoardButtonsTest, TheButtonKeysClickTheButtonsAndTheirPicturesFollow)
{
    // A full key press, down then up.
    const auto key = [&](int k) {
        Manager().KeyDown(k);
        Manager().KeyUp(k);
    };
    // P toggles the pause and shows the overlay, but the pause button never shows as toggled.
    key('P');
    EXPECT_TRUE(app.race->state.paused);
    EXPECT_FALSE(app.pauseButton->GetState());
    EXPECT_TRUE(app.pausedOverlay->visible);
    EXPECT_EQ(Plays(SoundClick), 1);
    key('P');
    EXPECT_FALSE(app.race->state.paused);
    EXPECT_FALSE(app.pausedOverlay->visible);

    // M works the speaker like a click, switching both sound and music.
    key('M');
    EXPECT_TRUE(app.speakerButton->GetState()) << "the speaker shows sound off";
    EXPECT_TRUE(app.profileStore->soundOff && app.profileStore->musicOff);
    key('M');
    EXPECT_FALSE(app.speakerButton->GetState());

    key(Zest::KeyEscape);
    EXPECT_TRUE(app.race->state.inRaceMenu);
    EXPECT_EQ(Manager().focusWidget, app.pauseMenu.get());
}

// After the countdown (here the one that follows a lap's result), and back from the pause menu
// or the options, the keys go to the board again.
TEST_F(GameBoardButtonsTest, TheBoardHasTheKeysWheneverTheRaceRunsAgain)
{
    app.profileStore->AddPlayer(std::make_unique<PlayerProfile>("Ann"));
    app.SetCurrentProfile(&app.profileStore->GetPlayer(0));
    RaceState& state = app.race->state;
    state.ClearHands();
    state.playerHand[0].cards.push_back(std::make_unique<Card>(nullptr, 271.0f, 360.0f, 61, 74, 0, 5));
    // With a single card in the hand, the Update ends the lap and opens the result dialog.
    app.board->Update();
    ASSERT_EQ(CountWidgets<LapResultDialog>(Manager()), 1);
    // Return on the dialog closes it and starts the countdown.
    Manager().KeyDown(Zest::KeyReturn);
    Manager().KeyUp(Zest::KeyReturn);
    ASSERT_EQ(CountWidgets<CountdownWidget>(Manager()), 1);
    // Enough updates for all four countdown stages, plus a margin.
    Updates(4 * CountdownWidget::StageUpdates + 10);
    ASSERT_FALSE(state.paused);
    EXPECT_EQ(Manager().focusWidget, app.board.get()) << "after the countdown";

    Manager().KeyDown(Zest::KeyEscape);
    Manager().KeyUp(Zest::KeyEscape);
    ASSERT_EQ(Manager().focusWidget, app.pauseMenu.get());
    // Closing the pause menu through the screen flow gives the keys back to the board.
    app.flow->Raise(Screen::PauseMenu, ScreenEvent::Close, app.pauseMenu.get());
    EXPECT_EQ(Manager().focusWidget, app.board.get()) << "after the pause menu";

    app.flow->Raise(Screen::PauseMenu, ScreenEvent::Options, app.pauseMenu.get());
    // Updates for the switch to the options screen to finish.
    Updates(120);
    ASSERT_NE(Manager().focusWidget, app.board.get());
    app.flow->Raise(Screen::Options, ScreenEvent::BackToRace, nullptr);
    Updates(120);
    EXPECT_FALSE(state.paused);
    EXPECT_EQ(Manager().focusWidget, app.board.get()) << "back from the options";
}

}  // namespace
}  // namespace Vantro::Test
