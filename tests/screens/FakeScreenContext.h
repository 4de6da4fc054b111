#pragma once

#include "framework/app/ZestAppBase.h"
#include "framework/graphics/DDImage.h"
#include "framework/widgets/WidgetManager.h"
#include "game/data/PlayerProfile.h"
#include "game/data/ProfileStore.h"
#include "game/match/Race.h"
#include "game/match/SoundIds.h"
#include "game/data/RaceKeys.h"
#include "game/screens/ScreenContext.h"
#include "game/screens/ScreenTransition.h"
#include "tests/screens/ScreenTestTools.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Vantro::Test {

// A screen's context without the game: the bare framework (a widget manager over an 800 x 600
// window, a sound manager that records what plays), a profile store in the test's scratch folder,
// a race of its own, and a log of what the screen asked the game for. No fonts or shared
// pictures are loaded; events raised go nowhere but into `raised`.
class FakeScreenContext : public ScreenContext {
public:
    struct Raised {
        Screen from;
        ScreenEvent event;
        const Zest::Widget* raiser;
        bool operator==(const Raised&) const = default;
    };

    FakeScreenContext()
    {
        auto recorder = std::make_unique<RecordingSounds>();
        sounds = recorder.get();
        framework.soundManager = std::move(recorder);
        framework.widgetManager = framework.CreateWidgetManager();
        framework.widgetManager->Resize(800, 600);
        framework.width = 800;
        framework.height = 600;
        framework.active = true;
    }

    Zest::ZestAppBase& Framework() override { return framework; }
    std::unique_ptr<Zest::DDImage> GetImage(const std::string& name) override { return framework.GetImage(name); }
    Zest::ImageFont* Font(GameFont) const override { return nullptr; }
    Zest::DDImage* PausedPicture() const override { return pausedPicture.get(); }
    Zest::DDImage* CarsPicture() const override { return nullptr; }
    Zest::Image* LoadingCarsPicture() const override { return nullptr; }
    void ChangeRaceBackground(const std::string& file) override { calls.push_back("background " + file); }
    CardPictureLoader* CardPictures() override { return nullptr; }
    bool LoadingFinished() const override { return loaded; }

    int CurrentMusicTrack() const override { return musicTrack; }
    void SelectMusicTrack(int track) override { musicTrack = track; }
    void CrossFadeMusic() override { calls.push_back("cross-fade music"); }
    bool MusicPlaying(int) override { return false; }
    void MusicOff() override { calls.push_back("music off"); }
    void MusicOn() override { calls.push_back("music on"); }
    void SoundOff() override { calls.push_back("sound off"); }
    void SoundOn() override { calls.push_back("sound on"); }

    ProfileStore& Profiles() override { return profiles; }
    PlayerProfile* CurrentProfile() const override { return race.currentProfile; }
    void SetCurrentProfile(PlayerProfile* profile) override { race.SetCurrentProfile(profile); }
    bool HasPlayers() const override { return profiles.PlayerCount() > 0; }
    const std::string& CurrentPlayerName() const override { return playerName; }
    void SetCurrentPlayerName(const std::string& name) override { playerName = name; }
    bool PlayerSelectClosed() const override { return true; }

    Race& CurrentRace() override { return race; }
    void NewLap() override { race.NewLap(); }
    void FinishLap() override { calls.push_back("finish lap"); }
    void ShowCountdown() override { race.ShowCountdown(); }
    void ResumeRace() override { race.ResumeRace(); }
    void CountScreenUpdate() override
    {
        race.TickUpdateCounter();
        ++race.updateCounter;
    }
    void RefreshRaceRollovers() override { calls.push_back("race rollovers"); }
    void ShowPausedOverlay(bool shown) override { calls.push_back(shown ? "overlay shown" : "overlay hidden"); }
    void BringPausedOverlayToFront() override { calls.push_back("overlay to front"); }
    void SoundSwitchesChanged() override { calls.push_back("sound switches changed"); }
    RaceKeys& Keys() override { return keys; }
    void SaveKeys() override { calls.push_back("keys saved"); }

    void BringToFront(Zest::Widget& widget) override { framework.widgetManager->BringToFront(&widget); }
    void SetFocus(Zest::Widget& widget) override { framework.widgetManager->SetFocus(&widget); }
    void RefreshRollovers(Zest::Widget& widget) override
    {
        widget.MouseMove(framework.widgetManager->lastMouseX, framework.widgetManager->lastMouseY);
    }

    using ScreenContext::Raise;
    bool Raise(Screen from, ScreenEvent event, Zest::Widget* raiser) override
    {
        raised.push_back({from, event, raiser});
        return leads;
    }
    bool Leads(Screen, ScreenEvent) const override { return leads; }
    bool ScreenChanging() const override { return changing || ScreenTransition::IsRunning(framework); }

    void ChangeScreenMode(bool windowed) override { calls.push_back(windowed ? "windowed" : "full screen"); }
    void WarpPointer(int x, int y) override { calls.push_back("pointer " + std::to_string(x) + "," + std::to_string(y)); }
    void Quit() override { calls.push_back("quit"); }

    Zest::ZestAppBase framework;
    RecordingSounds* sounds = nullptr;  // owned by framework
    ProfileStore profiles{(Zest::Test::ScratchDir() / "fake-context-profiles.xml").string()};
    Race race{RaceServices{}, &profiles, nullptr};
    std::unique_ptr<Zest::DDImage> pausedPicture;  // none unless a test loads one
    std::string playerName;
    int musicTrack = MusicMenu;
    bool loaded = true;
    bool leads = true;     // whether every event leads somewhere
    bool changing = false; // a change of screen fades, as far as the screens can tell
    std::vector<Raised> raised;
    RaceKeys keys;
    std::vector<std::string> calls;  // what else the screen asked for, in order
};

// A screen test on the fake context: the screen under test gets `context`, never a game.
class ContextTest : public ::testing::Test {
protected:
    Zest::WidgetManager& Manager() { return *context.framework.widgetManager; }
    void Updates(int n) { RunUpdates(Manager(), n); }
    // A left click at screen (x, y) through the manager's input path.
    void Click(int x, int y) { ClickAt(Manager(), x, y); }
    // A key pressed and let go, to the widget with the focus.
    void Press(int key) { PressKey(Manager(), key); }

    FakeScreenContext context;
    Zest::ZestAppBase& framework = context.framework;
    RecordingSounds* sounds = context.sounds;  // owned by the framework
};

}  // namespace Vantro::Test
