#pragma once

#include "game/data/PlayerProfile.h"
#include "game/data/ProfileStore.h"
#include "game/match/GameBoard.h"
#include "game/match/Race.h"
#include "game/screens/CourseSelectScreen.h"
#include "game/screens/MainMenuScreen.h"
#include "game/screens/ScreenTransition.h"
#include "tests/screens/ScreenTestSupport.h"

namespace Vantro::Test {

// A race on the first course of player "Ann", with the board, the main menu and the
// course selection in the widget manager, and every picture the dialogs load written as a plain
// block (buttons 40 x 20, the pause menu's 250 x 30) so that clicks can land on them.
class RaceDialogTest : public ScreenTest {
protected:
    RaceDialogTest()
    {
        WritePictures();
        app.profileStore->AddPlayer(std::make_unique<PlayerProfile>("Ann"));
        app.SetCurrentProfile(&app.profileStore->GetPlayer(0));
        app.board = std::make_unique<GameBoard>(*app.race);
        app.mainMenu = std::make_unique<MainMenuScreen>(app);
        app.courseSelect = std::make_unique<CourseSelectScreen>(app);
        for (Zest::Widget* screen : {static_cast<Zest::Widget*>(app.mainMenu.get()), static_cast<Zest::Widget*>(app.courseSelect.get())}) {
            screen->Resize(0, 0, 800, 600);
            GameApp::HideWidget(*screen);
            Manager().AddWidget(screen);
        }
        app.board->Resize(0, 0, 800, 600);
        Manager().AddWidget(app.board.get());
        // Dealt and held, as between laps: the board's update moves nothing on its own.
        app.NewLap();
    }
    ~RaceDialogTest() override
    {
        for (Zest::Widget* screen : {static_cast<Zest::Widget*>(app.mainMenu.get()), static_cast<Zest::Widget*>(app.courseSelect.get()),
                                     static_cast<Zest::Widget*>(app.board.get())})
            Manager().RemoveWidget(screen);
    }

    static void WritePictures()
    {
        constexpr std::uint32_t Grey = 0xFF808080;
        for (const char* name : {"Ok", "Okrollover", "x", "xrollover"})
            WritePicture(std::string("media/UI/") + name + ".png", 40, 20, Grey);
        for (const char* name : {"exittomenu", "exittomenuover", "optionsmenu", "optionsmenuover", "retrylap",
                                 "retrylapover", "retrycourse", "retrycourseover"})
            WritePicture(std::string("media/UI/") + name + ".png", 250, 30, Grey);
        WritePicture("media/UI/AreYouSure.png", 256, 96, 0xFF2040A0);
        WritePicture("media/UI/wonlap.png", 256, 96, 0xFF20A040);
        WritePicture("media/UI/LostLap.png", 256, 96, 0xFFA02040);
        WritePicture("media/UI/menuback.png", 240, 260, 0xFF404040);
        WritePicture("media/UI/EndCourseDialog.png", 296, 520, 0xFF2040A0);
        WritePicture("media/UI/goldmedal.png", 60, 80, 0xFFFFD700);
        WritePicture("media/UI/silvermedal.png", 60, 80, 0xFFC0C0C0);
        WritePicture("media/UI/bronzemedal.png", 60, 80, 0xFFCD7F32);
        WritePicture("media/game/321go.png", 1480, 320, 0xFFFF8000);
    }

    PlayerProfile& Player() { return *app.CurrentProfile(); }
    RaceState& State() { return app.race->state; }
    // Widgets of type T in the manager's list.
    template <typename T>
    std::vector<T*> Listed()
    {
        std::vector<T*> found;
        for (Zest::Widget* widget : Manager().GetWidgets())
            if (auto* typed = dynamic_cast<T*>(widget))
                found.push_back(typed);
        return found;
    }
    bool PendingDelete(const Zest::Widget* widget) const
    {
        for (const Zest::Widget* pending : app.PendingDeletions())
            if (pending == widget)
                return true;
        return false;
    }
    // A screen change that runs while the test acts; it needs 108 updates to end.
    void StartUnrelatedFade() { ScreenTransition::Start(app, idleListener, 9); }

    TransitionListener idleListener;
};

}  // namespace Vantro::Test
