/*
 * Runs the main menu: a background, the current player's name with a drop shadow, and four image
 * buttons that the pointer or keyboard can press. Which buttons react is decided at each event
 * from the context: play and options need a current profile, change player needs any player, and
 * close always works. Mouse and key input both end in Press. Press clicks the button and then
 * either quits or raises the menu's event, after checking that no screen change is running and
 * that the flow leads somewhere from that event.
 */
#include "game/screens/MainMenuScreen.h"

#include "framework/fonts/ImageFont.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "game/data/PlayerProfile.h"
#include "game/match/Race.h"
#include "game/screens/DialogInput.h"
#include "game/screens/FocusKeys.h"
#include "game/screens/ScreenContext.h"
#include "game/screens/TextLayout.h"

namespace Vantro {

MainMenuScreen::MainMenuScreen(ScreenContext& context_)
    : playButton(context_.Framework(), 289, 512, "media/buttons/Play.png", "media/buttons/PlayRollover.png"),
      closeButton(context_.Framework(), 672, 544, "media/UI/x.png", "media/UI/xrollover.png"),
      changePlayerButton(context_.Framework(), 32, 544, "media/buttons/ChangePlayer.png",
                         "media/buttons/ChangePlayerRollover.png"),
      optionsButton(context_.Framework(), 544, 536, "media/UI/OptionsNormal.png", "media/UI/OptionsRollover"),
      context(context_),
      background(context_.GetImage("media/backgrounds/MainMenu.jpg"))
{
    // Each button loads its images before the first draw.
    for (ImageButton* button : {&playButton, &closeButton, &changePlayerButton, &optionsButton})
        button->Reload();
    context.CurrentRace().state.held = false;
    const auto chosen = [this] { return PlayerChosen(); };
    // Stops are listed in reading order, and each condition matches the one MouseMove and
    // MouseDown use for that button.
    keyFocus.SetStops({FocusStop(ChangePlayerId, changePlayerButton, [this] { return context.HasPlayers(); }),
                       FocusStop(PlayId, playButton, chosen), FocusStop(OptionsId, optionsButton, chosen),
                       FocusStop(CloseId, closeButton)});
    keyFocus.Select(PlayId);
}

MainMenuScreen::~MainMenuScreen() = default;

// A player index out of range leaves the store with players but no current one: play and
// options then stay inert, as they need the player's record.
bool MainMenuScreen::PlayerChosen() const
{
    return context.CurrentProfile() != nullptr;
}

void MainMenuScreen::Update()
{
    Widget::Update();
    if (visible) context.CountScreenUpdate();
    MarkDirty();
}

void MainMenuScreen::Draw(Zest::Graphics* g)
{
    if (!visible) return;
    if (background) g->DrawImage(background.get(), 0, 0);
    for (const ImageButton* button : {&playButton, &closeButton, &changePlayerButton, &optionsButton})
        button->Draw(*g);
    DrawPlayerName(g);
    keyFocus.Draw(*g);
}

void MainMenuScreen::DrawPlayerName(Zest::Graphics* g)
{
    const PlayerProfile* profile = context.CurrentProfile();
    Zest::ImageFont* font = context.Font(GameFont::Medium);
    if (!profile || !font) return;
    g->SetFont(font);
    // The left edge comes from NameCentreX and the name's width in the medium font, so the name
    // stays centred whatever its length.
    const int left = CentredText(NameCentreX, g->StringWidth(profile->name));
    g->SetColor(Zest::Color(0, 0, 0));
    // The black copy is drawn first, 2 pixels down and right, so the white copy drawn after it
    // covers all but its edge.
    g->DrawString(profile->name, left + ShadowOffset, NameBaseY + ShadowOffset);
    g->SetColor(Zest::Color(255, 255, 255));
    g->DrawString(profile->name, left, NameBaseY);
}

void MainMenuScreen::MouseMove(int x, int y)
{
    if (PlayerChosen()) {
        playButton.MouseMove(x, y);
        optionsButton.MouseMove(x, y);
    }
    if (context.HasPlayers()) changePlayerButton.MouseMove(x, y);
    closeButton.MouseMove(x, y);
    MarkDirty();
}

void MainMenuScreen::MouseDown(int x, int y, int clickCount)
{
    if (!DialogInput::IsClick(clickCount)) return;
    keyFocus.Hide();
    MarkDirty();
    // Close is tested ahead of the ScreenChanging check because Press lets it through at any time.
    if (closeButton.HitTest(x, y, true)) {
        Press(CloseId);
        return;
    }
    if (context.ScreenChanging()) return;
    // Each hit also needs its button's condition, so a click on an inert button does nothing.
    if (PlayerChosen() && playButton.HitTest(x, y, true)) Press(PlayId);
    else if (PlayerChosen() && optionsButton.HitTest(x, y, true)) Press(OptionsId);
    else if (context.HasPlayers() && changePlayerButton.HitTest(x, y, true)) Press(ChangePlayerId);
}

void MainMenuScreen::KeyDown(int key)
{
    ApplyFocusKey(*this, keyFocus, key, [this](int id) { Press(static_cast<ButtonId>(id)); },
                  [this] { Press(CloseId); });
}

// Each visit starts with the ring hidden on play, so Return never presses a button the player
// last saw ringed on an earlier visit.
void MainMenuScreen::GotFocus()
{
    Widget::GotFocus();
    keyFocus.Hide();
    keyFocus.Select(PlayId);
    MarkDirty();
}

// Close quits even while a fade runs; the others start a change of screen, so not then.
void MainMenuScreen::Press(ButtonId id)
{
    if (id == CloseId) {
        closeButton.Click();
        context.Quit();
        return;
    }
    if (context.ScreenChanging()) return;
    // Close has already returned above, so any id other than play or options here is change
    // player.
    ImageButton& button = id == PlayId ? playButton : id == OptionsId ? optionsButton : changePlayerButton;
    button.Click();
    const ScreenEvent event = id == PlayId      ? ScreenEvent::Play
                              : id == OptionsId ? ScreenEvent::Options
                                                : ScreenEvent::ChangePlayer;
    // When the flow has no next screen for this event, the button still clicks but nothing else
    // happens.
    if (!context.Leads(Screen::MainMenu, event)) return;
    if (id == ChangePlayerId) context.Raise(Screen::MainMenu, event, this);
    else LeaveOn(event, button);
}

void MainMenuScreen::LeaveOn(ScreenEvent event, ImageButton& clicked)
{
    // Clearing hover and reloading puts the button back in its normal look, so it does not come
    // back highlighted on a later visit.
    clicked.hover = false;
    clicked.Reload();
    context.Raise(Screen::MainMenu, event, this);
}

}  // namespace Vantro
