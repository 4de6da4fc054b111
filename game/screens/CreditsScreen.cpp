/*
 * Shows the credits over a background, alternating between two texts by sweeping alpha between
 * +FullAlpha and -FullAlpha. The sign of alpha picks the text and its size is the opacity, so each
 * text fades out through zero and the other fades in. Update advances the fade on every visible
 * update, and Reset returns to the staff text at full opacity. Close is the only control, by mouse
 * or key.
 */
#include "game/screens/CreditsScreen.h"

#include "framework/fonts/ImageFont.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "game/screens/DialogInput.h"
#include "game/screens/FocusKeys.h"
#include "game/screens/ScreenContext.h"

#include <algorithm>
#include <cstdlib>

namespace Vantro {

namespace {

constexpr int Centred = 0;       // word-wrap justification
constexpr int FontSpacing = -1;  // the font's own line spacing

}  // namespace

const std::string CreditsScreen::StaffText =
    "Producer/Designer: The founding engineers of Vantro\n"
    "Programmer: The founding engineers of Vantro\n"
    "Art: The Vantro team, lettered in Comic Neue by Craig Rozynski\n"
    "Music: The Vantro team\n"
    "Sound: The Vantro team\n"
    "Design Assistance: The Vantro team\n"
    "Beta Testers: The Vantro team";

const std::string CreditsScreen::ClosingText =
    "This product includes portions of the Zest application framework by Vantro "
    "(https://vantro.example.org).\n"
    "\n"
    "We hope you enjoyed playing this game!\n"
    "\n"
    "Vantro, 2026";

CreditsScreen::CreditsScreen(ScreenContext& context_)
    : closeButton(context_.Framework(), 672, 544, "media/UI/x.png", "media/UI/xrollover.png"),
      context(context_),
      background(context_.GetImage("media/backgrounds/Credits.jpg"))
{
    closeButton.Reload();
    // A single stop: every focus press means close.
    keyFocus.SetStops({FocusStop(CloseId, closeButton)});
}

CreditsScreen::~CreditsScreen() = default;

void CreditsScreen::Reset()
{
    counter = 0;
    alpha = FullAlpha;
    // A step of -1 makes the first fade run from the staff text down through zero to the closing
    // text.
    step = -1;
    fading = false;
    shownText = &StaffText;
}

int CreditsScreen::Opacity(int alpha)
{
    // Alpha just past ±FullAlpha at a turn is capped, so the text is drawn fully opaque at both
    // ends.
    return std::min(std::abs(alpha), FullAlpha);
}

void CreditsScreen::Update()
{
    Widget::Update();
    if (!visible) return;
    context.CountScreenUpdate();
    AdvanceFade();
    MarkDirty();
}

void CreditsScreen::AdvanceFade()
{
    // A fade starts every ShowUpdates updates. The counter keeps running during a fade, and
    // setting fading again while one is already running has no effect.
    if (++counter >= ShowUpdates) {
        counter = 0;
        fading = true;
    }
    if (fading) {
        alpha += step;
        // A fade stops one step past either end and reverses step, so the next fade runs back the
        // other way.
        if (alpha < -FullAlpha) {
            fading = false;
            step = 1;
        } else if (alpha > FullAlpha) {
            fading = false;
            step = -1;
        }
    }
    // At exactly 0 the text shown before stays shown.
    if (alpha > 0) shownText = &StaffText;
    else if (alpha < 0) shownText = &ClosingText;
}

void CreditsScreen::Draw(Zest::Graphics* g)
{
    if (!visible) return;
    if (background) g->DrawImage(background.get(), 0, 0);
    closeButton.Draw(*g);
    Zest::ImageFont* font = context.Font(GameFont::Small);
    if (!font) return;
    g->SetFont(font);
    const int opacity = Opacity(alpha);
    // The shadow is drawn at the same opacity as the text, offset by ShadowOffset, and is drawn
    // first so the white text covers it.
    const Zest::Rect shadow(TextRect.x + ShadowOffset, TextRect.y + ShadowOffset, TextRect.width, TextRect.height);
    g->SetColor(Zest::Color(0, 0, 0, opacity));
    WriteWordWrapped(g, shadow, *shownText, FontSpacing, Centred);
    g->SetColor(Zest::Color(255, 255, 255, opacity));
    WriteWordWrapped(g, TextRect, *shownText, FontSpacing, Centred);
    keyFocus.Draw(*g);
}

void CreditsScreen::MouseMove(int x_, int y_)
{
    closeButton.MouseMove(x_, y_);
    MarkDirty();
}

void CreditsScreen::MouseDown(int x_, int y_, int clickCount)
{
    if (!DialogInput::IsClick(clickCount)) return;
    keyFocus.Hide();
    MarkDirty();
    if (!context.ScreenChanging() && closeButton.HitTest(x_, y_, true)) PressClose();
}

void CreditsScreen::KeyDown(int key)
{
    // Both the focus press and Escape lead to PressClose.
    ApplyFocusKey(*this, keyFocus, key, [this](int) { PressClose(); }, [this] { PressClose(); });
}

void CreditsScreen::GotFocus()
{
    Widget::GotFocus();
    keyFocus.Hide();
    MarkDirty();
}

void CreditsScreen::PressClose()
{
    if (context.ScreenChanging()) return;
    closeButton.Click();
    // When Leads reports that Close goes nowhere, the click still plays but the screen stays as it
    // is.
    if (!context.Leads(Screen::Credits, ScreenEvent::Close)) return;
    closeButton.hover = false;
    closeButton.Reload();
    MarkDirty();
    context.Raise(Screen::Credits, ScreenEvent::Close, this);
}

}  // namespace Vantro
