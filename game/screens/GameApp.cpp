// The application object: construction, the race flow, focus, sound and music switches.
// Start-up and loading are in GameAppLoading.cpp.
#include "game/screens/GameApp.h"

#include "framework/audio/AudiereMusicInterface.h"
#include "framework/audio/MusicInterface.h"
#include "framework/audio/SoundInstance.h"
#include "framework/audio/SoundManager.h"
#include "framework/fonts/ImageFont.h"
#include "framework/graphics/DDImage.h"
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetManager.h"
#include "framework/platform/Platform.h"
#include "framework/platform/PlatformWindow.h"
#include "game/data/LevelData.h"
#include "game/data/ProfileLocation.h"
#include "game/data/ProfileStore.h"
#include "game/data/SaveFailureMessage.h"
#include "game/match/CardPictureLoader.h"
#include "game/match/GameBoard.h"
#include "game/match/Race.h"
#include "game/match/SoundIds.h"
#include "game/screens/CourseSelectScreen.h"
#include "game/screens/CreditsScreen.h"
#include "game/screens/GameBoardButtons.h"
#include "game/screens/GameRaceDialogs.h"
#include "game/screens/ImageButton.h"
#include "game/screens/KeysScreen.h"
#include "game/screens/LoadingScreen.h"
#include "game/screens/LogoScreen.h"
#include "game/screens/MainMenuScreen.h"
#include "game/screens/OptionsScreen.h"
#include "game/screens/PauseMenu.h"
#include "game/screens/PausedOverlay.h"
#include "game/screens/PlayerSelectScreen.h"
#include "game/screens/ScreenFlow.h"
#include "game/screens/ScreenTransition.h"
#include "game/screens/WidgetWords.h"
#include "game/screens/WinnerScreen.h"

#include <thread>

namespace Vantro {

// Sets what the framework reads at start-up, then builds the race, then the board buttons, then
// the flow.
GameApp::GameApp()
{
    productName = ProductName;
    productVersion = "1.0";
    title = "Vantro";
    windowIconFile = "media/icons/vantro-128.png";
    registryKey = "ZestAppFramework\\Vantro";
    muteOnLostFocus = false;
    autoEnable3D = true;
    width = ScreenWidth;
    height = ScreenHeight;
    // CreateBoardButtons writes race->services.buttons, so the race must already exist.
    CreateRaceObjects();
    CreateBoardButtons();
    flow = std::make_unique<ScreenFlow>(*this);
}

GameApp::~GameApp()
{
    // The loading thread works on the members destroyed below.
    JoinLoadingThread();
    // Every screen is taken out of the widget manager here, before the member pointers destroy the
    // screens after this body, so the manager holds no deleted widgets.
    Zest::Widget* screens[] = {logoScreen.get(),    loadingScreen.get(), mainMenu.get(),      board.get(),
                               pausedOverlay.get(), pauseMenu.get(),     courseSelect.get(),  playerSelect.get(), creditsScreen.get(),
                               optionsScreen.get(), keysScreen.get(),   winnerScreen.get()};
    for (Zest::Widget* screen : screens)
        if (screen && widgetManager) widgetManager->RemoveWidget(screen);
    // Dialogs still open refer to the screens and media below.
    DeleteAdoptedWidgets();
    DeletePendingWidgets();
}

void GameApp::CreateRaceObjects()
{
    // The store and the level data share demoSync.
    profileStore = std::make_unique<ProfileStore>(ProfilePathIn(Zest::UserDataDirectory()), &demoSync);
    levelData = std::make_unique<LevelData>(LevelFile, &demoSync);
    // Card faces load through the application's image loading; the mask is set while loading.
    cardPictures = std::make_unique<CardPictureLoader>(
        [this](const std::string& name) -> std::unique_ptr<Zest::MemoryImage> { return GetImage(name); }, nullptr);
    RaceServices services;
    services.sounds = this;
    services.pictures = cardPictures.get();
    services.sync = &raceSync;
    services.keys = &raceKeys;
    // The services are moved into the race, so later additions (dialogs, buttons) go through
    // race->services.
    race = std::make_unique<Race>(std::move(services), profileStore.get(), levelData.get());
    raceDialogs = std::make_unique<GameRaceDialogs>(*this);
    // The dialogs need the application, so they are created after the race and given to it
    // afterwards.
    race->services.dialogs = raceDialogs.get();
}

void GameApp::CreateBoardButtons()
{
    pauseButton = std::make_unique<ImageButton>(*this, 576, 564, "media/UI/Pause", "media/UI/Pause_over");
    menuButton = std::make_unique<ImageButton>(*this, 687, 564, "media/UI/Menu", "media/UI/Menu_over");
    speakerButton =
        std::make_unique<ImageButton>(*this, 143, 554, "media/UI/speaker.png", "media/UI/speakerover.png");
    // A toggle: the alternate images show the speaker switched off.
    speakerButton->toggle = true;
    speakerButton->SetAlternateImages("media/UI/speakeroff.png", "media/UI/speakeroffover.png");
    boardButtons = std::make_unique<GameBoardButtons>(*this, *pauseButton, *menuButton, *speakerButton);
    race->services.buttons = boardButtons.get();
}

// --- Race flow ------------------------------------------------------------------------------------

void GameApp::NewLap()
{
    race->NewLap();
}

void GameApp::FinishLap()
{
    race->FinishLap();
}

void GameApp::ShowCountdown()
{
    race->ShowCountdown();
}

// Every way back into a running race (the countdown's end, the pause menu closed, back from the
// options) passes here: the board takes the keys again.
void GameApp::ResumeRace()
{
    race->ResumeRace();
    if (board) SetFocus(*board);
}

void GameApp::TickUpdateCounter()
{
    race->TickUpdateCounter();
}

PlayerProfile* GameApp::CurrentProfile() const
{
    return race->currentProfile;
}

void GameApp::SetCurrentProfile(PlayerProfile* profile)
{
    race->SetCurrentProfile(profile);
}

bool GameApp::HasPlayers() const
{
    return profileStore->PlayerCount() > 0;
}

int& GameApp::UpdateCounter()
{
    return race->updateCounter;
}

void GameApp::CountScreenUpdate()
{
    // TickUpdateCounter runs first; the increment then goes through the reference into the race's
    // own counter.
    TickUpdateCounter();
    ++UpdateCounter();
}

// --- Focus ----------------------------------------------------------------------------------------

void GameApp::GotFocus()
{
    if (musicInterface) musicInterface->ResumeMusic(pausedMusicTrack);
}

// The race stays paused until a screen resumes it; regaining the focus brings back only the music.
void GameApp::LostFocus()
{
    // If both tracks are playing, the current one is recorded last, so GotFocus resumes only that
    // one.
    if (musicInterface && musicInterface->IsPlaying(previousMusicTrack)) {
        musicInterface->PauseMusic(previousMusicTrack);
        pausedMusicTrack = previousMusicTrack;
    }
    if (musicInterface && musicInterface->IsPlaying(currentMusicTrack)) {
        musicInterface->PauseMusic(currentMusicTrack);
        pausedMusicTrack = currentMusicTrack;
    }
    race->state.paused = true;
}

// --- Sound and music ------------------------------------------------------------------------------

void GameApp::MusicOff()
{
    SetMusicVolume(0.0);
}

void GameApp::MusicOn()
{
    SetMusicVolume(musicVolumePercent * PercentToVolume);
}

void GameApp::SoundOff()
{
    SetSfxVolume(0.0);
}

void GameApp::SoundOn()
{
    SetSfxVolume(soundVolumePercent * PercentToVolume);
}

void GameApp::SelectMusicTrack(int track)
{
    // Only records the choice; CrossFadeMusic or FadeInCurrentMusic then makes it audible.
    previousMusicTrack = currentMusicTrack;
    currentMusicTrack = track;
}

void GameApp::CrossFadeMusic()
{
    if (!musicInterface) return;
    // The old track fades out while the new one fades in, so the switch has no gap of silence.
    musicInterface->FadeOut(previousMusicTrack, true, MusicFadeOutSpeed);
    musicInterface->FadeIn(currentMusicTrack, -1, MusicFadeInSpeed, false);
}

void GameApp::FadeInCurrentMusic()
{
    if (musicInterface) musicInterface->FadeIn(currentMusicTrack, -1, MusicFadeInSpeed, false);
}

void GameApp::ReturnToMenuMusic()
{
    SelectMusicTrack(MusicMenu);
    CrossFadeMusic();
}

// Effects play once and release themselves when they end.
void GameApp::PlaySound(int id)
{
    // Ids of 0 and below mean no sound; Fireworks::Update returns 0 on updates without a burst, so
    // its result can be passed in unchecked.
    if (!soundManager || id <= 0) return;
    if (Zest::SoundInstance* instance = soundManager->GetSoundInstance(static_cast<unsigned>(id)))
        instance->Play(false, true);
}

std::unique_ptr<Zest::MusicInterface> GameApp::CreateMusicInterface(void* /*window*/)
{
    // The window argument is not used; the music shares the application's audio device.
    return std::make_unique<Zest::AudiereMusicInterface>(SharedAudioDevice());
}

// --- Shutdown and message boxes -------------------------------------------------------------------

void GameApp::Shutdown()
{
    // The save and its warning happen only on the first call, while the shutdown flag is still
    // false.
    if (!shutdown) {
        // A close during loading: the loading thread may still be writing the store (volume
        // repair, current player); the file gets what it ends with.
        JoinLoadingThread();
        // Called on the main thread, so MsgBox shows the warning at once rather than queueing it.
        if (!profileStore->Save())
            MsgBox(SaveFailureMessage(profileStore->FileName(), profileStore->LastSaveError(), SaveMoment::Quit), SaveFailureTitle,
                   Zest::MbOk | Zest::MbIconWarning);
    }
    ZestAppBase::Shutdown();
}

bool GameApp::OffMainThread() const
{
    // Before Init there is no main thread to defer to.
    return primaryThreadId != std::thread::id() && std::this_thread::get_id() != primaryThreadId;
}

int GameApp::MsgBox(const std::string& text, const std::string& boxTitle, int flags)
{
    if (!OffMainThread()) return ZestAppBase::MsgBox(text, boxTitle, flags);
    // Off the main thread the box is queued and IdOk is returned at once, so the caller goes on as
    // if the player had answered OK.
    deferredBoxes.Push({text, boxTitle, flags, false});
    return Zest::IdOk;
}

void GameApp::Popup(const std::string& text)
{
    if (!OffMainThread()) {
        ZestAppBase::Popup(text);
        return;
    }
    // The stored title is not used when shown: ShowDeferredMessageBoxes passes only the text to
    // Popup.
    deferredBoxes.Push({text, "FATAL ERROR", Zest::MbOk, true});
}

void GameApp::ShowDeferredMessageBoxes()
{
    // TakeAll empties the queue under its lock; a box pushed while these are shown waits for the
    // next update.
    for (const DeferredMessageBoxes::Box& box : deferredBoxes.TakeAll()) {
        if (box.fatal) ZestAppBase::Popup(box.text);
        else ZestAppBase::MsgBox(box.text, box.title, box.flags);
    }
}

void GameApp::UpdateApp()
{
    // Queued boxes are shown at the start of each application update, before the framework's own
    // update runs.
    ShowDeferredMessageBoxes();
    ZestAppBase::UpdateApp();
}

Zest::Widget* GameApp::OptionsScreenForRace()
{
    // Marks the options screen so that closing it returns to the race and not to the menu.
    if (optionsScreen) optionsScreen->returnTarget = OptionsScreen::ReturnToRace;
    return optionsScreen.get();
}

Zest::Widget* GameApp::ScreenForWinner()
{
    return winnerScreen.get();
}

// --- The screens' context ------------------------------------------------------------------------

std::unique_ptr<Zest::DDImage> GameApp::GetImage(const std::string& name)
{
    return ZestAppBase::GetImage(name);
}

Zest::ImageFont* GameApp::Font(GameFont font) const
{
    switch (font) {
    case GameFont::Small: return smallFont.get();
    case GameFont::Large: return largeFont.get();
    case GameFont::Medium: return mediumFont.get();
    case GameFont::Smallest: return smallestFont.get();
    }
    // Reached only for a GameFont value outside the four listed.
    return nullptr;
}

Zest::DDImage* GameApp::PausedPicture() const
{
    return pausedPicture.get();
}

Zest::DDImage* GameApp::CarsPicture() const
{
    return carsPicture.get();
}

void GameApp::ChangeRaceBackground(const std::string& file)
{
    // Releases the old background before loading the new one, so both are never held at once.
    raceBackground.reset();
    raceBackground = GetImage(file);
}

bool GameApp::LoadingFinished() const
{
    // Stays false until the loading screen exists and reports that it has finished.
    return loadingScreen && loadingScreen->loadingFinished;
}

bool GameApp::MusicPlaying(int track)
{
    return musicInterface && musicInterface->IsPlaying(track);
}

void GameApp::RefreshRaceRollovers()
{
    if (board) RefreshRollovers(*board);
}

void GameApp::ShowPausedOverlay(bool shown)
{
    if (!pausedOverlay) return;
    // Hiding needs no reordering; showing also brings the overlay above the board and redraws it.
    if (!shown) {
        pausedOverlay->SetVisible(false);
        return;
    }
    pausedOverlay->SetVisible(true);
    BringToFront(*pausedOverlay);
    pausedOverlay->MarkDirty();
}

void GameApp::BringPausedOverlayToFront()
{
    if (pausedOverlay) BringToFront(*pausedOverlay);
}

void GameApp::SoundSwitchesChanged()
{
    if (optionsScreen) optionsScreen->SyncButtons();
}

void GameApp::SaveKeys()
{
    RegistryWriteString(RaceKeysSetting, raceKeys.ToText());
}

void GameApp::ReadFromRegistry()
{
    ZestAppBase::ReadFromRegistry();
    std::string text;
    // A missing setting leaves the current keys unchanged.
    if (RegistryReadString(RaceKeysSetting, text)) raceKeys = RaceKeys::FromText(text);
}

void GameApp::WriteToRegistry()
{
    ZestAppBase::WriteToRegistry();
    // The race keys are written along with the framework's own settings.
    SaveKeys();
}

bool GameApp::Raise(Screen from, ScreenEvent event, Zest::Widget* raiser)
{
    // The flow decides the next screen; the result is passed back unchanged.
    return flow->Raise(from, event, raiser);
}

bool GameApp::Leads(Screen from, ScreenEvent event) const
{
    return flow->Leads(from, event);
}

bool GameApp::ScreenChanging() const
{
    // A screen counts as changing while a ScreenTransition runs on the application.
    return ScreenTransition::IsRunning(*this);
}

void GameApp::ChangeScreenMode(bool windowed)
{
    SwitchScreenMode(windowed, true);
}

void GameApp::WarpPointer(int x, int y)
{
    if (mainWindow) mainWindow->WarpPointer(x, y);
}

// --- Widget words ---------------------------------------------------------------------------------

void GameApp::ShowWidget(Zest::Widget& widget)
{
    Vantro::ShowWidget(widget);
}

void GameApp::HideWidget(Zest::Widget& widget)
{
    Vantro::HideWidget(widget);
}

void GameApp::RefreshRollovers(Zest::Widget& widget)
{
    // Replays the last pointer position so that rollover states match where the pointer is without
    // waiting for it to move.
    if (widgetManager) widget.MouseMove(widgetManager->lastMouseX, widgetManager->lastMouseY);
}

void GameApp::BringToFront(Zest::Widget& widget)
{
    // Does nothing before a widget manager exists, as does SetFocus below.
    if (widgetManager) widgetManager->BringToFront(&widget);
}

void GameApp::SetFocus(Zest::Widget& widget)
{
    if (widgetManager) widgetManager->SetFocus(&widget);
}

}  // namespace Vantro
