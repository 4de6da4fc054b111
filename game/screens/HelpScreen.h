#pragma once

#include "framework/widgets/KeyFocus.h"
#include "framework/widgets/Widget.h"
#include "game/screens/DemoCardMotion.h"

#include <functional>
#include <memory>

namespace Zest {
class DDImage;
}

namespace Vantro {

class Card;
class ImageButton;
class ScreenContext;

// The page that explains the game before a race, shown while the player has no bronze medal on
// the first course. It slides in from the left (5 pixels per update, 161 updates), a demo card
// shows a move over and over, and its play button starts the countdown (no fade):
//
//   play clicked   leaves the widget manager, clears the player's played flag, gives the
//                  focus back, ShowCountdown, then tells its owner, who deletes it
//                  (SafeDeleteWidget)
//
// It takes the keyboard's focus while it is up: Return or Space press play (a key held down
// from the screen before does not), Tab shows the ring on it; there is nothing to go back to.
// Beside the page's text a panel lists the race's keys (RaceKeysPanel).
class HelpScreen : public Zest::Widget {
public:
    static constexpr int SlideStart = -800;  // the screen's left edge when it appears, pixels
    static constexpr int SlideStep = 5;      // pixels per update
    static constexpr int SlideDone = 5;      // slide x once the screen rests at 0

    // `closed` runs once the play button has been clicked and the screen has left the widget
    // manager; it may be empty. `context` is not owned.
    HelpScreen(ScreenContext& context, std::function<void()> closed);
    ~HelpScreen() override;

    // Loads the page, the play button and the demo card.
    void AddedToManager(Zest::WidgetManager* manager) override;
    void Update() override;
    void Draw(Zest::Graphics* g) override;
    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int clickCount) override;
    using Zest::Widget::MouseDown;
    void KeyDown(int key) override;
    void GotFocus() override;
    // Brings the screen to the front and takes the focus from the widget that has it, to give it
    // back when play is pressed.
    void Show();

    int slideX = SlideStart;
    DemoCardMotion cardMotion;
    Zest::KeyFocus keyFocus;

private:
    enum ButtonId { PlayId };

    // A hit by the pointer or the keyboard on play: its click, then on to the countdown.
    void PressPlay();

    ScreenContext& context;
    std::function<void()> closed;
    std::unique_ptr<Zest::DDImage> picture;  // null when the file is missing
    std::unique_ptr<ImageButton> playButton;
    std::unique_ptr<Card> demoCard;
    Zest::Widget* returnFocus = nullptr;  // not owned; may have left the manager by then
};

}  // namespace Vantro
