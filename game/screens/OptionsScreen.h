#pragma once

#include "framework/widgets/KeyFocus.h"
#include "framework/widgets/Widget.h"
#include "game/screens/ImageButton.h"
#include "game/screens/ScreenFlow.h"

#include <array>
#include <memory>

namespace Zest {
class DDImage;
}

namespace Vantro {

class ScreenContext;

// The game's settings, shared by every player and kept in the profile store (written to the
// profile file at its next save):
//
//   button        click                                    setting in the store
//   difficulty    Easy -> Normal -> Hard -> Easy           difficulty (0, 1, 2)
//   sound         effects on / off                         soundOff
//   music         music on / off                           musicOff
//   screen mode   windowed / full screen, pointer kept     fullScreen
//                 on the button
//   credits       raises Credits
//   keys          raises Keys (the race's keys; its close comes back here)
//   close         raises Close (to the main menu) or BackToRace, as returnTarget says
//
// A toggle shows its second picture while its state is true: sound on, music on, full screen.
// The difficulty button's own picture only serves the hit test; the screen draws the picture of
// the current difficulty in its place. While a screen change fades, close, credits and keys do
// nothing. By keyboard (KeyFocus) the buttons go difficulty, sound, music, screen mode, credits,
// keys, close; Return and Space press, Escape presses close; a press by a held key's repeat is
// ignored.
class OptionsScreen : public Zest::Widget {
public:
    enum ReturnTarget { ReturnToMainMenu = 0, ReturnToRace = 1 };
    static constexpr int DifficultyCount = 3;  // 0 Easy, 1 Normal, 2 Hard
    static constexpr int NoPicture = -1;

    // Loads the background, the difficulty pictures and the six buttons. `context` is not owned.
    explicit OptionsScreen(ScreenContext& context);
    ~OptionsScreen() override;

    // The sound, music and screen-mode buttons take their states from the profile store.
    void SyncButtons();

    void Update() override;
    void Draw(Zest::Graphics* g) override;
    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int clickCount) override;
    using Zest::Widget::MouseDown;
    void KeyDown(int key) override;
    // The ring shows again only after a key on this visit.
    void GotFocus() override;

    // The difficulty after a click: the next one, wrapping to Easy; a value outside 0-2 (a
    // damaged profile file) becomes Easy.
    static int NextDifficulty(int difficulty);
    // Index into the difficulty pictures (Easy, EasyOver, Normal, NormalOver, Hard, HardOver),
    // or NoPicture for a difficulty outside 0-2.
    static int DifficultyPicture(int difficulty, bool hover);

    // Where close leads; set by the flow as it opens the screen.
    ReturnTarget returnTarget = ReturnToMainMenu;

    ImageButton difficultyButton;
    ImageButton closeButton;
    ImageButton soundButton;
    ImageButton musicButton;
    ImageButton screenModeButton;
    ImageButton creditsButton;
    ImageButton keysButton;

    Zest::KeyFocus keyFocus;

private:
    enum ButtonId { DifficultyId, SoundId, MusicId, ScreenModeId, CreditsId, KeysId, CloseId };

    // A hit by the pointer or the keyboard: the button's click, then what it does.
    void Press(ButtonId id);
    void Close();
    void Leave(ScreenEvent event, ImageButton& clicked);
    void ToggleSound();
    void ToggleMusic();
    void ToggleScreenMode();
    void LeaveOn(ScreenEvent event, ImageButton& clicked);

    ScreenContext& context;
    std::unique_ptr<Zest::DDImage> background;  // null when missing
    std::array<std::unique_ptr<Zest::DDImage>, 2 * DifficultyCount> difficultyPictures;  // any may be null
};

}  // namespace Vantro
