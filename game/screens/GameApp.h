#pragma once

#include "framework/app/ZestAppBase.h"
#include "game/data/DemoSync.h"
#include "game/match/RaceSounds.h"

#include <memory>
#include <string>

namespace Zest {
class DDImage;
class ImageFont;
}  // namespace Zest

namespace Vantro {

class CardPictureLoader;
class CourseSelectScreen;
class GameBoard;
class ImageButton;
class LoadingScreen;
class LogoScreen;
class MainMenuScreen;
class PauseMenu;
class PausedOverlay;
class LevelData;
class PlayerProfile;
class ProfileStore;
class Race;

// The game's application object: the product settings of Vantro on top of the framework's
// application. It owns every screen and shared game object for the whole run.
class GameApp : public Zest::ZestAppBase, private RaceSounds {
public:
    GameApp();
    ~GameApp() override;

    // Installs the game's sound effects manager before the framework starts up.
    void Init() override;
    // The game's music always plays through our mixer, never through the framework's
    // alternative libraries.
    std::unique_ptr<Zest::MusicInterface> CreateMusicInterface(void* window) override;

    // --- The race flow (the work is done by the race in game/match) ----------------------------

    // Starts a lap: flags for the countdown, a fresh shuffle and deal, score, clock and cars reset.
    virtual void NewLap();
    // Counts the finished lap and starts the next one, or ends the course.
    virtual void FinishLap();
    // Puts up the countdown when the lap still waits for one.
    virtual void ShowCountdown();
    // Lets the race run.
    virtual void ResumeRace();
    // Wraps updateCounter at 6000.
    virtual void TickUpdateCounter();

    // The selected player's record inside the profile store, or none.
    PlayerProfile* CurrentProfile() const;
    void SetCurrentProfile(PlayerProfile* profile);

    // Shared counter of screen updates, wrapped at 6000 (lives in the race).
    int& UpdateCounter();

    // The race objects (race state, centre and side piles, cars, the computer's thinkTime and
    // moveSpeed with their stall copies) and the two data files, all for the whole run.
    std::unique_ptr<ProfileStore> profileStore;
    std::unique_ptr<LevelData> levelData;
    std::unique_ptr<CardPictureLoader> cardPictures;
    std::unique_ptr<Race> race;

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
    // The race board's buttons, drawn by the board.
    std::unique_ptr<ImageButton> pauseButton;
    std::unique_ptr<ImageButton> menuButton;
    std::unique_ptr<ImageButton> speakerButton;

    // --- Shared state of the screens ------------------------------------------------------------
    std::string currentPlayerName;
    int currentMusicTrack = 1;
    int previousMusicTrack = 1;
    int pausedMusicTrack = 0;
    int musicVolumePercent = 85;  // 0-100
    int soundVolumePercent = 85;  // 0-100
    bool playerSelectClosed = true;

private:
    void CreateRaceObjects();
    void PlaySound(int id) override;

    // Outside values reach the race through this; it passes them through until the demo
    // recorder and player route them through the demo stream.
    PassThroughSync demoSync;
};

}  // namespace Vantro
