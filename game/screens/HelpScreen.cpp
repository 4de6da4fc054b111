/*
 * A help page widget that slides in from the left, then animates a demo card and leaves through
 * its play button. AddedToManager loads the picture, the button, the button's focus stop and the
 * card, so drawing and input before then find null members and skip them. Update moves the slide
 * first and only then steps the card. Show remembers the widget that had the focus, and PressPlay
 * gives the focus back to it, starts the countdown and runs the owner's callback last.
 */
#include "game/screens/HelpScreen.h"

#include "framework/app/ZestAppBase.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "framework/widgets/WidgetManager.h"
#include "game/match/Card.h"
#include "game/match/CardPictureLoader.h"
#include "game/data/PlayerProfile.h"
#include "game/match/Rules.h"
#include "game/data/RaceKeys.h"
#include "game/screens/DialogInput.h"
#include "game/screens/FocusKeys.h"
#include "game/screens/ImageButton.h"
#include "game/screens/RaceKeysPanel.h"
#include "game/screens/ScreenContext.h"

namespace Vantro {

namespace {
// Screen pixels: the play button's top-left corner, then the demo card's start and end points.
constexpr int PlayX = 395, PlayY = 468;
constexpr float CardStartX = 442, CardStartY = 339;
constexpr float CardTargetX = 586, CardTargetY = 237;
constexpr float CardSpeed = 1.0f;  // pixels per update
constexpr int DemoSuit = 3, DemoRank = 6;
}  // namespace

// The card motion runs between the same two points the demo card is created at, so the card is
// first drawn where its motion begins.
HelpScreen::HelpScreen(ScreenContext& context_, std::function<void()> closed_)
    : cardMotion(CardStartX, CardStartY, CardTargetX, CardTargetY, CardSpeed),
      context(context_),
      closed(std::move(closed_))
{
}

HelpScreen::~HelpScreen() = default;

void HelpScreen::AddedToManager(Zest::WidgetManager* manager)
{
    Widget::AddedToManager(manager);
    picture = context.GetImage("media/UI/HelpScreen.png");
    playButton = std::make_unique<ImageButton>(context.Framework(), PlayX, PlayY, "media/buttons/Play.png",
                                               "media/buttons/PlayRollover.png");
    playButton->Reload();
    // Play is the only stop, so Tab can land only on it, and a key press on it reaches PressPlay.
    keyFocus.SetStops({FocusStop(PlayId, *playButton)});
    demoCard = std::make_unique<Card>(context.CardPictures(), CardStartX, CardStartY, CardWidth, CardHeight,
                                      DemoSuit, DemoRank);
}

void HelpScreen::Update()
{
    Widget::Update();
    if (visible) {
        context.CountScreenUpdate();
    }
    // slideX starts at -800 and gains 5 per update, so the page is resized at -800, -795, … 0 (161
    // updates); after the resize at 0 slideX becomes 5 and the slide stops.
    if (slideX < 1) {
        Resize(slideX, 0, context.Framework().width, context.Framework().height);
        slideX += SlideStep;
        // This runs once, on the update whose resize placed the page at 0.
        if (slideX >= 1) context.Framework().AnnounceScreenReady(this);  // in place: its play button is where it is drawn
    }
    // The card only moves once slideX rests at SlideDone. It is stepped with the framework's
    // update count and copied into the card's position.
    if (slideX == SlideDone && demoCard) {
        cardMotion.Step(context.Framework().updateCount);
        demoCard->x = cardMotion.x;
        demoCard->y = cardMotion.y;
    }
    // The page is marked dirty every update, so it repaints while the card moves.
    MarkDirty();
}

void HelpScreen::Draw(Zest::Graphics* g)
{
    if (picture) g->DrawImage(picture.get(), 0, 0);
    if (playButton) playButton->Draw(*g);
    // The card may have no picture. Its float position is truncated to whole pixels for drawing.
    if (demoCard && demoCard->picture)
        g->DrawImage(demoCard->picture.get(), static_cast<int>(demoCard->x), static_cast<int>(demoCard->y));
    RaceKeysPanel::Draw(*g, context.Font(GameFont::Smallest), context.Keys());
    keyFocus.Draw(*g);
}

void HelpScreen::MouseMove(int x, int y)
{
    if (playButton) playButton->MouseMove(x, y);
}

void HelpScreen::MouseDown(int x, int y, int clickCount)
{
    if (!DialogInput::IsClick(clickCount)) return;
    // A pointer press hides the keyboard ring until a key shows it again.
    keyFocus.Hide();
    MarkDirty();
    // The hit test is silent because PressPlay makes the click, so pointer and key give one click
    // sound each.
    if (playButton && playButton->HitTest(x, y, true)) PressPlay();
}

void HelpScreen::KeyDown(int key)
{
    // A repeat of a key held down from the previous screen is ignored, so it cannot press play.
    if (widgetManager && widgetManager->LastKeyRepeated()) return;
    ApplyFocusKey(*this, keyFocus, key, [this](int) { PressPlay(); });
}

void HelpScreen::GotFocus()
{
    Widget::GotFocus();
    keyFocus.Hide();
    MarkDirty();
}

void HelpScreen::PressPlay()
{
    if (!playButton) return;
    playButton->Click();
    // The widget leaves the manager before the focus moves and before the countdown opens. The
    // owner's callback runs last because it may delete this widget.
    if (widgetManager) widgetManager->RemoveWidget(this);
    if (PlayerProfile* player = context.CurrentProfile()) player->played = false;
    // This applies only when Show recorded a widget to return to.
    if (returnFocus) context.SetFocus(*returnFocus);
    context.ShowCountdown();
    if (closed) closed();
}

void HelpScreen::Show()
{
    context.BringToFront(*this);
    // If the page already has the focus or has no manager, returnFocus stays unchanged, so a
    // second Show never records the page itself.
    if (!widgetManager || widgetManager->focusWidget == this) return;
    returnFocus = widgetManager->focusWidget;
    context.SetFocus(*this);
}

}  // namespace Vantro
