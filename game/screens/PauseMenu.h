#pragma once

#include "framework/widgets/KeyFocus.h"
#include "framework/widgets/Widget.h"
#include "game/screens/ConfirmDialog.h"

#include <memory>

namespace Zest {
class DDImage;
}

namespace Vantro {

class ImageButton;
class ScreenContext;

// The menu over a paused race, opened by the board's menu button. It lives as long as the
// application and is only shown and hidden.
//
//   button          confirmation   then
//   close           no             menu hidden, raises Close (the race resumes)
//   options         no             menu hidden, raises Options
//   retry lap       yes            menu hidden, new deal of the same lap, countdown
//   retry course    yes            menu hidden, laps played back to 0 (medals kept), new deal,
//                                  countdown
//   exit to menu    yes            menu hidden, raises ExitToMenu
//   cancel (in the confirmation)   menu hidden, raises Close
//
// Close and options first close an open confirmation. While a screen change fades, options and
// the buttons that ask for a confirmation do nothing. By keyboard (KeyFocus) the buttons go top
// to bottom, retry lap, retry course, options, exit to menu, close; Return and Space press close
// until the ring moves (each opening starts there again), Escape presses close; a press by a held
// key's repeat is ignored.
class PauseMenu : public Zest::Widget, public ConfirmListener {
public:
    enum Action { RetryLap = 0, RetryCourse = 1, Options = 2, ExitToMenu = 3 };
    static constexpr int ShadeAlpha = 128;

    // `context` is not owned and must outlive the menu.
    explicit PauseMenu(ScreenContext& context);
    ~PauseMenu() override;

    // Carries out the pending action (the confirmation said OK, or options was clicked).
    void PerformPendingAction();
    // The confirmation said cancel: the menu closes and the race goes on.
    void CancelPendingAction();

    // What the confirmation tells: OK, cancel, and that it is going.
    void Confirmed() override { PerformPendingAction(); }
    void Cancelled() override { CancelPendingAction(); }
    void ConfirmationClosed(const ConfirmDialog* dialog) override;

    void AddedToManager(Zest::WidgetManager* manager) override;
    void Draw(Zest::Graphics* g) override;
    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int clickCount) override;
    using Zest::Widget::MouseDown;
    void KeyDown(int key) override;
    // Each opening: the ring hidden, on close.
    void GotFocus() override;

    Zest::KeyFocus keyFocus;

    // The open confirmation, or none. Not owned: it deletes itself when it closes.
    ConfirmDialog* confirmDialog = nullptr;
    Action pendingAction = RetryLap;
    bool confirming = false;

private:
    enum ButtonId { RetryLapId, RetryCourseId, OptionsId, ExitId, CloseId };

    void LoadPictures();
    // A hit by the pointer or the keyboard: the button's click, then what it does.
    void Press(ButtonId id);
    void AskToConfirm(Action action);
    void CloseConfirmation();
    void Close();
    void HideAndResume();
    void RetryLapOrCourse(bool wholeCourse);
    ImageButton& ButtonFor(Action action);

    ScreenContext& context;
    std::unique_ptr<Zest::DDImage> panel;  // "media/UI/menuback.png"; null when missing
    std::unique_ptr<ImageButton> closeButton;
    std::unique_ptr<ImageButton> exitButton;
    std::unique_ptr<ImageButton> optionsButton;
    std::unique_ptr<ImageButton> retryLapButton;
    std::unique_ptr<ImageButton> retryCourseButton;
};

}  // namespace Vantro
