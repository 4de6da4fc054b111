#pragma once

#include "game/screens/ScreenFlow.h"

#include <memory>
#include <string>

namespace Zest {
class DDImage;
class Image;
class ImageFont;
class Widget;
class ZestAppBase;
}  // namespace Zest

namespace Vantro {

class CardPictureLoader;
class LapHistory;
class PlayerProfile;
class ProfileStore;
class Race;
class RaceKeys;

// The game's four bitmap fonts.
enum class GameFont { Small, Large, Medium, Smallest };  // BabyKruffy 14, 20, 17 and 12

// What a screen reads and asks of the game. Screens take this instead of the application: a
// screen raises an event and the flow (ScreenFlow.h) moves to the next screen; it never reaches
// another screen. The application implements it; tests build it with fakes.
//
// Everything handed out lives as long as the context unless said otherwise; media are loaded
// once, and any of them may be null (a file that did not load).
class ScreenContext {
public:
    virtual ~ScreenContext() = default;

    // --- The framework the screens run on: widget manager, sound manager, update count, the
    // deferred deletion of widgets that close themselves ----------------------------------------
    virtual Zest::ZestAppBase& Framework() = 0;
    // A picture of the media (the extension may be left out), loaded now; null when missing.
    // The caller owns it.
    virtual std::unique_ptr<Zest::DDImage> GetImage(const std::string& name) = 0;

    // --- Media loaded once for the whole run --------------------------------------------------
    virtual Zest::ImageFont* Font(GameFont font) const = 0;
    virtual Zest::DDImage* PausedPicture() const = 0;
    // The cars, 48 x 48 cells; only once loading has finished.
    virtual Zest::DDImage* CarsPicture() const = 0;
    // The cars picture once the loading thread has published it whole; none before. Safe on any
    // thread.
    virtual Zest::Image* LoadingCarsPicture() const = 0;
    // The race is drawn over `file` (a course's background) from now on.
    virtual void ChangeRaceBackground(const std::string& file) = 0;
    virtual CardPictureLoader* CardPictures() = 0;
    // Loading has been acknowledged and every screen exists.
    virtual bool LoadingFinished() const = 0;

    // --- Music and sound switches ---------------------------------------------------------------
    // The music id that should be playing now (MusicId).
    virtual int CurrentMusicTrack() const = 0;
    // The playing track becomes the previous one, `track` the current one.
    virtual void SelectMusicTrack(int track) = 0;
    // The previous track fades out, the current one in.
    virtual void CrossFadeMusic() = 0;
    virtual bool MusicPlaying(int track) = 0;
    virtual void MusicOff() = 0;
    virtual void MusicOn() = 0;
    virtual void SoundOff() = 0;
    virtual void SoundOn() = 0;

    // --- Players ----------------------------------------------------------------------------------
    virtual ProfileStore& Profiles() = 0;
    // The racing history; null when there is none.
    virtual LapHistory* History() = 0;
    // The selected player's record inside the profile store, or none.
    virtual PlayerProfile* CurrentProfile() const = 0;
    virtual void SetCurrentProfile(PlayerProfile* profile) = 0;
    // The profile store holds at least one player.
    virtual bool HasPlayers() const = 0;
    // The name of the player selected, or being added.
    virtual const std::string& CurrentPlayerName() const = 0;
    virtual void SetCurrentPlayerName(const std::string& name) = 0;
    // False only while the player selection is open from the main menu.
    virtual bool PlayerSelectClosed() const = 0;

    // --- The race -----------------------------------------------------------------------------------
    virtual Race& CurrentRace() = 0;
    virtual void NewLap() = 0;
    virtual void FinishLap() = 0;
    virtual void ShowCountdown() = 0;
    virtual void ResumeRace() = 0;
    // The shared update of a visible screen: the update counter wrapped and counted.
    virtual void CountScreenUpdate() = 0;
    // The race board's buttons follow the pointer's last position.
    virtual void RefreshRaceRollovers() = 0;
    // The paused picture over the race: shown (visible, to the front, redrawn) or hidden.
    virtual void ShowPausedOverlay(bool shown) = 0;
    virtual void BringPausedOverlayToFront() = 0;
    // The options take the sound and music switches from the profile store again.
    virtual void SoundSwitchesChanged() = 0;
    // The race's keys (this machine's, from the settings store); the race reads them live.
    virtual RaceKeys& Keys() = 0;
    // Writes the keys to the settings store at once, so a rebinding outlives a crash.
    virtual void SaveKeys() = 0;

    // --- Widget words (nothing happens without a widget manager) ---------------------------------
    virtual void BringToFront(Zest::Widget& widget) = 0;
    virtual void SetFocus(Zest::Widget& widget) = 0;
    // Calls the widget's MouseMove with the widget manager's last mouse position.
    virtual void RefreshRollovers(Zest::Widget& widget) = 0;

    // --- Moves between screens (ScreenFlow.h) -----------------------------------------------------
    // Tells the flow `event` happened on `from`; false when it leads nowhere from there.
    // `raiser` is the widget of the screen that raised it (null for one without a widget of its
    // own, the race's buttons); a dialog that comes and goes (the end of a course) is taken out
    // and deleted when the move has ended.
    virtual bool Raise(Screen from, ScreenEvent event, Zest::Widget* raiser) = 0;
    bool Raise(Screen from, ScreenEvent event) { return Raise(from, event, nullptr); }
    // `event` on `from` leads to a screen that exists.
    virtual bool Leads(Screen from, ScreenEvent event) const = 0;
    // A change of screen is fading; a click that would start another one must be ignored.
    virtual bool ScreenChanging() const = 0;

    // --- The window ---------------------------------------------------------------------------------
    // Windowed or full screen, the display made anew (3D as the framework chose).
    virtual void ChangeScreenMode(bool windowed) = 0;
    // Puts the pointer at (x, y), window pixels.
    virtual void WarpPointer(int x, int y) = 0;
    // The profiles are written, then the program ends.
    virtual void Quit() = 0;
};

}  // namespace Vantro
