#pragma once

#include "framework/widgets/Widget.h"

#include <memory>
#include <string>

namespace Zest {

class ButtonListener;
class Font;
class Image;

// The framework's push button: a bevelled grey rectangle with a text label, or a set of images
// for its normal, hover, pressed and disabled looks, with an optional fade of the hover image.
// It tells its listener what the mouse does to it, naming itself by `id`.
//
//   pointer enters            ButtonMouseEnter            (only while enabled, as all below)
//   button goes down on it    ButtonPress(id, clickCount)
//   each update held + over   ButtonDownTick
//   pointer leaves / returns  ButtonMouseLeave / ButtonMouseEnter (also during a drag)
//   released over it          ButtonDepress: the click (only while the window has the focus)
//   released elsewhere        nothing
class ButtonWidget : public Widget {
public:
    // `buttonListener` is not owned and may be none.
    ButtonWidget(int buttonId, ButtonListener* buttonListener);
    ~ButtonWidget() override;

    void SetDisabled(bool isDisabled) override;
    void Draw(Graphics* g) override;
    void Update() override;
    void MouseEnter() override;
    void MouseLeave() override;
    void MouseMove(int mx, int my) override;
    using Widget::MouseDown;
    void MouseDown(int mx, int my, int clickCount) override;
    using Widget::MouseUp;
    void MouseUp(int mx, int my) override;

    // Keeps its own copy of `newFont` (not owned by the button; none drops the label font).
    virtual void SetFont(Font* newFont);
    // Held down with the pointer over it, and enabled.
    virtual bool IsButtonDown() const;

    // Where the label's baseline starts, relative to the button: justify 0 centred, 1 right,
    // else left; vertically centred on the letters above the baseline.
    struct Point {
        int x;
        int y;
        bool operator==(const Point&) const = default;
    };
    static Point LabelPosition(int buttonWidth, int buttonHeight, int labelWidth, int ascent, int justify);

    static constexpr int kLabelColor = 0;
    static constexpr int kLabelOverColor = 1;

    int id;
    std::string label;
    int labelJustify = 0;  // 0 centred, 1 right-aligned, else left-aligned
    std::unique_ptr<Font> font;  // owned; made on first draw of a label when none was set
    // Not owned. A look is available when its image is set or its rectangle has a width; with a
    // width the look is cut from `buttonImage` (one sheet for all looks).
    Image* buttonImage = nullptr;
    Image* overImage = nullptr;
    Image* downImage = nullptr;
    Image* disabledImage = nullptr;
    Rect normalRect;
    Rect overRect;
    Rect downRect;
    Rect disabledRect;
    bool inverted = false;  // swaps the pressed and unpressed looks
    bool btnNoDraw = false;  // draws nothing at all
    bool frameNoDraw = false;  // a button without images leaves out its face and bevel
    ButtonListener* listener;  // not owned; may be none
    double overAlpha = 0;  // strength of the hover image now, 0.0-1.0
    double overAlphaSpeed = 0;  // fade-out step per update; 0: gone at once
    double overAlphaFadeInSpeed = 0;  // fade-in step per update; 0: no fade-in

private:
    struct Look {
        Image* image;
        Rect rect;
    };

    Look NormalLook() const { return {buttonImage, normalRect}; }
    Look OverLook() const { return {overImage, overRect}; }
    Look DownLook() const { return {downImage, downRect}; }
    Look DisabledLook() const { return {disabledImage, disabledRect}; }
    static bool Available(const Look& look) { return look.image || look.rect.width != 0; }
    void DrawLook(Graphics* g, const Look& look, int px, int py) const;
    bool ShowsPressed() const;
    void EnsureFont();
    void DrawBevel(Graphics* g, bool pressed) const;
    void DrawImages(Graphics* g, bool pressed) const;
    void DrawLabel(Graphics* g, bool pressed, const Color& color);
    bool HoverChangesLook();
    void FadeHover();
};

}  // namespace Zest
