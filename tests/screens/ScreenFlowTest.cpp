#include "game/data/PlayerProfile.h"
#include "game/data/ProfileStore.h"
#include "game/match/GameBoard.h"
#include "game/match/Race.h"
#include "game/screens/CourseSelectScreen.h"
#include "game/screens/CreditsScreen.h"
#include "game/screens/EndCourseDialog.h"
#include "game/screens/KeysScreen.h"
#include "game/screens/LoadingScreen.h"
#include "game/screens/LogoScreen.h"
#include "game/screens/MainMenuScreen.h"
#include "game/screens/OptionsScreen.h"
#include "game/screens/PauseMenu.h"
#include "game/screens/PlayerSelectScreen.h"
#include "game/screens/ScreenFlow.h"
#include "game/screens/ScreenTransition.h"
#include "game/screens/WinnerScreen.h"
#include "tests/screens/StartupTestSupport.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>

namespace Vantro::Test {
namespace {

constexpr Screen AllScreens[] = {Screen::Logo,         Screen::Loading, Screen::MainMenu,  Screen::PlayerSelect,
                                 Screen::CourseSelect, Screen::Race,    Screen::PauseMenu, Screen::Options,
                                 Screen::Credits,      Screen::Winner,  Screen::EndOfCourse, Screen::Keys};

// The map has no ambiguous row, no screen that cannot be left and none that cannot be reached
// (but the logo, where the game starts, and the end of a course, which the race's last lap puts up).
TEST(ScreenMovesTest, EveryScreenIsLeftAndReachedAndNoEventIsAmbiguous)
{
    std::set<std::pair<Screen, ScreenEvent>> seen;
    std::set<Screen> left, reached;
    for (const ScreenMove& move : ScreenMoves) {
        EXPECT_TRUE(seen.emplace(move.from, move.event).second)
            << "two rows for screen " << static_cast<int>(move.from) << ", event " << static_cast<int>(move.event);
        EXPECT_NE(move.from, move.to) << "a move to the same screen";
        left.insert(move.from);
        reached.insert(move.to);
        const int row = static_cast<int>(&move - ScreenMoves);
        EXPECT_EQ(FindScreenMove(move.from, move.event), row);
    }
    for (Screen screen : AllScreens) {
        EXPECT_TRUE(left.count(screen)) << "screen " << static_cast<int>(screen) << " is never left";
        if (screen != Screen::Logo && screen != Screen::EndOfCourse) {
            EXPECT_TRUE(reached.count(screen)) << "screen " << static_cast<int>(screen) << " is never reached";
        }
    }
    EXPECT_FALSE(FindScreenMove(Screen::Winner, ScreenEvent::Play).has_value());
}

// The whole game with its real media and one player, every screen hidden.
class ScreenFlowTest : public StartupTest {
protected:
    ScreenFlowTest()
    {
        UseGameMedia();
        WriteProfiles("Current=\"0\"", {"Ann"});
        app.PrepareStartup();
        app.LoadingThreadCompleted();
        for (Zest::Widget* screen : Screens()) GameApp::HideWidget(*screen);
    }

    std::vector<Zest::Widget*> Screens()
    {
        return {app.logoScreen.get(), app.loadingScreen.get(), app.mainMenu.get(),  app.playerSelect.get(),
                app.courseSelect.get(), app.board.get(),       app.pauseMenu.get(), app.optionsScreen.get(),
                app.creditsScreen.get(), app.winnerScreen.get(), app.keysScreen.get()};
    }
    Zest::Widget* WidgetOf(Screen screen)
    {
        switch (screen) {
        case Screen::Logo: return app.logoScreen.get();
        case Screen::Loading: return app.loadingScreen.get();
        case Screen::MainMenu: return app.mainMenu.get();
        case Screen::PlayerSelect: return app.playerSelect.get();
        case Screen::CourseSelect: return app.courseSelect.get();
        case Screen::Race: return app.board.get();
        case Screen::PauseMenu: return app.pauseMenu.get();
        case Screen::Options: return app.optionsScreen.get();
        case Screen::Credits: return app.creditsScreen.get();
        case Screen::Winner: return app.winnerScreen.get();
        case Screen::EndOfCourse: return nullptr;
        case Screen::Keys: return app.keysScreen.get();
        }
        return nullptr;
    }
    // What a move from `screen` hides: the screen, or the race under a menu or dialog.
    Zest::Widget* HiddenLeaving(Screen screen)
    {
        const bool overRace = screen == Screen::PauseMenu || screen == Screen::EndOfCourse || screen == Screen::Race;
        return overRace ? app.board.get() : WidgetOf(screen);
    }
    // `screen` alone on view with the focus (over the race for its menu and dialog), as a click on
    // it would find it; returns the widget that raises its events.
    Zest::Widget* Open(Screen screen)
    {
        for (Zest::Widget* other : Screens()) GameApp::HideWidget(*other);
        if (screen == Screen::PauseMenu || screen == Screen::EndOfCourse) GameApp::ShowWidget(*app.board);
        if (screen == Screen::EndOfCourse) return EndCourseDialog::Open(app);
        Zest::Widget* widget = WidgetOf(screen);
        GameApp::ShowWidget(*widget);
        Manager().BringToFront(widget);
        Manager().SetFocus(widget);
        return screen == Screen::Race ? nullptr : widget;
    }
    void LetFadesEnd() { Updates(110); }
};

// Each row does what it says: the screen reached shows (at once), the one left is hidden at
// once or when the fade ends, the focus moves at once or when faded, and a cross-fade runs while
// the move does.
TEST_F(ScreenFlowTest, EveryRowShowsHidesFadesAndFocusesAsItSays)
{
    for (const ScreenMove& move : ScreenMoves) {
        SCOPED_TRACE("row " + std::to_string(&move - ScreenMoves));
        // From the logo the loading screen is reached only while loading still runs.
        app.loadingScreen->loadingFinished = move.event == ScreenEvent::Loaded;
        app.loadingScreen->leaving = false;
        Zest::Widget* raiser = Open(move.from);
        Zest::Widget* left = HiddenLeaving(move.from);
        ASSERT_TRUE(app.Leads(move.from, move.event));
        ASSERT_TRUE(app.Raise(move.from, move.event, raiser));

        Zest::Widget* to = move.from == Screen::PauseMenu && move.to == Screen::Options ? app.OptionsScreenForRace()
                                                                                          : WidgetOf(move.to);
        ASSERT_NE(to, nullptr);
        EXPECT_TRUE(to->visible && to->mouseVisible);
        EXPECT_EQ(ScreenTransition::IsRunning(app), move.transition == Transition::CrossFade);
        if (move.hide != When::Never) {
            EXPECT_EQ(left->visible, move.hide == When::WhenFaded) << "hidden at once, or shown under the fade";
        }
        if (move.focus == When::AtOnce) {
            EXPECT_EQ(Manager().focusWidget, to);
        }

        LetFadesEnd();
        EXPECT_FALSE(ScreenTransition::IsRunning(app));
        if (move.hide != When::Never) {
            EXPECT_FALSE(left->visible || left->mouseVisible);
        }
        if (move.focus != When::Never) {
            EXPECT_EQ(Manager().focusWidget, to);
        }
        EXPECT_TRUE(to->visible);
    }
}

// The winner's close fades to the main menu; a click reaching the winner during the fade starts
// no second change.
TEST_F(ScreenFlowTest, WinnerCloseFadesToTheMainMenu)
{
    WinnerScreen& winner = *app.winnerScreen;
    Open(Screen::Winner);
    const auto [x, y] = Centre(winner.closeButton);
    Click(x, y);
    EXPECT_TRUE(app.mainMenu->visible && app.mainMenu->mouseVisible);
    EXPECT_TRUE(ScreenTransition::IsRunning(app));
    Updates(50);
    winner.MouseDown(x, y, 1);
    Updates(58);
    EXPECT_FALSE(ScreenTransition::IsRunning(app));
    EXPECT_FALSE(winner.visible || winner.mouseVisible);
    EXPECT_EQ(Manager().focusWidget, app.mainMenu.get());
}

// The end of a course is taken out and deleted when its move has ended, and a fresh lap is dealt.
TEST_F(ScreenFlowTest, TheEndOfACourseGoesWhenItsMoveEnds)
{
    Zest::Widget* dialog = Open(Screen::EndOfCourse);
    app.race->state.countdownPending = false;
    app.Raise(Screen::EndOfCourse, ScreenEvent::Ok, dialog);
    EXPECT_TRUE(Manager().HasWidget(dialog));
    LetFadesEnd();
    EXPECT_FALSE(Manager().HasWidget(dialog));
    const auto& pending = app.PendingDeletions();
    EXPECT_NE(std::find(pending.begin(), pending.end(), dialog), pending.end());
    EXPECT_TRUE(app.race->state.countdownPending) << "a fresh lap waits for its countdown";
    EXPECT_EQ(Manager().focusWidget, app.courseSelect.get());
}

}  // namespace
}  // namespace Vantro::Test
