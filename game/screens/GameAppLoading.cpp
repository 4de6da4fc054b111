// Start-up of the application: Init on the main thread, the loading procedure on the loading
// thread, and the screens created once loading has been acknowledged.
#include "game/screens/GameApp.h"

#include "framework/audio/AudiereSoundManager.h"
#include "framework/audio/MusicInterface.h"
#include "framework/audio/SoundManager.h"
#include "framework/fonts/ImageFont.h"
#include "framework/graphics/DDImage.h"
#include "framework/platform/Platform.h"
#include "framework/widgets/WidgetManager.h"
#include "game/data/DataFile.h"
#include "game/data/PlayerProfile.h"
#include "game/data/LevelData.h"
#include "game/data/MediaLocation.h"
#include "game/data/ProfileLocation.h"
#include "game/data/ProfileStore.h"
#include "game/match/BoardMedia.h"
#include "game/match/CardPictureLoader.h"
#include "game/match/GameBoard.h"
#include "game/match/Race.h"
#include "game/match/SoundIds.h"
#include "game/screens/CourseSelectScreen.h"
#include "game/screens/CreditsScreen.h"
#include "game/screens/ImageButton.h"
#include "game/screens/KeysScreen.h"
#include "game/screens/LoadingScreen.h"
#include "game/screens/LogoScreen.h"
#include "game/screens/MainMenuScreen.h"
#include "game/screens/OptionsScreen.h"
#include "game/screens/PauseMenu.h"
#include "game/screens/PausedOverlay.h"
#include "game/screens/PlayerSelectScreen.h"
#include "game/screens/WinnerScreen.h"

#include <ctime>
#include <string>
#include <vector>

namespace Vantro {

namespace {

constexpr const char* FontFiles[] = {"media/fonts/BabyKruffy14.txt", "media/fonts/BabyKruffy20.txt",
                                     "media/fonts/BabyKruffy17.txt", "media/fonts/BabyKruffy12.txt"};
constexpr const char* CardBack = "media/cards/Back";
constexpr int MusicTrackCount = 6;      // the menus, then five courses
constexpr int LoadedEffectCount = 9;    // ids 1-9; the intro (10) is loaded by Init

std::string MusicFile(int id)
{
    return "media/music/dat" + std::to_string(id) + ".smf";
}

const char* EffectFile(int id)
{
    static constexpr const char* files[] = {
        "",
        "media/SFX/123sound.wav",
        "media/SFX/go.wav",
        "media/SFX/swish.wav",
        "media/SFX/rollover.wav",
        "media/SFX/rev.wav",
        "media/SFX/lapwon.wav",
        "media/SFX/phoo.wav",
        "media/SFX/FIREWRK3.WAV",
        "media/SFX/FIREWRK5.WAV",
        "media/SFX/Intro.wav",
    };
    return files[id];
}

}  // namespace

// --- Init (main thread) ---------------------------------------------------------------------------

void GameApp::Init()
{
    // The sound manager is installed before the framework's start-up runs, so it is already in
    // place when that start-up and PrepareStartup load the intro sound.
    soundManager = std::make_unique<Zest::AudiereSoundManager>(SharedAudioDevice());
    ZestAppBase::Init();
    // If the framework's start-up has already asked to shut down, none of the game's own start-up
    // runs: no profiles are read and no screens are made.
    if (shutdown) return;
    PrepareStartup();
}

bool GameApp::ChangeDirHook(const std::string& programDirectory)
{
    const std::vector<std::string> candidates = MediaRootCandidates(programDirectory);
    const std::string root = FindMediaRoot(candidates);
    // Either an empty result from FindMediaRoot or a failed change of directory leads to the same
    // message, which lists every folder that was tried.
    if (root.empty() || !Zest::ChangeWorkingDirectory(root)) {
        Popup(MissingMediaMessage(candidates));
        ExitWithCode(1);
    }
    // A failure here is only written to the debug output; start-up goes on, and the profile store
    // still uses its own file name.
    if (!PrepareProfileFile(profileStore->FileName(), LegacyProfileFile))
        DebugOutput("Could not prepare the profile folder for " + profileStore->FileName() + "\r\n");
    return true;
}

void GameApp::PrepareStartup()
{
    profileStore->Load();
    if (soundManager) soundManager->LoadSound(SoundIntro, EffectFile(SoundIntro));
    // The player's choice, unless the window would not fit on this desktop.
    SwitchScreenMode(!profileStore->fullScreen && WindowFitsDesktop(), true);
    // Timing is reset after the screen mode switch, so the time that switch takes is not counted
    // as elapsed game time.
    ResetTiming(true);

    // Only these two screens exist before loading. Both are sized to the full 800 x 600 screen;
    // the logo is shown and the loading screen is added hidden.
    logoScreen = std::make_unique<LogoScreen>(*this);
    loadingScreen = std::make_unique<LoadingScreen>(*this);
    logoScreen->Resize(0, 0, ScreenWidth, ScreenHeight);
    loadingScreen->Resize(0, 0, ScreenWidth, ScreenHeight);
    ShowWidget(*logoScreen);
    HideWidget(*loadingScreen);
    widgetManager->AddWidget(loadingScreen.get());
    widgetManager->AddWidget(logoScreen.get());
    BringToFront(*logoScreen);
    SetFocus(*logoScreen);
    // The logo's rollover state is refreshed here rather than on the loading thread, which
    // never touches a widget.
    RefreshRollovers(*logoScreen);

    // The outside values the loading thread works with pass through the demo route here, on
    // the main thread, before the loop starts.
    levelFileBytes = ReadDataFile(LevelFile, &demoSync);
    // The current time goes through SyncLong before it primes the race's sync. The first shuffle's
    // seed is then whatever the demo route hands back, not always the clock's value.
    raceSync.Prime(demoSync.SyncLong(static_cast<std::int64_t>(std::time(nullptr))));

    // Set last, once every value the loading thread needs is in place. It must match the number of
    // CountTask calls that LoadingThreadProc makes.
    loadingTotal = LoadingTaskCount;
}

// --- The loading procedure (loading thread) -------------------------------------------------------
//
// Every step below adds one to loadingDone, 49 in all:
//   1 transition image, 4 fonts, 5 race background and panels, 4 card mask, rollover, paused
//   picture and first card back, 2 more card backs, 7 palettes, 2 side-pile backs, 1 cars picture,
//   6 music tracks, 9 effects, 1 volume repair, 1 settings and current player, 3 board buttons,
//   1 shuffle, 1 deal, 1 cars placed.
// A missing file leaves its field empty; the step still counts.

void GameApp::CountTask()
{
    ++loadingDone;
}

std::unique_ptr<Zest::DDImage> GameApp::LoadCounted(const std::string& name)
{
    std::unique_ptr<Zest::DDImage> image = GetImage(name);
    CountTask();
    return image;
}

// Descriptor errors reach Popup, which queues them for the main thread.
std::unique_ptr<Zest::ImageFont> GameApp::LoadFont(const std::string& path)
{
    // Both lambdas capture this. The font's own images come through GetImage, and descriptor
    // errors go to Popup. On the loading thread, Popup queues the message instead of showing it.
    auto font = std::make_unique<Zest::ImageFont>(
        path, [this](const std::string& name) -> std::unique_ptr<Zest::MemoryImage> { return GetImage(name); },
        [this](const std::string& text) { Popup(text); });
    CountTask();
    return font;
}

void GameApp::PalettiseCounted(Zest::DDImage* image)
{
    // A null image, from a missing file, is skipped but still counted, so loadingDone always
    // reaches 49.
    if (image) image->ConvertToPalette();
    CountTask();
}

void GameApp::LoadingThreadProc()
{
    // The order matters. ApplyStoredSettings runs after LoadAudio because SoundOff and MusicOff
    // act on sounds and music that are already loaded. PrepareFirstLap comes last and deals the
    // first lap.
    LoadFontsAndPictures();
    LoadCarsPicture();
    LoadAudio();
    ApplyStoredSettings();
    // Each board button reloads its pictures here and counts one task; no button is added to the
    // widget manager on this thread.
    pauseButton->Reload();
    CountTask();
    menuButton->Reload();
    CountTask();
    speakerButton->Reload();
    CountTask();
    PrepareFirstLap();
}

void GameApp::LoadFontsAndPictures()
{
    transitionImage = LoadCounted("media/transitions/transimg");
    smallFont = LoadFont(FontFiles[0]);
    largeFont = LoadFont(FontFiles[1]);
    mediumFont = LoadFont(FontFiles[2]);
    smallestFont = LoadFont(FontFiles[3]);

    raceBackground = LoadCounted("media/backgrounds/PalmIsland.jpg");
    lapPanel = LoadCounted("media/UI/Interface_LapSound");
    scorePanel = LoadCounted("media/UI/Interface_Score");
    timePanel = LoadCounted("media/UI/Interface_Time");
    pauseMenuPanel = LoadCounted("media/UI/Interface_PauseandMenu");

    // The mask is counted once, whether or not it loaded. Only an image that did load is handed to
    // the card picture loader, as a shared pointer.
    std::shared_ptr<Zest::MemoryImage> mask = LoadCounted("media/cards/_Card");
    if (mask) cardPictures->SetMask(std::move(mask));
    cardRollover = LoadCounted("media/cards/Rollover");
    pausedPicture = LoadCounted("media/game/Paused");
    cardBacks[0] = LoadCounted(CardBack);
    // The second and third card backs load through GetImage, which does not count. Each is counted
    // once, by its PalettiseCounted call: two tasks in all.
    for (int i = 1; i < 3; ++i) {
        cardBacks[i] = GetImage(CardBack);
        PalettiseCounted(cardBacks[i].get());
    }

    // The first card back and six panels and pictures are palettised here, one count each: seven
    // tasks, even where an image is null.
    for (Zest::DDImage* image : {cardBacks[0].get(), scorePanel.get(), lapPanel.get(), timePanel.get(),
                                 pauseMenuPanel.get(), cardRollover.get(), pausedPicture.get()})
        PalettiseCounted(image);

    // Each side pile loads and palettises its card back on its first SetActive.
    race->leftSide.SetActive(false);
    // SetActive(false) on each side pile counts as one task each. The pile's card back is loaded
    // only on its first SetActive, not here.
    CountTask();
    race->rightSide.SetActive(false);
    CountTask();
}

// The loading screen draws the cars picture while this thread runs: it is finished in a local
// and published only once it is whole.
void GameApp::LoadCarsPicture()
{
    std::unique_ptr<Zest::DDImage> cars = GetImage("media/game/Cars");
    if (cars) cars->ConvertToPalette();
    // The raw pointer is taken before the move. Ownership passes to carsPicture, but the address
    // stays the same.
    Zest::Image* published = cars.get();
    carsPicture = std::move(cars);
    // The release store pairs with the acquire load in LoadingCarsPicture. A reader that sees the
    // pointer also sees the finished palette conversion. A missing file publishes null.
    publishedCars.store(published, std::memory_order_release);
    CountTask();
}

void GameApp::LoadAudio()
{
    // There is one count per music id up to 6, and one per effect id up to 9, even without a music
    // interface or a sound manager.
    for (int id = MusicMenu; id <= MusicTrackCount; ++id) {
        if (musicInterface) musicInterface->LoadMusic(id, MusicFile(id));
        CountTask();
    }
    for (int id = SoundCountdown; id <= LoadedEffectCount; ++id) {
        if (soundManager) soundManager->LoadSound(static_cast<unsigned>(id), EffectFile(id));
        CountTask();
    }
}

void GameApp::ApplyStoredSettings()
{
    // A stored volume of 0 or less becomes 85. The repaired value is written back into the profile
    // store, so it is also what Shutdown saves.
    if (profileStore->soundVolume <= 0) profileStore->soundVolume = DefaultVolumePercent;
    if (profileStore->musicVolume <= 0) profileStore->musicVolume = DefaultVolumePercent;
    CountTask();

    soundVolumePercent = profileStore->soundVolume;
    musicVolumePercent = profileStore->musicVolume;
    // The percent is turned into a volume from 0.0 to 1.0. For example, 85 becomes 0.85 and 40
    // becomes 0.4.
    SetSfxVolume(soundVolumePercent * PercentToVolume);
    SetMusicVolume(musicVolumePercent * PercentToVolume);
    if (profileStore->soundOff) SoundOff();
    if (profileStore->musicOff) MusicOff();
    // A level file missing at PrepareStartup leaves levelFileBytes empty, and the level data is
    // then left unloaded.
    if (levelFileBytes) levelData->LoadFromBytes(*levelFileBytes);
    const int current = profileStore->current;
    // Only an index inside the store selects a player. A negative index, or one at or past
    // PlayerCount, leaves no current profile and keeps currentPlayerName as it was.
    if (current >= 0 && current < profileStore->PlayerCount()) {
        PlayerProfile& profile = profileStore->GetPlayer(current);
        SetCurrentProfile(&profile);
        currentPlayerName = profile.name;
    }
    CountTask();
}

void GameApp::PrepareFirstLap()
{
    race->state.Shuffle();
    CountTask();
    race->state.Deal();
    CountTask();
    RaceState& state = race->state;
    // Both cars are updated after the deal, with pointers into the race state's hands and stocks
    // as they were dealt.
    race->playerCar.Update(&state, state.playerHand.data(), &state.playerStock);
    race->computerCar.Update(&state, state.computerHand.data(), &state.computerStock);
    CountTask();
}

// --- Loading acknowledged (main thread) -----------------------------------------------------------

void GameApp::LoadingThreadCompleted()
{
    CreateScreens();
    // The first race starts paused, and it waits for a countdown, outside the in-race menu.
    race->state.paused = true;
    race->state.countdownPending = true;
    race->state.inRaceMenu = false;
    AddScreens();
    // The loading screen goes to the front, then the paused overlay, so the overlay ends up on
    // top.
    BringToFront(*loadingScreen);
    BringToFront(*pausedOverlay);
    // Called last, once every screen exists and has been added, so that the loading screen can
    // move on.
    loadingScreen->LoadingFinished();
    playerSelectClosed = true;
}

void GameApp::CreateScreens()
{
    mainMenu = std::make_unique<MainMenuScreen>(*this);
    board = std::make_unique<GameBoard>(*race);
    pausedOverlay = std::make_unique<PausedOverlay>(*this);
    pauseMenu = std::make_unique<PauseMenu>(*this);
    courseSelect = std::make_unique<CourseSelectScreen>(*this);
    playerSelect = std::make_unique<PlayerSelectScreen>(*this);
    creditsScreen = std::make_unique<CreditsScreen>(*this);
    optionsScreen = std::make_unique<OptionsScreen>(*this);
    keysScreen = std::make_unique<KeysScreen>(*this);
    // Only the winner screen also gets the demo route.
    winnerScreen = std::make_unique<WinnerScreen>(*this, demoSync);
    // This runs after the board is constructed and all media fields are filled. SyncButtons runs
    // after it, once the options screen exists.
    GiveBoardItsMedia();
    optionsScreen->SyncButtons();
    for (Zest::Widget* screen : std::initializer_list<Zest::Widget*>{
             mainMenu.get(), board.get(), pausedOverlay.get(), pauseMenu.get(), courseSelect.get(),
             playerSelect.get(), creditsScreen.get(), optionsScreen.get(), keysScreen.get(), winnerScreen.get()}) {
        // All ten screens are sized to the full screen and hidden, and they accept no mouse until
        // the flow shows one.
        screen->Resize(0, 0, ScreenWidth, ScreenHeight);
        HideWidget(*screen);
    }
}

void GameApp::GiveBoardItsMedia()
{
    BoardMedia media;
    // The board gets the address of the owning pointer, not the image itself, so a background
    // replaced when a course is chosen is seen without calling SetMedia again. The other pictures
    // and fonts are plain pointers and may be null.
    media.background = &raceBackground;
    media.cars = carsPicture.get();
    media.cardBack = cardBacks[0].get();
    media.cardRollover = cardRollover.get();
    media.lapPanel = lapPanel.get();
    media.scorePanel = scorePanel.get();
    media.pauseMenuPanel = pauseMenuPanel.get();
    media.timePanel = timePanel.get();
    media.smallFont = smallFont.get();
    media.largeFont = largeFont.get();
    board->SetMedia(media);
}

void GameApp::AddScreens()
{
    widgetManager->AddWidget(mainMenu.get());
    widgetManager->AddWidget(pausedOverlay.get());
    widgetManager->AddWidget(board.get());
    widgetManager->AddWidget(pauseMenu.get());
    widgetManager->AddWidget(courseSelect.get());
    widgetManager->AddWidget(playerSelect.get());
    widgetManager->AddWidget(creditsScreen.get());
    widgetManager->AddWidget(optionsScreen.get());
    widgetManager->AddWidget(keysScreen.get());
    widgetManager->AddWidget(winnerScreen.get());
}

}  // namespace Vantro
