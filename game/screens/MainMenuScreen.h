#pragma once

#include "framework/widgets/KeyFocus.h"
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
// fades, clicks that would start one are ignored. By keyboard (KeyFocus) the buttons go in
// reading order, change player, play, options, close; Return presses play until the ring moves,
// Escape presses close.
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
    void KeyDown(int key) override;
    // The ring shows again only after a key on this visit.
    void GotFocus() override;

    ImageButton playButton;
    ImageButton closeButton;
    ImageButton changePlayerButton;
    ImageButton optionsButton;

    Zest::KeyFocus keyFocus;

private:
    enum ButtonId { PlayId, ChangePlayerId, OptionsId, CloseId };

    bool PlayerChosen() const;
    // A hit by the pointer or the keyboard: the button's click, then what it does.
    void Press(ButtonId id);
    void LeaveOn(ScreenEvent event, ImageButton& clicked);
    void DrawPlayerName(Zest::Graphics* g);

    ScreenContext& context;
    std::unique_ptr<Zest::DDImage> background;
};

}  // namespace Vantro
