#pragma once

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
//   play clicked   leaves the widget manager, clears the player's played flag,
//                  ShowCountdown, then tells its owner, who deletes it (SafeDeleteWidget)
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
    // Brings the screen to the front.
    void Show();

    int slideX = SlideStart;
    DemoCardMotion cardMotion;

private:
    ScreenContext& context;
    std::function<void()> closed;
    std::unique_ptr<Zest::DDImage> picture;  // null when the file is missing
    std::unique_ptr<ImageButton> playButton;
    std::unique_ptr<Card> demoCard;
};

}  // namespace Vantro
