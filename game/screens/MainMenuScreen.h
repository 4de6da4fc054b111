#pragma once

#include "framework/widgets/Widget.h"
#include "game/screens/ImageButton.h"
#include "game/screens/TransitionListener.h"

#include <memory>
#include <string>

namespace Zest {
class DDImage;
}

namespace Vantro {

class GameApp;

// The hub of the game: the selected player's name and four buttons.
//
//   button          reacts when                 leads to
//   play            a current player is set     course selection, transition id 0
//   change player   the store holds players     player selection, id 1
//   options         a current player is set     options (returning here), id 2
//   close           always                      Shutdown (the profiles are written first)
//
// A button that does not react neither highlights nor clicks. While another screen change
// fades, clicks that would start one are ignored.
class MainMenuScreen : public Zest::Widget, public TransitionListener {
public:
    static constexpr int ToCourseSelect = 0;  // transition ids
    static constexpr int ToPlayerSelect = 1;
    static constexpr int ToOptions = 2;
    static constexpr int NameCentreX = 122;   // the player's name, centred on this x
    static constexpr int NameBaseY = 532;
    static constexpr int ShadowOffset = 2;    // the black copy, down and right, pixels

    // Loads the background and the four buttons; clears the race's held flag. `app` is not owned.
    explicit MainMenuScreen(GameApp& app);
    ~MainMenuScreen() override;

    void Update() override;
    void Draw(Zest::Graphics* g) override;
    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int clickCount) override;
    using Zest::Widget::MouseDown;
    void TransitionFinished(int id) override;

    // The first arrival, from the logo or loading screen: the focus, the rollovers, the current
    // music fading in.
    void ArriveAtStart();

    // Left edge of a text `textWidth` pixels wide centred on `centreX`.
    static int CentredTextX(int centreX, int textWidth) { return centreX - textWidth / 2; }

    ImageButton playButton;
    ImageButton closeButton;
    ImageButton changePlayerButton;
    ImageButton optionsButton;

private:
    bool PlayerChosen() const;
    void OpenPlayerSelect();
    void LeaveFor(Zest::Widget& next, ImageButton& clicked, int id);
    void DrawPlayerName(Zest::Graphics* g);

    GameApp& app;
    std::unique_ptr<Zest::DDImage> background;
};

}  // namespace Vantro
