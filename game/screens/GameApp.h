#pragma once

#include "framework/app/ZestAppBase.h"
#include "game/data/DemoSync.h"
#include "game/data/RaceKeys.h"
#include "game/match/RaceSounds.h"
#include "game/screens/DeferredMessageBoxes.h"
#include "game/screens/PrimedSync.h"
#include "game/screens/ScreenContext.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Zest {
class DDImage;
class Image;
class ImageFont;
class Widget;
}  // namespace Zest

namespace Vantro {

class CardPictureLoader;
class CourseSelectScreen;
class CreditsScreen;
class GameBoard;
class GameBoardButtons;
class GameRaceDialogs;
class ImageButton;
class LoadingScreen;
class LogoScreen;
class MainMenuScreen;
class KeysScreen;
class OptionsScreen;
class PauseMenu;
class PausedOverlay;
class PlayerSelectScreen;
class LevelData;
class PlayerProfile;
class ProfileStore;
class Race;
class ScreenFlow;
class WinnerScreen;

// The game's application object: the product settings of Vantro on top of the framework's
// application. It owns every screen and shared game object for the whole run.
//
//   construct   race objects, board buttons, profile store and level data (nothing read)
//   Init        sound manager, framework start-up, profiles read, intro sound, screen mode,
//               logo and loading screens; the level file and first seed taken on this thread
//   loading     LoadingThreadProc on the loading thread: media, volumes, first deal (49 tasks)
//   loaded      LoadingThreadCompleted on the main thread: every screen created, hidden, added
//   Shutdown    profiles written, then the framework's shutdown
//
// Threads: the loading thread touches no widget. It fills the media fields, the volumes, the
// current player and the first deal; the main thread reads them only once loading has been
// acknowledged, except the cars picture, which the loading screen reads through
// LoadingCarsPicture once it is published whole. Message boxes asked for on the loading thread
// are queued and shown by the main thread's next update.
//
// It is the screens' context (ScreenContext.h): screens see only that, and its flow
// (ScreenFlow.h) moves between them.
class GameApp : public Zest::ZestAppBase, public ScreenContext, private RaceSounds {
public:
    // The name the player sees, and (lowered) the game's folders and window class.
    static constexpr const char* ProductName = "Vantro";
    static constexpr int ScreenWidth = 800;
    static constexpr int ScreenHeight = 600;
    // Counted steps of LoadingThreadProc; the loading screen's car runs over them.
    static constexpr int LoadingTaskCount = 49;
    // A volume of 0 or less in the profile file is read as this (percent).
    static constexpr int DefaultVolumePercent = 85;
    // Music fades, volume per update: in over 500 updates, out over 250.
    static constexpr double MusicFadeInSpeed = 0.002;
    static constexpr double MusicFadeOutSpeed = 0.004;
    // Volume 0.0-1.0 per percent.
    static constexpr double PercentToVolume = 0.01;
    // The level file, relative to the folder that holds the media; the profiles an older
    // version kept there, copied once to the user's data folder.
    static constexpr const char* LevelFile = "media/levels.xml";
    static constexpr const char* LegacyProfileFile = "media/profiles.xml";
    // The settings-store value that holds the race's keys (RaceKeys::ToText).
    static constexpr const char* RaceKeysSetting = "RaceKeys";

    GameApp();
    ~GameApp() override;

    // Installs the game's sound effects manager, runs the framework's start-up, then
    // PrepareStartup.
    void Init() override;
    // Works from the folder that holds the media (beside the program, or the installed share
    // folder); without one, tells the user where it looked and exits with code 1. Then brings
    // over the profiles an older version left beside the media.
    bool ChangeDirHook(const std::string& programDirectory) override;
    // The game's own start-up after the framework's: profiles read, intro sound loaded, screen
    // mode from the profiles, timing reset, logo and loading screens up, 49 loading tasks, and the
    // outside values the loading thread needs (level file bytes, first shuffle seed) taken
    // through the demo route here on the main thread. Needs the widget manager.
    void PrepareStartup();
    // The game's music always plays through our mixer, never through the framework's
    // alternative libraries.
    std::unique_ptr<Zest::MusicInterface> CreateMusicInterface(void* window) override;
    // Loading thread: every counted loading step. Touches no widget.
    void LoadingThreadProc() override;
    // Main thread: creates, sizes, hides and adds the screens, then lets the loading screen go.
    void LoadingThreadCompleted() override;
    // Writes the profile file (once the loading thread has ended; a failure is told in a message
    // box), then the framework's shutdown (only the first call acts).
    void Shutdown() override;
    // Focus changes pause and resume the music; losing the focus also pauses the race.
    void GotFocus() override;
    void LostFocus() override;
    // Shows the message boxes queued by the loading thread, then the framework's update.
    void UpdateApp() override;
    // Off the main thread (the loading thread) these are queued for the main thread, and MsgBox
    // answers IdOk at once.
    int MsgBox(const std::string& text, const std::string& title = "Message", int flags = Zest::MbOk) override;
    void Popup(const std::string& text) override;

    // --- The race flow (the work is done by the race in game/match) ----------------------------

    // Starts a lap: flags for the countdown, a fresh shuffle and deal, score, clock and cars reset.
    void NewLap() override;
    // Counts the finished lap and starts the next one, or ends the course.
    void FinishLap() override;
    // Puts up the countdown when the lap still waits for one.
    void ShowCountdown() override;
    // Lets the race run.
    void ResumeRace() override;
    // Wraps updateCounter at 6000.
    virtual void TickUpdateCounter();

    // --- Sound and music switches (volumes from musicVolumePercent, soundVolumePercent) ---------
    void MusicOff() override;
    void MusicOn() override;
    void SoundOff() override;
    void SoundOn() override;
    // Remembers the playing track as previous and makes `track` current (MusicMenu, or
    // MusicFirstCourse + course).
    void SelectMusicTrack(int track) override;
    // Fades the previous track out (stopping it) and the current one in.
    void CrossFadeMusic() override;
    // Fades the current track in from where its volume stands.
    void FadeInCurrentMusic();
    // Back to the menu music: SelectMusicTrack(MusicMenu), CrossFadeMusic.
    void ReturnToMenuMusic();

    // --- Screens the race dialogs lead to (none before loading has finished) -------------------
    // The options screen, told that its close button leads back to the race.
    virtual Zest::Widget* OptionsScreenForRace();
    // The winner screen (after gold on the fifth course).
    virtual Zest::Widget* ScreenForWinner();

    // The selected player's record inside the profile store, or none.
    PlayerProfile* CurrentProfile() const override;
    void SetCurrentProfile(PlayerProfile* profile) override;
    // The profile store holds at least one player.
    bool HasPlayers() const override;

    // Shared counter of screen updates, wrapped at 6000 (lives in the race).
    int& UpdateCounter();
    // The shared screen update: TickUpdateCounter, then count one update.
    void CountScreenUpdate() override;

    // The cars picture once the loading thread has loaded and palettised it whole; none before
    // (or when it is missing). Safe on any thread.
    Zest::Image* LoadingCarsPicture() const override { return publishedCars.load(std::memory_order_acquire); }

    // --- The screens' context (ScreenContext.h) -------------------------------------------------
    Zest::ZestAppBase& Framework() override { return *this; }
    std::unique_ptr<Zest::DDImage> GetImage(const std::string& name) override;
    Zest::ImageFont* Font(GameFont font) const override;
    Zest::DDImage* PausedPicture() const override;
    Zest::DDImage* CarsPicture() const override;
    void ChangeRaceBackground(const std::string& file) override;
    CardPictureLoader* CardPictures() override { return cardPictures.get(); }
    bool LoadingFinished() const override;
    int CurrentMusicTrack() const override { return currentMusicTrack; }
    bool MusicPlaying(int track) override;
    ProfileStore& Profiles() override { return *profileStore; }
    const std::string& CurrentPlayerName() const override { return currentPlayerName; }
    void SetCurrentPlayerName(const std::string& name) override { currentPlayerName = name; }
    bool PlayerSelectClosed() const override { return playerSelectClosed; }
    Race& CurrentRace() override { return *race; }
    void RefreshRaceRollovers() override;
    void ShowPausedOverlay(bool shown) override;
    void BringPausedOverlayToFront() override;
    void SoundSwitchesChanged() override;
    RaceKeys& Keys() override { return raceKeys; }
    void SaveKeys() override;
    // The framework's settings, then the race's keys ("RaceKeys"; damaged entries fall back to
    // their defaults).
    void ReadFromRegistry() override;
    void WriteToRegistry() override;
    using ScreenContext::Raise;
    bool Raise(Screen from, ScreenEvent event, Zest::Widget* raiser) override;
    bool Leads(Screen from, ScreenEvent event) const override;
    bool ScreenChanging() const override;
    void ChangeScreenMode(bool windowed) override;
    void WarpPointer(int x, int y) override;
    void Quit() override { Shutdown(); }

    // --- Widget words of the screens (show, hide, refresh rollovers) ----------------------------
    // Visible and accepting the mouse.
    static void ShowWidget(Zest::Widget& widget);
    // Not visible and no mouse.
    static void HideWidget(Zest::Widget& widget);
    // Calls the widget's MouseMove with the widget manager's last mouse position.
    void RefreshRollovers(Zest::Widget& widget) override;
    // Widget-manager operations that do nothing without a widget manager.
    void BringToFront(Zest::Widget& widget) override;
    void SetFocus(Zest::Widget& widget) override;

    // The race objects (race state, centre and side piles, cars, the computer's thinkTime and
    // moveSpeed with their stall copies) and the two data files, all for the whole run.
    std::unique_ptr<ProfileStore> profileStore;
    std::unique_ptr<LevelData> levelData;
    std::unique_ptr<CardPictureLoader> cardPictures;
    std::unique_ptr<Race> race;
    // The race's seams to the screens: its dialogs, and the board's buttons and overlays.
    std::unique_ptr<GameRaceDialogs> raceDialogs;
    std::unique_ptr<GameBoardButtons> boardButtons;
    // Every move from screen to screen.
    std::unique_ptr<ScreenFlow> flow;

    // --- Shared media, loaded once on the loading thread; any may be null (a missing file) -----
    // Screens keep plain pointers to these; they live as long as the application.
    std::unique_ptr<Zest::ImageFont> smallFont;     // BabyKruffy14
    std::unique_ptr<Zest::ImageFont> largeFont;     // BabyKruffy20
    std::unique_ptr<Zest::ImageFont> mediumFont;    // BabyKruffy17
    std::unique_ptr<Zest::ImageFont> smallestFont;  // BabyKruffy12
    std::unique_ptr<Zest::DDImage> transitionImage;
    std::unique_ptr<Zest::DDImage> raceBackground;  // replaced when a course is chosen
    std::unique_ptr<Zest::DDImage> lapPanel;
    std::unique_ptr<Zest::DDImage> scorePanel;
    std::unique_ptr<Zest::DDImage> timePanel;
    std::unique_ptr<Zest::DDImage> pauseMenuPanel;
    std::unique_ptr<Zest::DDImage> cardRollover;
    std::unique_ptr<Zest::DDImage> pausedPicture;
    std::unique_ptr<Zest::DDImage> carsPicture;      // 48 x 48 cells
    std::unique_ptr<Zest::DDImage> cardBacks[3];

    // --- Screens, created hidden once loading has finished (the logo and loading screens in Init)
    std::unique_ptr<LogoScreen> logoScreen;
    std::unique_ptr<LoadingScreen> loadingScreen;
    std::unique_ptr<MainMenuScreen> mainMenu;
    std::unique_ptr<GameBoard> board;
    std::unique_ptr<PausedOverlay> pausedOverlay;
    std::unique_ptr<PauseMenu> pauseMenu;
    std::unique_ptr<CourseSelectScreen> courseSelect;
    std::unique_ptr<PlayerSelectScreen> playerSelect;
    std::unique_ptr<CreditsScreen> creditsScreen;
    std::unique_ptr<OptionsScreen> optionsScreen;
    std::unique_ptr<KeysScreen> keysScreen;
    std::unique_ptr<WinnerScreen> winnerScreen;
    // The race board's buttons, drawn by the board.
    std::unique_ptr<ImageButton> pauseButton;
    std::unique_ptr<ImageButton> menuButton;
    std::unique_ptr<ImageButton> speakerButton;

    // --- Shared state of the screens ------------------------------------------------------------
    std::string currentPlayerName;
    int currentMusicTrack = 1;
    int previousMusicTrack = 1;
    int pausedMusicTrack = 0;
    int musicVolumePercent = DefaultVolumePercent;  // 0-100
    int soundVolumePercent = DefaultVolumePercent;  // 0-100
    bool playerSelectClosed = true;
    // This machine's race keys: kept in the settings store, beside the screen mode and volumes,
    // as they belong to the keyboard in front of the player rather than to a profile.
    RaceKeys raceKeys;

private:
    void CreateRaceObjects();
    void CreateBoardButtons();
    void PlaySound(int id) override;
    bool OffMainThread() const;
    void ShowDeferredMessageBoxes();

    // Loading steps; each adds its own counts.
    void CountTask();
    std::unique_ptr<Zest::DDImage> LoadCounted(const std::string& name);
    std::unique_ptr<Zest::ImageFont> LoadFont(const std::string& path);
    void PalettiseCounted(Zest::DDImage* image);
    void LoadFontsAndPictures();
    void LoadCarsPicture();
    void LoadAudio();
    void ApplyStoredSettings();
    void PrepareFirstLap();

    void CreateScreens();
    void AddScreens();
    void GiveBoardItsMedia();

    // Outside values reach the race through the application's demo route.
    DemoSync& demoSync{GetDemoSync()};
    // What the race asks: the first shuffle's seed is primed in PrepareStartup.
    PrimedSync raceSync{demoSync};
    // The level file as read through the demo route in PrepareStartup; none when missing.
    std::optional<std::string> levelFileBytes;
    DeferredMessageBoxes deferredBoxes;
    std::atomic<Zest::Image*> publishedCars{nullptr};
};

}  // namespace Vantro
