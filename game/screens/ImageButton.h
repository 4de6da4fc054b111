#pragma once

#include "framework/types/Rect.h"
#include "framework/widgets/KeyFocus.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace Zest {
class DDImage;
class Graphics;
class Image;
class ZestAppBase;
}  // namespace Zest

namespace Vantro {

// The game's only button. Not a widget: the screen that holds it positions it, forwards its
// mouse moves and presses, and draws it. The picture shown follows the button's flags:
//
//   toggle  state  hover   picture
//   false   any    false   normal
//   false   any    true    rollover
//   true    false  false   normal
//   true    false  true    rollover
//   true    true   false   alternate
//   true    true   true    alternate rollover
//
// The owner calls Reload once after construction and after changing `hover` or the state from
// outside. Each picture is loaded through the application once, when first shown, and kept.
class ImageButton {
public:
    // (x, y): top-left corner on the screen, pixels. File names go to the application's image
    // loading (an extension may be left out). `app` is not owned and must outlive the button.
    ImageButton(Zest::ZestAppBase& app, int x, int y, std::string normal, std::string rollover);
    ~ImageButton();
    ImageButton(const ImageButton&) = delete;
    ImageButton& operator=(const ImageButton&) = delete;

    // True when (px, py) (screen pixels) lies on a non-transparent pixel of the current picture.
    // Unless silent, a hit is a click: the click sound, hover cleared (kept on a toggle), the
    // state flipped and the picture reloaded.
    bool HitTest(int px, int py, bool silent);
    // What a hit does when it is a click, for a press that does not come from the pointer (a
    // key): the click sound, hover cleared (kept on a toggle), the state flipped, the picture
    // reloaded.
    void Click();
    // The current picture's rectangle on the screen; empty (0 by 0 at the position) without one.
    Zest::Rect Bounds() const;
    // Shows the picture the table above chooses.
    void Reload();
    // Follows the pointer (screen pixels): entering the picture's pixels shows the rollover and
    // plays the rollover sound, leaving them shows the plain picture; a repeated position does
    // nothing. Returns hover.
    bool MouseMove(int px, int py);
    // The second picture pair, for a toggle button.
    void SetAlternateImages(std::string alternate, std::string alternateRollover);
    // The toggle state, flipped by every click.
    bool GetState() const { return state; }
    // For owners that set the state from elsewhere (then Reload).
    void SetState(bool on) { state = on; }
    // Draws the current picture at (x, y) of `g` (nothing when it did not load).
    void Draw(Zest::Graphics& g) const;
    // The picture now shown; null before Reload or when its file did not load. Owned by the button.
    const Zest::DDImage* CurrentImage() const { return current; }

    enum Picture { Normal, Rollover, Alternate, AlternateRollover, PictureCount };
    // Which picture the table above chooses.
    static Picture PictureFor(bool toggle, bool state, bool hover);

    bool toggle = false;
    bool hover = false;
    int x;
    int y;

private:
    Zest::DDImage* Load(Picture picture);

    Zest::ZestAppBase& app;
    std::array<std::string, PictureCount> names;
    std::array<std::unique_ptr<Zest::DDImage>, PictureCount> pictures;
    std::array<bool, PictureCount> tried{};
    Zest::DDImage* current = nullptr;  // one of `pictures`, or null
    bool state = false;
    int lastMouseX = -1;
    int lastMouseY = -1;
};

// A stop of the keyboard's focus (KeyFocus) on `button`, named `id`; `available` empty: always.
// The button must outlive the stop.
Zest::KeyFocus::Stop FocusStop(int id, const ImageButton& button, std::function<bool()> available = {});

}  // namespace Vantro
