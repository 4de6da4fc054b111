#include "game/screens/OptionsScreen.h"

#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "framework/platform/PlatformWindow.h"
#include "game/data/ProfileStore.h"
#include "game/match/GameBoard.h"
#include "game/screens/CreditsScreen.h"
#include "game/screens/DialogInput.h"
#include "game/screens/GameApp.h"
#include "game/screens/MainMenuScreen.h"
#include "game/screens/ScreenTransition.h"

namespace Vantro {

namespace {

constexpr const char* DifficultyFiles[] = {"media/UI/Easy.png",   "media/UI/EasyOver.png", "media/UI/Normal.png",
                                           "media/UI/NormalOver.png", "media/UI/Hard.png",  "media/UI/HardOver.png"};

}  // namespace

OptionsScreen::OptionsScreen(GameApp& app_)
    : difficultyButton(app_, 304, 353, DifficultyFiles[0], DifficultyFiles[1]),
      closeButton(app_, 672, 544, "media/UI/x.png", "media/UI/xrollover.png"),
      soundButton(app_, 304, 414, "media/UI/SoundOff.png", "media/UI/SoundOffOver.png"),
      musicButton(app_, 304, 454, "media/UI/MusicOff.png", "media/UI/MusicOffOver.png"),
      screenModeButton(app_, 304, 494, "media/UI/Windowed.png", "media/UI/WindowedOver.png"),
      creditsButton(app_, 304, 533, "media/UI/Credits.png", "media/UI/CreditsOver.png"),
      app(app_),
      background(app_.GetImage("media/backgrounds/OptionsScreen.jpg"))
{
    for (std::size_t i = 0; i < difficultyPictures.size(); ++i) difficultyPictures[i] = app.GetImage(DifficultyFiles[i]);

    difficultyButton.toggle = true;
    difficultyButton.SetAlternateImages(DifficultyFiles[0], DifficultyFiles[1]);
    soundButton.toggle = true;
    soundButton.SetAlternateImages("media/UI/SoundOn.png", "media/UI/SoundOnOver.png");
    musicButton.toggle = true;
    musicButton.SetAlternateImages("media/UI/MusicOn.png", "media/UI/MusicOnOver.png");
    screenModeButton.toggle = true;
    screenModeButton.SetAlternateImages("media/UI/FullScreen.png", "media/UI/FullScreenOver.png");
    for (ImageButton* button :
         {&difficultyButton, &closeButton, &soundButton, &musicButton, &screenModeButton, &creditsButton})
        button->Reload();
}

OptionsScreen::~OptionsScreen() = default;

int OptionsScreen::NextDifficulty(int difficulty)
{
    if (difficulty < 0 || difficulty >= DifficultyCount - 1) return 0;
    return difficulty + 1;
}

int OptionsScreen::DifficultyPicture(int difficulty, bool hover)
{
    if (difficulty < 0 || difficulty >= DifficultyCount) return NoPicture;
    return 2 * difficulty + (hover ? 1 : 0);
}

void OptionsScreen::SyncButtons()
{
    const ProfileStore& store = *app.profileStore;
    soundButton.SetState(!store.soundOff);
    musicButton.SetState(!store.musicOff);
    screenModeButton.SetState(store.fullScreen);
    for (ImageButton* button : {&soundButton, &musicButton, &screenModeButton}) button->Reload();
}

void OptionsScreen::Update()
{
    Widget::Update();
    if (visible) app.CountScreenUpdate();
    MarkDirty();
}

void OptionsScreen::Draw(Zest::Graphics* g)
{
    if (background) g->DrawImage(background.get(), 0, 0);
    for (const ImageButton* button : {&closeButton, &soundButton, &musicButton, &screenModeButton, &creditsButton})
        button->Draw(*g);
    const int picture = DifficultyPicture(app.profileStore->difficulty, difficultyButton.hover);
    if (picture != NoPicture && difficultyPictures[picture])
        g->DrawImage(difficultyPictures[picture].get(), difficultyButton.x, difficultyButton.y);
}

void OptionsScreen::MouseMove(int x_, int y_)
{
    for (ImageButton* button :
         {&difficultyButton, &closeButton, &soundButton, &musicButton, &screenModeButton, &creditsButton})
        button->MouseMove(x_, y_);
    MarkDirty();
}

// Every button is asked in turn; they do not overlap, so one click acts at most once.
void OptionsScreen::MouseDown(int x_, int y_, int clickCount)
{
    if (!DialogInput::IsClick(clickCount)) return;
    ProfileStore& store = *app.profileStore;
    if (difficultyButton.HitTest(x_, y_, false)) {
        store.difficulty = NextDifficulty(store.difficulty);
        MarkDirty();
    }
    const bool changing = ScreenTransition::IsRunning(app);
    if (!changing && closeButton.HitTest(x_, y_, false)) Close();
    if (soundButton.HitTest(x_, y_, false)) ToggleSound();
    if (musicButton.HitTest(x_, y_, false)) ToggleMusic();
    if (screenModeButton.HitTest(x_, y_, false)) ToggleScreenMode(x + x_, y + y_);
    if (!changing && creditsButton.HitTest(x_, y_, false)) OpenCredits();
}

void OptionsScreen::Close()
{
    if (returnTarget == ReturnToMainMenu) {
        if (app.mainMenu) LeaveFor(*app.mainMenu, closeButton, ToMainMenu);
        return;
    }
    // Back in the race the speaker shows off only while both music and sound are off.
    const ProfileStore& store = *app.profileStore;
    app.speakerButton->SetState(store.musicOff && store.soundOff);
    app.speakerButton->Reload();
    if (app.board) LeaveFor(*app.board, closeButton, ToRace);
}

void OptionsScreen::ToggleSound()
{
    const bool on = soundButton.GetState();
    if (on) app.SoundOn();
    else app.SoundOff();
    app.profileStore->soundOff = !on;
}

void OptionsScreen::ToggleMusic()
{
    const bool on = musicButton.GetState();
    if (on) app.MusicOn();
    else app.MusicOff();
    app.profileStore->musicOff = !on;
}

// The display is made anew; the pointer is put back over the button it clicked, on whatever
// desktop size full screen scales the picture to.
void OptionsScreen::ToggleScreenMode(int clickX, int clickY)
{
    const bool fullScreen = screenModeButton.GetState();
    app.SwitchScreenMode(!fullScreen, true);
    app.SetFocus(*this);
    mouseVisible = true;
    if (app.mainWindow) app.mainWindow->WarpPointer(clickX, clickY);
    app.profileStore->fullScreen = fullScreen;
}

void OptionsScreen::OpenCredits()
{
    if (!app.creditsScreen) return;
    app.creditsScreen->Reset();
    LeaveFor(*app.creditsScreen, creditsButton, ToCredits);
}

void OptionsScreen::LeaveFor(Zest::Widget& next, ImageButton& clicked, int id)
{
    clicked.hover = false;
    clicked.Reload();
    MarkDirty();
    GameApp::ShowWidget(next);
    app.BringToFront(next);
    ScreenTransition::Start(app, *this, id);
}

void OptionsScreen::TransitionFinished(int id)
{
    GameApp::HideWidget(*this);
    switch (id) {
    case ToMainMenu:
        if (!app.mainMenu) return;
        app.SetFocus(*app.mainMenu);
        app.RefreshRollovers(*app.mainMenu);
        return;
    case ToRace:
        if (app.board) app.SetFocus(*app.board);
        app.ResumeRace();
        return;
    case ToCredits:
        if (app.creditsScreen) app.SetFocus(*app.creditsScreen);
        return;
    default:
        return;
    }
}

}  // namespace Vantro
