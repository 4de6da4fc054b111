#include "game/screens/OptionsScreen.h"

#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "game/data/ProfileStore.h"
#include "game/screens/DialogInput.h"
#include "game/screens/ScreenContext.h"

namespace Vantro {

namespace {

constexpr const char* DifficultyFiles[] = {"media/UI/Easy.png",   "media/UI/EasyOver.png", "media/UI/Normal.png",
                                           "media/UI/NormalOver.png", "media/UI/Hard.png",  "media/UI/HardOver.png"};

}  // namespace

OptionsScreen::OptionsScreen(ScreenContext& context_)
    : difficultyButton(context_.Framework(), 304, 353, DifficultyFiles[0], DifficultyFiles[1]),
      closeButton(context_.Framework(), 672, 544, "media/UI/x.png", "media/UI/xrollover.png"),
      soundButton(context_.Framework(), 304, 414, "media/UI/SoundOff.png", "media/UI/SoundOffOver.png"),
      musicButton(context_.Framework(), 304, 454, "media/UI/MusicOff.png", "media/UI/MusicOffOver.png"),
      screenModeButton(context_.Framework(), 304, 494, "media/UI/Windowed.png", "media/UI/WindowedOver.png"),
      creditsButton(context_.Framework(), 304, 533, "media/UI/Credits.png", "media/UI/CreditsOver.png"),
      context(context_),
      background(context_.GetImage("media/backgrounds/OptionsScreen.jpg"))
{
    for (std::size_t i = 0; i < difficultyPictures.size(); ++i) difficultyPictures[i] = context.GetImage(DifficultyFiles[i]);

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
    const ProfileStore& store = context.Profiles();
    soundButton.SetState(!store.soundOff);
    musicButton.SetState(!store.musicOff);
    screenModeButton.SetState(store.fullScreen);
    for (ImageButton* button : {&soundButton, &musicButton, &screenModeButton}) button->Reload();
}

void OptionsScreen::Update()
{
    Widget::Update();
    if (visible) context.CountScreenUpdate();
    MarkDirty();
}

void OptionsScreen::Draw(Zest::Graphics* g)
{
    if (background) g->DrawImage(background.get(), 0, 0);
    for (const ImageButton* button : {&closeButton, &soundButton, &musicButton, &screenModeButton, &creditsButton})
        button->Draw(*g);
    const int picture = DifficultyPicture(context.Profiles().difficulty, difficultyButton.hover);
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
    ProfileStore& store = context.Profiles();
    if (difficultyButton.HitTest(x_, y_, false)) {
        store.difficulty = NextDifficulty(store.difficulty);
        MarkDirty();
    }
    const bool changing = context.ScreenChanging();
    if (!changing && closeButton.HitTest(x_, y_, false)) Close();
    if (soundButton.HitTest(x_, y_, false)) ToggleSound();
    if (musicButton.HitTest(x_, y_, false)) ToggleMusic();
    if (screenModeButton.HitTest(x_, y_, false)) ToggleScreenMode(x + x_, y + y_);
    if (!changing && creditsButton.HitTest(x_, y_, false) && context.Leads(Screen::Options, ScreenEvent::Credits))
        LeaveOn(ScreenEvent::Credits, creditsButton);
}

void OptionsScreen::Close()
{
    const ScreenEvent event = returnTarget == ReturnToMainMenu ? ScreenEvent::Close : ScreenEvent::BackToRace;
    if (context.Leads(Screen::Options, event)) LeaveOn(event, closeButton);
}

void OptionsScreen::ToggleSound()
{
    const bool on = soundButton.GetState();
    if (on) context.SoundOn();
    else context.SoundOff();
    context.Profiles().soundOff = !on;
}

void OptionsScreen::ToggleMusic()
{
    const bool on = musicButton.GetState();
    if (on) context.MusicOn();
    else context.MusicOff();
    context.Profiles().musicOff = !on;
}

// The display is made anew; the pointer is put back over the button it clicked, on whatever
// desktop size full screen scales the picture to.
void OptionsScreen::ToggleScreenMode(int clickX, int clickY)
{
    const bool fullScreen = screenModeButton.GetState();
    context.ChangeScreenMode(!fullScreen);
    context.SetFocus(*this);
    mouseVisible = true;
    context.WarpPointer(clickX, clickY);
    context.Profiles().fullScreen = fullScreen;
}

void OptionsScreen::LeaveOn(ScreenEvent event, ImageButton& clicked)
{
    clicked.hover = false;
    clicked.Reload();
    MarkDirty();
    context.Raise(Screen::Options, event, this);
}

}  // namespace Vantro
