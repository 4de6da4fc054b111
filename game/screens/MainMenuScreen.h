#pragma once

#include "framework/widgets/Widget.h"
#include "game/screens/ImageButton.h"
#include "game/screens/ScreenFlow.h"

#include <memory>
#include <string>

namespace Zest {
class DDImage;
}

namespace Vantro {

class ScreenContext;

// The hub of the game: the selected player's name and four buttons.
//
//   button          reacts when                 raises (ScreenFlow.h)
//   play            a current player is set     Play
//   change player   the store holds players     ChangePlayer
//   options         a current player is set     Options
//   close           always                      none: Quit (the profiles are written first)
//
// A button that does not react neither highlights nor clicks. While another screen change
// fades, clicks that would start one are ignored.
class MainMenuScreen : public Zest::Widget {
public:
    static constexpr int NameCentreX = 122;   // the player's name, centred on this x
    static constexpr int NameBaseY = 532;
    static constexpr int ShadowOffset = 2;    // the black copy, down and right, pixels

    // Loads the background and the four buttons; clears the race's held flag. `context` is not
    // owned.
    explicit MainMenuScreen(ScreenContext& context);
    ~MainMenuScreen() override;

    void Update() override;
    void Draw(Zest::Graphics* g) override;
    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int clickCount) override;
    using Zest::Widget::MouseDown;

    ImageButton playButton;
    ImageButton closeButton;
    ImageButton changePlayerButton;
    ImageButton optionsButton;

private:
    bool PlayerChosen() const;
    void LeaveOn(ScreenEvent event, ImageButton& clicked);
    void DrawPlayerName(Zest::Graphics* g);

    ScreenContext& context;
    std::unique_ptr<Zest::DDImage> background;
};

}  // namespace Vantro
