/*
 * Tests the game application's startup and lifetime. PrepareStartup stacks the logo over a hidden
 * loading screen. LoadingThreadProc then runs the loading steps, mostly on a second std::thread,
 * and the tests check what it loaded, which stored settings it repaired, and that it leaves the
 * widget list as it was. Message boxes raised off the primary thread wait until UpdateApp runs on
 * the main thread. Other cases cover focus changes, the update counter's wrap, the sound switches,
 * the single profile write at Shutdown, save failures told through message boxes, and music
 * cross-fades.
 */
#include "framework/fonts/ImageFont.h"
#include "framework/graphics/DDImage.h"
#include "game/data/LevelData.h"
#include "game/data/PlayerProfile.h"
#include "game/data/ProfileStore.h"
#include "game/data/SaveFailureMessage.h"
#include "game/match/LapEnd.h"
#include "game/match/Race.h"
#include "game/screens/LoadingScreen.h"
#include "game/screens/LogoScreen.h"
#include "game/screens/GameRaceDialogs.h"
#include "game/screens/LapResultDialog.h"
#include "game/screens/PrimedSync.h"
#include "tests/screens/StartupTestSupport.h"

#include <thread>

namespace Vantro::Test {
namespace {

using GameAppStartupTest = StartupTest;

// Message boxes as the platform would show them.
struct ShownBoxes {
    // Replaces the app's message box with a recorder. The lambda captures this, so the ShownBoxes
    // must outlive every box the app can still show.
    void Attach(GameApp& app)
    {
        // Each box is answered IdOk at once, so nothing that waits for a choice can block the
        // test.
        app.messageBox = [this](const Zest::PlatformWindow*, const std::string& title, const std::string& text, int) {
            shown.push_back(title + ": " + text);
            return Zest::IdOk;
        };
    }
    // Each box as "title: text", in the order the app showed them.
    std::vector<std::string> shown;
};

// Runs the load on a real second thread and joins it at once. The checks that follow see a
// finished load, while the app still runs its off-main-thread paths.
void RunLoadingThread(GameApp& app)
{
    std::thread loading([&app] { app.LoadingThreadProc(); });
    loading.join();
}

TEST_F(GameAppStartupTest, StartupPutsUpTheLogoOverTheHiddenLoadingScreenAndLoadsInFortyNineSteps)
{
    // Uses the game's own media files, so fonts and pictures really load.
    UseGameMedia();
    // Current="0" with one player makes Ann the current player once loading ends.
    WriteProfiles("Current=\"0\"", {"Ann"});
    app.PrepareStartup();

    const auto& widgets = Manager().GetWidgets();
    // Index 0 is the bottom of the widget stack and the last index is the top, so the logo covers
    // the loading screen.
    ASSERT_EQ(widgets.size(), 2u);
    EXPECT_EQ(widgets[0], app.loadingScreen.get());
    EXPECT_EQ(widgets[1], app.logoScreen.get()) << "the logo on top";
    EXPECT_TRUE(app.logoScreen->visible && app.logoScreen->mouseVisible);
    EXPECT_FALSE(app.loadingScreen->visible || app.loadingScreen->mouseVisible);
    EXPECT_EQ(Manager().focusWidget, app.logoScreen.get());
    EXPECT_EQ(app.loadingTotal, GameApp::LoadingTaskCount);
    // The cars picture is only available after the loading step that reads it.
    EXPECT_EQ(app.LoadingCarsPicture(), nullptr) << "no car before the picture is loaded";

    // The loading thread leaves every widget as it found it.
    app.logoScreen->dirty = app.loadingScreen->dirty = false;
    // A copy, because widgets refers to the manager's live list.
    const std::vector<Zest::Widget*> order = widgets;
    RunLoadingThread(app);
    EXPECT_EQ(Manager().GetWidgets(), order);
    EXPECT_FALSE(app.logoScreen->dirty || app.loadingScreen->dirty);
    EXPECT_FALSE(app.loadingScreen->visible);
    EXPECT_EQ(Manager().focusWidget, app.logoScreen.get());

    // loadingDone reaching LoadingTaskCount means every step was counted.
    EXPECT_EQ(app.loadingDone, GameApp::LoadingTaskCount);
    for (const auto* font : {app.smallFont.get(), app.largeFont.get(), app.mediumFont.get(), app.smallestFont.get()})
        ASSERT_NE(font, nullptr);
    // A nonzero width shows the font's glyph pictures were read, not only its descriptor parsed.
    EXPECT_GT(app.mediumFont->StringWidth("Ann"), 0) << "the descriptor and its pictures loaded";
    for (const auto* image : {app.raceBackground.get(), app.lapPanel.get(), app.scorePanel.get(), app.timePanel.get(),
                              app.pauseMenuPanel.get(), app.cardRollover.get(), app.pausedPicture.get(),
                              app.cardBacks[0].get(), app.cardBacks[1].get(), app.cardBacks[2].get()})
        EXPECT_NE(image, nullptr);
    ASSERT_NE(app.carsPicture, nullptr);
    EXPECT_EQ(app.LoadingCarsPicture(), app.carsPicture.get());
    EXPECT_EQ(app.race->state.playerStock.size(), 17u) << "the first lap is dealt";
    EXPECT_EQ(app.currentPlayerName, "Ann");
}

// With no media written, loading still counts every step. The fonts exist but measure zero, the
// pictures stay null and no profile is current.
TEST_F(GameAppStartupTest, EveryStepCountsWhenNoMediaFileExists)
{
    app.PrepareStartup();
    RunLoadingThread(app);
    EXPECT_EQ(app.loadingDone, GameApp::LoadingTaskCount);
    EXPECT_EQ(app.smallFont->StringWidth("abc"), 0);
    EXPECT_EQ(app.raceBackground, nullptr);
    EXPECT_EQ(app.LoadingCarsPicture(), nullptr);
    EXPECT_EQ(app.CurrentProfile(), nullptr);
}

// A stored volume of zero or below becomes 85 percent. Snd="1" and Mus="1" turn sound and music
// off, which sends 0 to the sound objects but leaves the percent as stored. For example,
// SndVol="-5" gives 85 percent and an sfx volume of 0.85.
TEST_F(GameAppStartupTest, StoredVolumesAndSwitchesAreAppliedWithNonPositiveVolumesReadAsEightyFive)
{
    struct Case {
        const char* attributes;
        int sound, music;             // percent after loading
        double sfxVolume, musicVolume;  // what the sound objects get
    } cases[] = {
        {"SndVol=\"0\" MusVol=\"0\"", 85, 85, 0.85, 0.85},
        {"SndVol=\"-5\" MusVol=\"40\"", 85, 40, 0.85, 0.40},
        {"SndVol=\"70\" MusVol=\"-1\"", 70, 85, 0.70, 0.85},
        {"SndVol=\"70\" MusVol=\"60\" Snd=\"1\" Mus=\"1\"", 70, 60, 0.0, 0.0},
        {"SndVol=\"70\" MusVol=\"60\" Mus=\"1\"", 70, 60, 0.70, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        // A fresh GameApp for each case, so no volume or switch carries over from the case before.
        GameApp fresh;
        auto music = std::make_unique<RecordingMusic>();
        RecordingMusic* musicLog = music.get();
        // The recorder goes in before loading so it logs the volume that loading sets.
        fresh.musicInterface = std::move(music);
        WriteProfiles(c.attributes, {});
        fresh.profileStore->Load();
        // Called directly on the test thread, without PrepareStartup, after the store has been
        // loaded by hand.
        fresh.LoadingThreadProc();
        EXPECT_EQ(fresh.soundVolumePercent, c.sound);
        EXPECT_EQ(fresh.musicVolumePercent, c.music);
        EXPECT_EQ(fresh.profileStore->soundVolume, c.sound) << "the repair is saved with the store";
        EXPECT_DOUBLE_EQ(fresh.GetSfxVolume(), c.sfxVolume);
        EXPECT_DOUBLE_EQ(musicLog->volume, c.musicVolume);
    }
}

// A Current index selects a player only when it lies in [0, player count). Here 2 with two
// players, -1, and 0 with no players all leave no profile and an empty name.
TEST_F(GameAppStartupTest, OnlyACurrentPlayerIndexInRangeSelectsAPlayer)
{
    struct Case {
        const char* current;
        std::vector<std::string> names;
        const char* expected;  // null: no current player
    } cases[] = {
        {"1", {"Ann", "Bob"}, "Bob"},
        {"0", {"Ann"}, "Ann"},
        {"2", {"Ann", "Bob"}, nullptr},
        {"-1", {"Ann"}, nullptr},
        {"0", {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("Current=") + c.current + ", players " + std::to_string(c.names.size()));
        GameApp fresh;
        WriteProfiles(std::string("Current=\"") + c.current + "\"", c.names);
        fresh.profileStore->Load();
        fresh.LoadingThreadProc();
        if (c.expected) {
            ASSERT_NE(fresh.CurrentProfile(), nullptr);
            EXPECT_EQ(fresh.CurrentProfile()->name, c.expected);
            EXPECT_EQ(fresh.currentPlayerName, c.expected);
        } else {
            EXPECT_EQ(fresh.CurrentProfile(), nullptr);
            EXPECT_EQ(fresh.currentPlayerName, "");
        }
    }
}

TEST_F(GameAppStartupTest, TheLevelFileIsReadOnTheMainThreadBeforeLoadingStarts)
{
    WriteFile("media/levels.xml", "<Levels><Course thinktime=\"321\" movetime=\"2.5\"/></Levels>");
    app.PrepareStartup();
    // The file is removed before loading starts, so the 321 and 2.5 read back for course 0 can
    // only come from the read done by PrepareStartup.
    std::filesystem::remove("media/levels.xml");
    RunLoadingThread(app);
    EXPECT_EQ(app.levelData->GetThinkTime(0), 321);
    EXPECT_FLOAT_EQ(app.levelData->GetMoveTime(0), 2.5f);
}

// The first SyncLong after Prime returns the primed 42 and never calls the route. The next call
// goes to the route, which turns the live 7 into 1007.
TEST(PrimedSyncTest, ThePrimedValueIsHandedOutOnceWithoutAskingTheDemoRoute)
{
    struct CountingSync : DemoSync {
        std::int64_t SyncLong(std::int64_t live) override { ++asked; return live + 1000; }
        void SyncBytes(std::string&) override {}
        int asked = 0;
    } route;
    PrimedSync sync(route);
    sync.Prime(42);
    EXPECT_EQ(sync.SyncLong(7), 42);
    EXPECT_EQ(route.asked, 0);
    EXPECT_EQ(sync.SyncLong(7), 1007) << "later values take the demo route";
    EXPECT_EQ(route.asked, 1);
}

TEST_F(GameAppStartupTest, MessageBoxesOfTheLoadingThreadWaitForTheMainThread)
{
    ShownBoxes boxes;
    boxes.Attach(app);
    // Marks the test thread as primary, so boxes raised from the loading thread are held back.
    app.primaryThreadId = std::this_thread::get_id();
    // A damaged descriptor: its error is raised while the loading thread reads the fonts.
    WriteFile("media/fonts/BabyKruffy14.txt", "Define Broken (\n");

    // The load's font errors and an explicit MsgBox both come from this second thread.
    std::thread loading([this] {
        app.LoadingThreadProc();
        app.MsgBox("asked from the loading thread", "Note");
    });
    loading.join();
    EXPECT_TRUE(boxes.shown.empty()) << "nothing shown off the main thread";

    // UpdateApp on the main thread shows the held boxes.
    app.UpdateApp();
    // The damaged descriptor, then the three missing ones, in the order they were raised.
    ASSERT_EQ(boxes.shown.size(), 5u);
    EXPECT_NE(boxes.shown[0].find("BabyKruffy14"), std::string::npos) << boxes.shown[0];
    // Every box but the last must begin with "FATAL ERROR: "; rfind at position 0 tests for that
    // prefix.
    for (std::size_t i = 0; i + 1 < boxes.shown.size(); ++i)
        EXPECT_EQ(boxes.shown[i].rfind("FATAL ERROR: ", 0), 0u) << boxes.shown[i];
    EXPECT_EQ(boxes.shown.back(), "Note: asked from the loading thread");
    // A second UpdateApp shows nothing new, so the held boxes are cleared once shown.
    app.UpdateApp();
    EXPECT_EQ(boxes.shown.size(), 5u) << "each box once";

    app.Popup("on the main thread");
    EXPECT_EQ(boxes.shown.back(), "FATAL ERROR: on the main thread") << "main-thread boxes show at once";
}

// The previous track is 1 and the current is 2. LostFocus pauses each of those that is playing and
// remembers the current track, or 0 when nothing plays. GotFocus resumes only the remembered
// track, which means "resume 0" after silence, and it leaves the race paused.
TEST_F(GameAppStartupTest, LosingTheFocusPausesTheMusicAndTheRaceAndRegainingItResumesOnlyTheMusic)
{
    struct Case {
        std::set<int> playing;
        std::vector<std::string> pauses;
        int pausedTrack;
    } cases[] = {
        {{2}, {"pause 2"}, 2},              // a course track
        {{1, 2}, {"pause 1", "pause 2"}, 2}, // the menu music still fading out
        {{}, {}, 0},                        // silence: nothing to pause
    };
    for (const Case& c : cases) {
        GameApp fresh;
        auto music = std::make_unique<RecordingMusic>();
        RecordingMusic* log = music.get();
        fresh.musicInterface = std::move(music);
        fresh.previousMusicTrack = 1;
        fresh.currentMusicTrack = 2;
        log->playing = c.playing;
        // Starts the race unpaused, so that the pause from the focus loss can be seen.
        fresh.ResumeRace();

        fresh.LostFocus();
        EXPECT_EQ(log->calls, c.pauses);
        EXPECT_EQ(fresh.pausedMusicTrack, c.pausedTrack);
        EXPECT_TRUE(fresh.race->state.paused);

        log->calls.clear();
        fresh.GotFocus();
        EXPECT_EQ(log->calls, std::vector<std::string>{"resume " + std::to_string(c.pausedTrack)});
        EXPECT_TRUE(fresh.race->state.paused) << "the race waits for the player";
    }
}

// In these cases, a value below 6000 stays as it was and 6000 or above becomes 0.
TEST_F(GameAppStartupTest, TheUpdateCounterWrapsAtSixThousand)
{
    const std::pair<int, int> cases[] = {{0, 0}, {5999, 5999}, {6000, 0}, {6001, 0}};
    for (const auto& [before, after] : cases) {
        app.UpdateCounter() = before;
        app.TickUpdateCounter();
        EXPECT_EQ(app.UpdateCounter(), after) << before;
    }
}

// The switches send 0 without touching the stored percents. Turning them back on sends percent /
// 100, so 60 becomes 0.60 and 30 becomes 0.30.
TEST_F(GameAppStartupTest, SwitchesRestoreTheStoredVolumes)
{
    auto music = std::make_unique<RecordingMusic>();
    RecordingMusic* log = music.get();
    app.musicInterface = std::move(music);
    app.musicVolumePercent = 60;
    app.soundVolumePercent = 30;
    app.MusicOff();
    app.SoundOff();
    EXPECT_DOUBLE_EQ(log->volume, 0.0);
    EXPECT_DOUBLE_EQ(app.GetSfxVolume(), 0.0);
    app.MusicOn();
    app.SoundOn();
    EXPECT_DOUBLE_EQ(log->volume, 0.60);
    EXPECT_DOUBLE_EQ(app.GetSfxVolume(), 0.30);
}

// The first Shutdown writes both players. The second leaves the file alone, so Cy never reaches
// it.
TEST_F(GameAppStartupTest, ShutdownWritesTheProfileFileOnce)
{
    WriteProfiles("Current=\"0\"", {"Ann"});
    app.profileStore->Load();
    app.profileStore->AddPlayer(std::make_unique<PlayerProfile>("Bob"));
    app.Shutdown();
    ProfileStore reread(app.profileStore->FileName());
    ASSERT_TRUE(reread.Load());
    EXPECT_EQ(reread.PlayerCount(), 2);

    app.profileStore->AddPlayer(std::make_unique<PlayerProfile>("Cy"));
    app.Shutdown();
    ASSERT_TRUE(reread.Load());
    EXPECT_EQ(reread.PlayerCount(), 2) << "only the first shutdown acts";
}

// A directory at the file's ".tmp" path stops the new file from being made. The save fails and the
// old file bytes stay unchanged.
TEST_F(GameAppStartupTest, AFailedSaveIsToldInAWarningBoxAndTheOldFileStays)
{
    WriteProfiles("Current=\"0\"", {"Ann"});
    const std::string before = Zest::Test::ReadFileBytes(app.profileStore->FileName());
    app.profileStore->Load();
    app.profileStore->AddPlayer(std::make_unique<PlayerProfile>("Bob"));
    std::filesystem::create_directories(app.profileStore->FileName() + ".tmp");  // no new file can be made
    ShownBoxes boxes;
    boxes.Attach(app);

    // The first box expected: the dialog's own failure text, under SaveFailureTitle.
    app.raceDialogs->ShowSaveFailure("why");
    app.Shutdown();
    // Removed so the directory does not stay behind for later tests.
    std::filesystem::remove(app.profileStore->FileName() + ".tmp");

    // The expected second box: the Quit-moment message built from the file name and
    // is_a_directory.
    const std::string told = SaveFailureMessage(app.profileStore->FileName(), std::make_error_code(std::errc::is_a_directory),
                                          SaveMoment::Quit);
    EXPECT_EQ(boxes.shown, (std::vector<std::string>{std::string(SaveFailureTitle) + ": why",
                                                     std::string(SaveFailureTitle) + ": " + told}));
    EXPECT_EQ(Zest::Test::ReadFileBytes(app.profileStore->FileName()), before);
}

// LapEnd is read here as won, score, minutes and seconds: {true, 42, 1, 35} becomes a won lap at
// laps[1] (the lapCounter set to 1) with 42 points and 1:35.
TEST_F(GameAppStartupTest, ALapEndIsRecordedShownAndSavedAndAFailedSaveIsTold)
{
    app.profileStore->AddPlayer(std::make_unique<PlayerProfile>("Ann"));
    app.SetCurrentProfile(&app.profileStore->GetPlayer(0));
    app.CurrentProfile()->courses[0].lapCounter = 1;
    // Makes the save at this lap end fail, so its failure box appears.
    std::filesystem::create_directories(app.profileStore->FileName() + ".tmp");  // no new file can be made
    ShownBoxes boxes;
    boxes.Attach(app);

    app.raceDialogs->LapEnded(LapEnd{true, 42, 1, 35});
    std::filesystem::remove(app.profileStore->FileName() + ".tmp");

    const LapRecord& lap = app.CurrentProfile()->courses[0].laps[1];
    EXPECT_EQ(lap.score, 42);
    EXPECT_EQ(std::pair(lap.minutes, lap.seconds), std::pair(1, 35));
    EXPECT_TRUE(lap.won);
    const auto* dialog = dynamic_cast<const LapResultDialog*>(Manager().GetWidgets().back());
    ASSERT_NE(dialog, nullptr) << "the lap result dialog is open";
    EXPECT_TRUE(dialog->won);
    const std::string told = SaveFailureMessage(app.profileStore->FileName(),
                                                std::make_error_code(std::errc::is_a_directory), SaveMoment::LapEnd);
    EXPECT_EQ(boxes.shown, std::vector<std::string>{std::string(SaveFailureTitle) + ": " + told});

    boxes.shown.clear();
    // With the directory gone, this lap end saves without a box. The reread store shows its score
    // of 3 at laps[1].
    app.raceDialogs->LapEnded(LapEnd{false, 3, 0, 50});
    EXPECT_TRUE(boxes.shown.empty());
    ProfileStore saved(app.profileStore->FileName());
    ASSERT_TRUE(saved.Load()) << "saved at the lap end";
    EXPECT_EQ(saved.GetPlayer(0).courses[0].laps[1].score, 3);
}

TEST_F(GameAppStartupTest, AClosedWhileLoadingWritesTheProfilesOnceLoadingHasEnded)
{
    // Delays loading by 200 ms, so Shutdown arrives while the loading thread still runs.
    struct SlowLoadingApp : GameApp {
        using GameApp::StartLoadingThread;
        void LoadingThreadProc() override
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            GameApp::LoadingThreadProc();
        }
    } slow;
    WriteProfiles("SndVol=\"0\" MusVol=\"0\"", {"Ann"});
    slow.profileStore->Load();
    slow.StartLoadingThread();
    slow.Shutdown();
    const std::string saved = Zest::Test::ReadFileBytes(slow.profileStore->FileName());
    // SndVol="85" is the repair made by loading. The file holding it shows that Shutdown wrote the
    // profiles only after loading had ended.
    EXPECT_NE(saved.find("SndVol=\"85\""), std::string::npos) << saved;
}

// Track 1 is the menu music. Moving to course track 4 fades 1 out and 4 in, and returning reverses
// this, which leaves 1 current and 4 previous.
TEST_F(GameAppStartupTest, MusicMovesBetweenTheMenuAndACourseByCrossFades)
{
    auto music = std::make_unique<RecordingMusic>();
    RecordingMusic* log = music.get();
    app.musicInterface = std::move(music);
    app.SelectMusicTrack(4);
    app.CrossFadeMusic();
    app.ReturnToMenuMusic();
    EXPECT_EQ(log->calls, (std::vector<std::string>{"fadeout 1", "fadein 4", "fadeout 4", "fadein 1"}));
    EXPECT_EQ(app.currentMusicTrack, 1);
    EXPECT_EQ(app.previousMusicTrack, 4);
}

}  // namespace
}  // namespace Vantro::Test
