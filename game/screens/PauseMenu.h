#pragma once

#include "framework/widgets/Widget.h"
#include "game/screens/TransitionListener.h"

#include <memory>

namespace Zest {
class DDImage;
}

namespace Vantro {

class ConfirmDialog;
class GameApp;
class ImageButton;

// The menu over a paused race, opened by the board's menu button. It lives as long as the
// application and is only shown and hidden.
//
//   button          confirmation   then
//   close           no             menu hidden, race resumes
//   options         no             options screen (returning to the race), fade id 0
//   retry lap       yes            new deal of the same lap, countdown
//   retry course    yes            laps played back to 0 (medals kept), new deal, countdown
//   exit to menu    yes            main menu and its music, fade id 1
//   cancel (in the confirmation)   menu hidden, race resumes
//
// Close and options first close an open confirmation. While a screen change fades, options and
// the buttons that ask for a confirmation do nothing.
class PauseMenu : public Zest::Widget, public TransitionListener {
public:
    enum Action { RetryLap = 0, RetryCourse = 1, Options = 2, ExitToMenu = 3 };
    static constexpr int ShadeAlpha = 128;
    static constexpr int TransitionToOptions = 0;
    static constexpr int TransitionToMainMenu = 1;

    // `app` is not owned and must outlive the menu.
    explicit PauseMenu(GameApp& app);
    ~PauseMenu() override;

    // Carries out the pending action (the confirmation said OK, or options was clicked).
    void PerformPendingAction();
    // The confirmation said cancel: the menu closes and the race goes on.
    void CancelPendingAction();

    void AddedToManager(Zest::WidgetManager* manager) override;
    void Draw(Zest::Graphics* g) override;
    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int clickCount) override;
    using Zest::Widget::MouseDown;
    void TransitionFinished(int id) override;

    // The open confirmation, or none. Not owned: it deletes itself when it closes.
    ConfirmDialog* confirmDialog = nullptr;
    Action pendingAction = RetryLap;
    bool confirming = false;

private:
    void LoadPictures();
    void AskToConfirm(Action action);
    void CloseConfirmation();
    void Close();
    void HideAndResume();
    void OpenOptions();
    void RetryLapOrCourse(bool wholeCourse);
    void ExitToMainMenu();
    ImageButton& ButtonFor(Action action);

    GameApp& app;
    std::unique_ptr<Zest::DDImage> panel;  // "media/UI/menuback.png"; null when missing
    std::unique_ptr<ImageButton> closeButton;
    std::unique_ptr<ImageButton> exitButton;
    std::unique_ptr<ImageButton> optionsButton;
    std::unique_ptr<ImageButton> retryLapButton;
    std::unique_ptr<ImageButton> retryCourseButton;
};

}  // namespace Vantro
