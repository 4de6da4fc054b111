#include "game/screens/MainMenuScreen.h"

#include "framework/fonts/ImageFont.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "framework/widgets/ListWidget.h"
#include "game/data/PlayerProfile.h"
#include "game/match/Race.h"
#include "game/screens/CourseSelectScreen.h"
#include "game/screens/GameApp.h"
#include "game/screens/OptionsScreen.h"
#include "game/screens/PlayerSelectScreen.h"
#include "game/screens/ScreenTransition.h"

namespace Vantro {

namespace {

bool IsClick(int clickCount)
{
    return clickCount == 1 || clickCount == 2;
}

}  // namespace

MainMenuScreen::MainMenuScreen(GameApp& app_)
    : playButton(app_, 289, 512, "media/buttons/Play.png", "media/buttons/PlayRollover.png"),
      closeButton(app_, 672, 544, "media/UI/x.png", "media/UI/xrollover.png"),
      changePlayerButton(app_, 32, 544, "media/buttons/ChangePlayer.png", "media/buttons/ChangePlayerRollover.png"),
      optionsButton(app_, 544, 536, "media/UI/OptionsNormal.png", "media/UI/OptionsRollover"),
      app(app_),
      background(app_.GetImage("media/backgrounds/MainMenu.jpg"))
{
    for (ImageButton* button : {&playButton, &closeButton, &changePlayerButton, &optionsButton})
        button->Reload();
    app.race->state.held = false;
}

MainMenuScreen::~MainMenuScreen() = default;

// A player index out of range leaves the store with players but no current one: play and
// options then stay inert, as they need the player's record.
bool MainMenuScreen::PlayerChosen() const
{
    return app.CurrentProfile() != nullptr;
}

void MainMenuScreen::Update()
{
    Widget::Update();
    if (visible) app.CountScreenUpdate();
    MarkDirty();
}

void MainMenuScreen::Draw(Zest::Graphics* g)
{
    if (!visible) return;
    if (background) g->DrawImage(background.get(), 0, 0);
    for (const ImageButton* button : {&playButton, &closeButton, &changePlayerButton, &optionsButton})
        button->Draw(*g);
    DrawPlayerName(g);
}

void MainMenuScreen::DrawPlayerName(Zest::Graphics* g)
{
    const PlayerProfile* profile = app.CurrentProfile();
    if (!profile || !app.mediumFont) return;
    g->SetFont(app.mediumFont.get());
    const int left = CentredTextX(NameCentreX, g->StringWidth(profile->name));
    g->SetColor(Zest::Color(0, 0, 0));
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
    if (app.HasPlayers()) changePlayerButton.MouseMove(x, y);
    closeButton.MouseMove(x, y);
    MarkDirty();
}

void MainMenuScreen::MouseDown(int x, int y, int clickCount)
{
    if (!IsClick(clickCount)) return;
    if (closeButton.HitTest(x, y, false)) {
        app.Shutdown();
        return;
    }
    if (ScreenTransition::IsRunning(app)) return;
    if (PlayerChosen() && playButton.HitTest(x, y, false) && app.courseSelect) {
        LeaveFor(*app.courseSelect, playButton, ToCourseSelect);
        return;
    }
    if (PlayerChosen() && optionsButton.HitTest(x, y, false) && app.optionsScreen) {
        app.optionsScreen->returnTarget = OptionsScreen::ReturnToMainMenu;
        LeaveFor(*app.optionsScreen, optionsButton, ToOptions);
        app.SetFocus(*app.optionsScreen);
        return;
    }
    if (app.HasPlayers() && changePlayerButton.HitTest(x, y, false) && app.playerSelect) {
        OpenPlayerSelect();
        return;
    }
}

void MainMenuScreen::OpenPlayerSelect()
{
    PlayerSelectScreen& players = *app.playerSelect;
    GameApp::ShowWidget(players);
    if (players.list) GameApp::ShowWidget(*players.list);
    players.ShowScrollbarIfNeeded();
    app.BringToFront(players);
    players.Show();
    ScreenTransition::Start(app, *this, ToPlayerSelect);
    app.playerSelectClosed = false;
}

void MainMenuScreen::LeaveFor(Zest::Widget& next, ImageButton& clicked, int id)
{
    clicked.hover = false;
    clicked.Reload();
    GameApp::ShowWidget(next);
    app.BringToFront(next);
    ScreenTransition::Start(app, *this, id);
}

void MainMenuScreen::TransitionFinished(int id)
{
    if (id == ToOptions && app.optionsScreen) {
        // The options took the focus when the fade began.
        GameApp::HideWidget(*this);
        app.RefreshRollovers(*app.optionsScreen);
        return;
    }
    if (id == ToPlayerSelect && app.playerSelect) {
        GameApp::HideWidget(*this);
        app.SetFocus(*app.playerSelect);
        app.RefreshRollovers(*app.playerSelect);
        return;
    }
    if (id != ToCourseSelect) return;
    GameApp::HideWidget(*this);
    app.SetFocus(*app.courseSelect);
    app.RefreshRollovers(*app.courseSelect);
}

void MainMenuScreen::ArriveAtStart()
{
    app.SetFocus(*this);
    app.RefreshRollovers(*this);
    app.FadeInCurrentMusic();
    // A first player must be named before anything else.
    if (!app.HasPlayers() && app.playerSelect && !app.playerSelect->nameEntry) app.playerSelect->OpenNameEntry();
}

}  // namespace Vantro
