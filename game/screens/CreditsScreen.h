#pragma once

#include "framework/widgets/KeyFocus.h"
#include "framework/widgets/Widget.h"
#include "game/screens/ImageButton.h"

#include <memory>
#include <string>

namespace Zest {
class DDImage;
}

namespace Vantro {

class ScreenContext;

// Who made the game, reached from the options. Two texts take turns, fading through each other:
//
//   updates since the last fade began   alpha               text shown
//   0 - 1599                            +255 (or -256)      staff (or closing), still
//   1600, then each update               -1 a step           the same, fading out until alpha 0
//   255 updates later                    passes 0            the other one, fading in
//   256 updates after that               -256: fade ends     the other one, still
//
// The sign of alpha picks the text, its size the opacity (256 drawn as 255). Close raises Close;
// by keyboard Return, Space and Escape press it, and Tab shows the ring on it.
class CreditsScreen : public Zest::Widget {
public:
    static constexpr int ShowUpdates = 1600;  // between the starts of two fades
    static constexpr int FullAlpha = 255;
    static constexpr Zest::Rect TextRect{24, 322, 752, 209};
    static constexpr int ShadowOffset = 2;    // the black copy, down and right, pixels

    // Loads the background and the close button. `context` is not owned.
    explicit CreditsScreen(ScreenContext& context);
    ~CreditsScreen() override;

    // Back to the start: the staff text, fully shown, 1600 updates before the next fade.
    void Reset();

    void Update() override;
    void Draw(Zest::Graphics* g) override;
    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int clickCount) override;
    using Zest::Widget::MouseDown;
    void KeyDown(int key) override;
    // The ring shows again only after a key on this visit.
    void GotFocus() override;

    // The text's opacity for a signed alpha: its size, at most 255.
    static int Opacity(int alpha);

    static const std::string StaffText;
    static const std::string ClosingText;

    ImageButton closeButton;
    Zest::KeyFocus keyFocus;
    const std::string* shownText = &StaffText;
    int alpha = FullAlpha;  // signed: staff text while above 0, closing text while below
    int step = -1;          // added to alpha while fading
    int counter = 0;        // updates since the last fade began
    bool fading = false;

private:
    enum ButtonId { CloseId };

    void AdvanceFade();
    // A hit by the pointer or the keyboard on close: its click, then back to the options.
    void PressClose();

    ScreenContext& context;
    std::unique_ptr<Zest::DDImage> background;  // null when missing
};

}  // namespace Vantro
