#include "framework/widgets/ButtonWidget.h"

#include "framework/fonts/SysFont.h"
#include "framework/graphics/Graphics.h"
#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/WidgetManager.h"

#include <algorithm>

namespace Zest {

namespace {

constexpr Color kFace(212, 212, 212);
constexpr Color kShade(132, 132, 132);
constexpr int kDefaultFontPoints = 10;
// Steps of 0.1 or 0.05 do not add up to exactly 1 in doubles; a fade this close to its end is
// at its end, so it takes exactly 1 / speed updates.
constexpr double kFadeSnap = 1e-9;

// The four edges of a bevel: top-left light and bottom-right dark for a raised button, the other
// way round for a sunken one, with an inner grey line on the dark side.
void FillEdge(Graphics* g, const Color& color, int x, int y, int w, int h)
{
    g->SetColor(color);
    g->FillRect(x, y, w, h);
}

}  // namespace

ButtonWidget::ButtonWidget(int buttonId, ButtonListener* buttonListener) : id(buttonId), listener(buttonListener)
{
    colors = {Color::Black, Color::Black};
}

ButtonWidget::~ButtonWidget() = default;

ButtonWidget::Point ButtonWidget::LabelPosition(int buttonWidth, int buttonHeight, int labelWidth, int ascent,
                                                int justify)
{
    int px = 0;
    if (justify == 0)
        px = (buttonWidth - labelWidth) / 2;
    else if (justify == 1)
        px = buttonWidth - labelWidth;
    return {px, (buttonHeight - ascent / 6 - 1 + ascent) / 2};
}

void ButtonWidget::SetFont(Font* newFont)
{
    font = newFont ? newFont->Duplicate() : nullptr;
}

bool ButtonWidget::IsButtonDown() const
{
    return isDown && isOver && !disabled;
}

bool ButtonWidget::ShowsPressed() const
{
    return IsButtonDown() != inverted;
}

void ButtonWidget::EnsureFont()
{
    if (!font && !label.empty())
        font = std::make_unique<SysFont>("SansSerif", kDefaultFontPoints);
}

void ButtonWidget::DrawLook(Graphics* g, const Look& look, int px, int py) const
{
    if (look.rect.width != 0)
        g->DrawImage(buttonImage, px, py, look.rect);
    else
        g->DrawImage(look.image, px, py);
}

void ButtonWidget::Draw(Graphics* g)
{
    if (btnNoDraw)
        return;
    EnsureFont();
    g->SetFont(font.get());
    const bool pressed = ShowsPressed();
    const Color hoverColor = GetColor(isOver ? kLabelOverColor : kLabelColor);
    if (!buttonImage && !downImage) {
        if (!frameNoDraw) {
            FillEdge(g, kFace, 0, 0, width, height);
            DrawBevel(g, pressed);
        }
        DrawLabel(g, pressed, pressed ? Color::Black : hoverColor);
    } else {
        DrawImages(g, pressed);
        DrawLabel(g, pressed, pressed ? GetColor(kLabelOverColor) : hoverColor);
    }
}

void ButtonWidget::DrawBevel(Graphics* g, bool pressed) const
{
    const int w = width;
    const int h = height;
    if (!pressed) {
        FillEdge(g, Color::White, 0, 0, w - 1, 1);
        FillEdge(g, Color::White, 0, 0, 1, h - 1);
        FillEdge(g, Color::Black, 0, h - 1, w, 1);
        FillEdge(g, Color::Black, w - 1, 0, 1, h);
        FillEdge(g, kShade, 1, h - 2, w - 2, 1);
        FillEdge(g, kShade, w - 2, 1, 1, h - 2);
    } else {
        FillEdge(g, Color::Black, 0, 0, w - 1, 1);
        FillEdge(g, Color::Black, 0, 0, 1, h - 1);
        FillEdge(g, Color::White, 0, h - 1, w, 1);
        FillEdge(g, Color::White, w - 1, 0, 1, h);
        FillEdge(g, kShade, 1, 1, w - 3, 1);
        FillEdge(g, kShade, 1, 1, 1, h - 3);
    }
}

void ButtonWidget::DrawImages(Graphics* g, bool pressed) const
{
    if (pressed) {
        // Without a pressed picture the hover (or normal) one is nudged by a pixel instead.
        if (Available(DownLook()))
            DrawLook(g, DownLook(), 0, 0);
        else if (Available(OverLook()))
            DrawLook(g, OverLook(), 1, 1);
        else
            DrawLook(g, NormalLook(), 1, 1);
        return;
    }
    if (disabled && Available(DisabledLook())) {
        DrawLook(g, DisabledLook(), 0, 0);
    } else if (overAlpha > 0 && Available(OverLook())) {
        if (Available(NormalLook()))
            DrawLook(g, NormalLook(), 0, 0);
        Graphics faded(*g);
        faded.SetColorizeImages(true);
        faded.SetColor(Color(255, 255, 255, static_cast<int>(overAlpha * 255)));
        DrawLook(&faded, OverLook(), 0, 0);
    } else if ((isOver || isDown) && Available(OverLook())) {
        DrawLook(g, OverLook(), 0, 0);
    } else if (Available(NormalLook())) {
        DrawLook(g, NormalLook(), 0, 0);
    }
}

void ButtonWidget::DrawLabel(Graphics* g, bool pressed, const Color& color)
{
    if (!font || label.empty())
        return;
    Point at = LabelPosition(width, height, font->StringWidth(label), font->GetAscent(), labelJustify);
    if (pressed) {
        ++at.x;
        ++at.y;
    }
    g->SetColor(color);
    g->DrawString(label, at.x, at.y);
}

void ButtonWidget::Update()
{
    Widget::Update();
    if (IsButtonDown() && listener)
        listener->ButtonDownTick(id);
    FadeHover();
}

//   pointer away, overAlpha > 0     fade out by overAlphaSpeed (at once when the speed is 0)
//   pointer over, overAlpha < 1     fade in by overAlphaFadeInSpeed (not at all when it is 0)
void ButtonWidget::FadeHover()
{
    if (!isOver) {
        if (overAlpha > 0) {
            overAlpha = overAlphaSpeed > 0 ? overAlpha - overAlphaSpeed : 0.0;
            if (overAlpha < kFadeSnap)
                overAlpha = 0.0;
            MarkDirty();
        }
    } else if (overAlphaFadeInSpeed > 0 && overAlpha < 1.0) {
        overAlpha += overAlphaFadeInSpeed;
        if (overAlpha > 1.0 - kFadeSnap)
            overAlpha = 1.0;
        MarkDirty();
    }
}

// Entering or leaving changes nothing on screen for a button that is up, has no hover picture
// and the same label colour either way.
bool ButtonWidget::HoverChangesLook()
{
    return isDown || Available(OverLook()) || GetColor(kLabelColor) != GetColor(kLabelOverColor);
}

void ButtonWidget::MouseEnter()
{
    Widget::MouseEnter();
    if (overAlphaFadeInSpeed == 0 && overAlpha > 0)
        overAlpha = 0;
    if (HoverChangesLook())
        MarkDirtyFull();
    if (!disabled && listener)
        listener->ButtonMouseEnter(id);
}

void ButtonWidget::MouseLeave()
{
    Widget::MouseLeave();
    if (overAlphaSpeed == 0) {
        if (overAlpha > 0)
            overAlpha = 0;
    } else if (overAlphaSpeed > 0 && overAlpha == 0) {
        overAlpha = 1.0;  // the fade-out starts from full strength
    }
    if (HoverChangesLook())
        MarkDirtyFull();
    if (!disabled && listener)
        listener->ButtonMouseLeave(id);
}

void ButtonWidget::MouseMove(int mx, int my)
{
    if (!disabled && listener)
        listener->ButtonMouseMove(id, mx, my);
}

void ButtonWidget::MouseDown(int mx, int my, int clickCount)
{
    Widget::MouseDown(mx, my, clickCount);
    if (!disabled && listener)
        listener->ButtonPress(id, clickCount);
    MarkDirtyFull();
}

void ButtonWidget::MouseUp(int, int)
{
    isDown = false;
    if (isOver && !disabled && widgetManager && widgetManager->hasFocus && listener)
        listener->ButtonDepress(id);
    MarkDirtyFull();
}

void ButtonWidget::SetDisabled(bool isDisabled)
{
    Widget::SetDisabled(isDisabled);
    if (Available(DisabledLook()))
        MarkDirty();
}

}  // namespace Zest
