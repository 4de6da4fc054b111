/*
 * Builds the options screen's seven image buttons, sends pointer clicks and focus keys to one
 * Press dispatcher, and writes each change straight into the profile store that the screen context
 * holds. Press toggles sound, music or screen mode, steps the difficulty, or leaves through Leave
 * and LeaveOn. Those two raise a screen event only when the flow says the options screen leads
 * somewhere on it. The constructor does not read the store: SyncButtons is what pulls the store's
 * sound, music and full-screen flags into the toggles. Draw leaves the difficulty button out and
 * draws the picture of the stored difficulty in its place.
 */
#include "game/screens/OptionsScreen.h"

#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "framework/widgets/WidgetManager.h"
#include "game/data/ProfileStore.h"
#include "game/screens/DialogInput.h"
#include "game/screens/FocusKeys.h"
#include "game/screens/ScreenContext.h"

#include <utility>

namespace Vantro {

namespace {

// The pictures come in pairs, normal then rollover, for difficulties 0, 1 and 2 in order.
// DifficultyPicture's index 2 * difficulty + hover depends on this order, and the first pair also
// serves as the difficulty button's own images.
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
      keysButton(context_.Framework(), 88, 533, "media/UI/Keys.png", "media/UI/KeysOver.png"),
      context(context_),
      background(context_.GetImage("media/backgrounds/OptionsScreen.jpg"))
{
    // Loads the pictures in DifficultyFiles order, so entry i matches the index DifficultyPicture
    // returns. A file that fails to load leaves a null entry, which Draw skips.
    for (std::size_t i = 0; i < difficultyPictures.size(); ++i) difficultyPictures[i] = context.GetImage(DifficultyFiles[i]);

    // The alternate pictures are the normal Easy ones, so the button looks the same in either
    // state. It is never drawn and serves only the hit test and hover tracking.
    difficultyButton.toggle = true;
    difficultyButton.SetAlternateImages(DifficultyFiles[0], DifficultyFiles[1]);
    soundButton.toggle = true;
    soundButton.SetAlternateImages("media/UI/SoundOn.png", "media/UI/SoundOnOver.png");
    musicButton.toggle = true;
    musicButton.SetAlternateImages("media/UI/MusicOn.png", "media/UI/MusicOnOver.png");
    screenModeButton.toggle = true;
    screenModeButton.SetAlternateImages("media/UI/FullScreen.png", "media/UI/FullScreenOver.png");
    // Reloaded only after the toggle flags and alternate pictures are set, so each button loads
    // its final setup.
    for (ImageButton* button : {&difficultyButton, &closeButton, &soundButton, &musicButton, &screenModeButton,
                                &creditsButton, &keysButton})
        button->Reload();
    // The stop order is the keyboard order. Each stop's id is a ButtonId value that comes back to
    // Press through ApplyFocusKey.
    keyFocus.SetStops({FocusStop(DifficultyId, difficultyButton), FocusStop(SoundId, soundButton),
                       FocusStop(MusicId, musicButton), FocusStop(ScreenModeId, screenModeButton),
                       FocusStop(CreditsId, creditsButton), FocusStop(KeysId, keysButton),
                       FocusStop(CloseId, closeButton)});
}

OptionsScreen::~OptionsScreen() = default;

int OptionsScreen::NextDifficulty(int difficulty)
{
    // Steps forward and wraps the last difficulty to 0; any out-of-range value also becomes 0.
    // Examples: 1 gives 2, 2 gives 0, -5 gives 0, 7 gives 0.
    if (difficulty < 0 || difficulty >= DifficultyCount - 1) return 0;
    return difficulty + 1;
}

int OptionsScreen::DifficultyPicture(int difficulty, bool hover)
{
    if (difficulty < 0 || difficulty >= DifficultyCount) return NoPicture;
    // Example: Normal (1) with the pointer over the button gives 2 * 1 + 1 = 3, which is
    // NormalOver.
    return 2 * difficulty + (hover ? 1 : 0);
}

void OptionsScreen::SyncButtons()
{
    const ProfileStore& store = context.Profiles();
    // The sound and music toggles are on when the store's off flags are false, while the
    // screen-mode toggle copies fullScreen directly. This matches the inversions that ToggleSound,
    // ToggleMusic and ToggleScreenMode write back.
    soundButton.SetState(!store.soundOff);
    musicButton.SetState(!store.musicOff);
    screenModeButton.SetState(store.fullScreen);
    // Reloaded so the shown pictures follow the states just set.
    for (ImageButton* button : {&soundButton, &musicButton, &screenModeButton}) button->Reload();
}

void OptionsScreen::Update()
{
    Widget::Update();
    // An update is counted only while the screen is visible, but the screen is marked for
    // repainting on every update.
    if (visible) context.CountScreenUpdate();
    MarkDirty();
}

void OptionsScreen::Draw(Zest::Graphics* g)
{
    if (background) g->DrawImage(background.get(), 0, 0);
    // The difficulty button is left out of this list; its picture is drawn below from the stored
    // difficulty.
    for (const ImageButton* button :
         {&closeButton, &soundButton, &musicButton, &screenModeButton, &creditsButton, &keysButton})
        button->Draw(*g);
    // A stored difficulty outside 0-2 gives NoPicture, and then nothing is drawn in the difficulty
    // slot. A picture that failed to load is skipped the same way.
    const int picture = DifficultyPicture(context.Profiles().difficulty, difficultyButton.hover);
    if (picture != NoPicture && difficultyPictures[picture])
        g->DrawImage(difficultyPictures[picture].get(), difficultyButton.x, difficultyButton.y);
    // Drawn last so the focus ring sits on top of the buttons.
    keyFocus.Draw(*g);
}

void OptionsScreen::MouseMove(int x_, int y_)
{
    // Every button tracks hover, the difficulty button included, because Draw picks the hover
    // picture from its hover flag.
    for (ImageButton* button : {&difficultyButton, &closeButton, &soundButton, &musicButton, &screenModeButton,
                                &creditsButton, &keysButton})
        button->MouseMove(x_, y_);
    MarkDirty();
}

// The buttons do not overlap, so one click presses at most one.
void OptionsScreen::MouseDown(int x_, int y_, int clickCount)
{
    // Only a press that DialogInput accepts as a click counts. An accepted click also hides the
    // focus ring.
    if (!DialogInput::IsClick(clickCount)) return;
    keyFocus.Hide();
    MarkDirty();
    const std::pair<ImageButton*, ButtonId> buttons[] = {
        {&difficultyButton, DifficultyId}, {&soundButton, SoundId},         {&musicButton, MusicId},
        {&screenModeButton, ScreenModeId}, {&creditsButton, CreditsId},     {&keysButton, KeysId},
        {&closeButton, CloseId}};
    // Buttons are tried in order and the first hit wins. A click that misses every button does
    // nothing beyond hiding the ring.
    for (const auto& [button, id] : buttons)
        if (button->HitTest(x_, y_, true)) {
            Press(id);
            return;
        }
}

void OptionsScreen::KeyDown(int key)
{
    // A key press on a stop hands back that stop's id as an int, which is cast back to ButtonId.
    // The last callback presses close.
    ApplyFocusKey(*this, keyFocus, key, [this](int id) { Press(static_cast<ButtonId>(id)); },
                  [this] { Press(CloseId); });
}

void OptionsScreen::GotFocus()
{
    Widget::GotFocus();
    keyFocus.Hide();
    MarkDirty();
}

// The settings change even while a screen change fades; the buttons that leave wait, silent.
void OptionsScreen::Press(ButtonId id)
{
    // Only close, credits and keys are blocked while a screen change fades. Difficulty and the
    // three toggles still apply.
    const bool leaves = id == CloseId || id == CreditsId || id == KeysId;
    if (leaves && context.ScreenChanging()) return;
    switch (id) {
    case DifficultyId:
        difficultyButton.Click();
        // The store's difficulty is advanced, not the button's state; Draw reads the new value on
        // its next pass.
        context.Profiles().difficulty = NextDifficulty(context.Profiles().difficulty);
        MarkDirty();
        break;
    // Click comes first, and the Toggle method then reads the state Click has left on the button.
    case SoundId: soundButton.Click(); ToggleSound(); break;
    case MusicId: musicButton.Click(); ToggleMusic(); break;
    case ScreenModeId: screenModeButton.Click(); ToggleScreenMode(); break;
    case CreditsId: Leave(ScreenEvent::Credits, creditsButton); break;
    case KeysId: Leave(ScreenEvent::Keys, keysButton); break;
    case CloseId: Close(); break;
    }
}

void OptionsScreen::Close()
{
    // returnTarget decides between returning to the main menu (Close) and returning to the race
    // (BackToRace).
    Leave(returnTarget == ReturnToMainMenu ? ScreenEvent::Close : ScreenEvent::BackToRace, closeButton);
}

void OptionsScreen::Leave(ScreenEvent event, ImageButton& clicked)
{
    // The button's click happens even when the flow has nowhere to go for this event, in which
    // case the screen stays open.
    clicked.Click();
    // Leads asks the flow whether the options screen has a target for this event. Only then does
    // the screen leave.
    if (context.Leads(Screen::Options, event)) LeaveOn(event, clicked);
}

void OptionsScreen::ToggleSound()
{
    // The state Click has just set is the new setting: true means sound on, so soundOff stores its
    // inverse.
    const bool on = soundButton.GetState();
    if (on) context.SoundOn();
    else context.SoundOff();
    context.Profiles().soundOff = !on;
}

void OptionsScreen::ToggleMusic()
{
    // Same scheme as sound: true means music on, and musicOff gets the inverse.
    const bool on = musicButton.GetState();
    if (on) context.MusicOn();
    else context.MusicOff();
    context.Profiles().musicOff = !on;
}

// The display is made anew; the pointer is put back where it was (over the button, after a
// click), on whatever desktop size full screen scales the picture to.
void OptionsScreen::ToggleScreenMode()
{
    // The pointer position is read before the display is rebuilt. Without a widget manager, the
    // screen's own x and y are used instead.
    const int pointerX = widgetManager ? widgetManager->lastMouseX : x;
    const int pointerY = widgetManager ? widgetManager->lastMouseY : y;
    const bool fullScreen = screenModeButton.GetState();
    context.ChangeScreenMode(!fullScreen);
    // Focus and the pointer are restored once the new display exists. The store is written last,
    // with the toggle's state as the full-screen flag.
    context.SetFocus(*this);
    mouseVisible = true;
    context.WarpPointer(pointerX, pointerY);
    context.Profiles().fullScreen = fullScreen;
}

void OptionsScreen::LeaveOn(ScreenEvent event, ImageButton& clicked)
{
    // Hover is cleared and the picture reloaded, so the button looks normal when the screen is
    // shown again.
    clicked.hover = false;
    clicked.Reload();
    MarkDirty();
    // The flow gets the event with this screen as its source.
    context.Raise(Screen::Options, event, this);
}

}  // namespace Vantro
