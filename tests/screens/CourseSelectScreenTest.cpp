/*
 * Drives the course selection screen through the widget manager. It uses one-colour pictures
 * written at the paths the course map names, a recording music interface, and a level file of five
 * courses. Clicks and key presses choose courses or close the screen. The tests then check what
 * the choice sets in the race (computer strength, background, music track, paused state), which
 * screen is visible, what help and countdown follow the cross-fade, and what the screen draws.
 * Fades are finished by running FadeUpdates updates, and music changes are asked for only once a
 * fade ends.
 */
#include "framework/audio/MusicInterface.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/platform/KeyCodes.h"
#include "game/data/LevelData.h"
#include "game/data/ProfileStore.h"
#include "game/match/GameBoard.h"
#include "game/match/Race.h"
#include "game/match/SoundIds.h"
#include "game/screens/CourseMap.h"
#include "game/screens/CountdownWidget.h"
#include "game/screens/CourseSelectScreen.h"
#include "game/screens/HelpScreen.h"
#include "game/screens/ImageButton.h"
#include "game/screens/MainMenuScreen.h"
#include "game/screens/ScreenTransition.h"
#include "game/screens/TransitionListener.h"
#include "tests/screens/ScreenTestSupport.h"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace Vantro::Test {
namespace {

// Distinct colours, so a drawn pixel tells which picture covers it.
constexpr std::uint32_t MapColour = 0xFF00A000, LabelColour = 0xFF0000C0, LockColour = 0xFFFF0000,
                        GoldColour = 0xFFFFD700, BronzeColour = 0xFFCD7F32, BackgroundColour = 0xFF202020,
                        CloseColour = 0xFF808080, PlayColour = 0xFF00FFFF;
constexpr int FadeUpdates = 120;  // a cross-fade takes 108 updates with the focus

// Opaque blending may be a step off in a channel.
bool Near(std::uint32_t pixel, std::uint32_t colour)
{
    // Compares each of the four 8-bit channels and fails on any difference over 2.
    for (int shift : {0, 8, 16, 24}) {
        const int a = static_cast<int>((pixel >> shift) & 0xff), b = static_cast<int>((colour >> shift) & 0xff);
        if (a - b > 2 || b - a > 2) return false;
    }
    return true;
}

// One call made to the music interface; the defaulted equality lets whole lists be compared.
struct MusicCall {
    std::string what;
    int id;
    double speed;
    bool operator==(const MusicCall&) const = default;
};

// Records the fades asked of the music; `playing` says which tracks play.
struct RecordingMusic : Zest::MusicInterface {
    // Also expects every fade-in to ask for offset -1 with looping.
    void FadeIn(int id, int offset, double speed, bool noLoop) override
    {
        calls.push_back({"in", id, speed});
        EXPECT_EQ(offset, -1);
        EXPECT_FALSE(noLoop);
    }
    // Also expects every fade-out to stop the song.
    void FadeOut(int id, bool stopSong, double speed) override
    {
        calls.push_back({"out", id, speed});
        EXPECT_TRUE(stopSong);
    }
    bool IsPlaying(int id) override { return playing.count(id) > 0; }
    std::vector<MusicCall> calls;
    std::set<int> playing;
};

// The course map with one-colour pictures: 80 x 80 map buttons, 156 x 44 labels, and each
// course's background a JPEG whose width (100 + course) tells which one was loaded.
class CourseSelectTest : public ScreenTest {
protected:
    CourseSelectTest()
    {
        WritePictures();
        // The app owns the recorder, and music keeps a plain pointer for reading its calls.
        auto recorder = std::make_unique<RecordingMusic>();
        music = recorder.get();
        app.musicInterface = std::move(recorder);
        // Five course entries in order, each with a think time and a move time; the difficulty
        // test traces its numbers from these.
        app.levelData->LoadFromBytes("<L><C thinktime='25' movetime='1.5'/><C thinktime='300' movetime='1'/>"
                                     "<C thinktime='200' movetime='2'/><C thinktime='100' movetime='2.5'/>"
                                     "<C thinktime='60' movetime='3'/></L>");
        app.profileStore->AddPlayer(std::make_unique<PlayerProfile>("Ann"));
        app.SetCurrentProfile(&app.profileStore->GetPlayer(0));

        app.mainMenu = std::make_unique<MainMenuScreen>(app);
        app.board = std::make_unique<GameBoard>(*app.race);
        app.courseSelect = std::make_unique<CourseSelectScreen>(app);
        // Each screen fills the window and starts hidden; only the course select screen is then
        // shown.
        for (Zest::Widget* screen : {static_cast<Zest::Widget*>(app.mainMenu.get()),
                                     static_cast<Zest::Widget*>(app.board.get()),
                                     static_cast<Zest::Widget*>(app.courseSelect.get())}) {
            screen->Resize(0, 0, 800, 600);
            GameApp::HideWidget(*screen);
            Manager().AddWidget(screen);
        }
        GameApp::ShowWidget(Screen());
        app.NewLap();
    }

    static void WritePictures()
    {
        for (int k = 0; k < CourseMap::CourseCount; ++k) {
            const CourseMapEntry& c = CourseMap::courses[static_cast<std::size_t>(k)];
            WritePicture(c.mapPicture, 80, 80, MapColour);
            WritePicture(c.mapRollover, 80, 80, MapColour);
            WritePicture(c.labelPicture, 156, 44, LabelColour);
            WritePicture(c.labelRollover, 156, 44, LabelColour);
            Zest::ImageLib::Image background(100 + k, 10);
            background.pixels.assign(static_cast<std::size_t>(background.width) * 10, BackgroundColour);
            std::filesystem::create_directories(std::filesystem::path(c.background).parent_path());
            ASSERT_TRUE(Zest::ImageLib::WriteJPEGImage(c.background, background));
        }
        // The close, lock, medal and play pictures at the paths the screens load; the close button
        // clicked at (31, 544) is 98 x 36.
        WritePicture("media/UI/x.png", 98, 36, CloseColour);
        WritePicture("media/UI/xrollover.png", 98, 36, CloseColour);
        WritePicture("media/course/lock.png", 40, 48, LockColour);
        WritePicture("media/UI/goldmedal.png", 48, 64, GoldColour);
        WritePicture("media/UI/bronzemedal.png", 48, 64, BronzeColour);
        WritePicture("media/buttons/Play.png", 222, 64, PlayColour);
        WritePicture("media/buttons/PlayRollover.png", 222, 64, PlayColour);
    }

    CourseSelectScreen& Screen() { return *app.courseSelect; }
    PlayerProfile& Ann() { return app.profileStore->GetPlayer(0); }
    // Marks laps 0 to won - 1 of a course as won for Ann; in these tests three laps give bronze,
    // four silver and five gold.
    void WinLaps(int course, int won)
    {
        for (int j = 0; j < won; ++j) Ann().SetLapWon(course, j, true);
    }
    void ClickMap(int course)
    {
        const CourseMapEntry& c = CourseMap::courses[static_cast<std::size_t>(course)];
        // The centre of the 80 x 80 map picture.
        Click(c.mapX + 40, c.mapY + 40);
    }
    void ClickLabel(int course)
    {
        const CourseMapEntry& c = CourseMap::courses[static_cast<std::size_t>(course)];
        // A point inside the 156 x 44 label, 100 in from its left and halfway down.
        Click(c.labelX + 100, c.labelY + 22);
    }
    HelpScreen* Help() { return Screen().Help(); }
    // What the board shows once the fade ends: help, countdown or the lap going on.
    void FinishFade() { Updates(FadeUpdates); }

    // The countdown covers the window: a test that goes back to the course map takes it away.
    void DismissCountdowns()
    {
        // Collected first and removed afterwards, so the loop never changes the list it walks.
        std::vector<Zest::Widget*> countdowns;
        for (Zest::Widget* widget : Manager().GetWidgets())
            if (dynamic_cast<CountdownWidget*>(widget)) countdowns.push_back(widget);
        for (Zest::Widget* widget : countdowns) {
            Manager().RemoveWidget(widget);
            app.SafeDeleteWidget(widget);
        }
    }

    RecordingMusic* music = nullptr;  // owned by app
};

TEST_F(CourseSelectTest, LockedCoursesNeitherHighlightNorStart)
{
    WinLaps(0, 4);  // silver on the first course opens nothing
    for (int k = 1; k < CourseMap::CourseCount; ++k) {
        const CourseMapEntry& c = CourseMap::courses[static_cast<std::size_t>(k)];
        // Each locked course is hovered on its map and its label, then clicked on both.
        Manager().MouseMove(c.mapX + 40, c.mapY + 40);
        Manager().MouseMove(c.labelX + 100, c.labelY + 22);
        ClickMap(k);
        ClickLabel(k);
    }
    EXPECT_TRUE(sounds->played.empty()) << "no rollover, no click";
    EXPECT_TRUE(Screen().visible);
    EXPECT_FALSE(app.board->visible);
    EXPECT_EQ(app.currentMusicTrack, MusicMenu);
    EXPECT_EQ(Ann().currentCourse, 0);

    Manager().MouseMove(CourseMap::courses[0].labelX + 100, CourseMap::courses[0].labelY + 22);
    EXPECT_EQ(sounds->played, std::vector<int>{SoundRollover}) << "only the label under the pointer sounds";
    // A click on course 0's map leaves the map for the race board.
    ClickMap(0);
    EXPECT_FALSE(Screen().visible);
    EXPECT_TRUE(app.board->visible);
}

TEST_F(CourseSelectTest, WithoutAPlayerOnlyTheCloseButtonWorks)
{
    // No current player.
    app.SetCurrentProfile(nullptr);
    ClickMap(0);
    ClickLabel(0);
    EXPECT_TRUE(Screen().visible);
    EXPECT_TRUE(sounds->played.empty());

    // The close button.
    Click(31 + 10, 544 + 10);
    EXPECT_FALSE(Screen().visible);
    EXPECT_TRUE(app.mainMenu->visible);
    EXPECT_TRUE(app.mainMenu->hasFocus) << "focus at once, not after the fade";
    FinishFade();
    EXPECT_FALSE(Screen().visible);
    EXPECT_TRUE(music->calls.empty()) << "the menu music goes on";
}

TEST_F(CourseSelectTest, ACourseSetsTheComputerBackgroundAndMusicByDifficulty)
{
    // Gold on courses 0 to 3 opens all five.
    for (int k = 0; k < 4; ++k) WinLaps(k, 5);
    // Difficulty 0 doubles the course's think time and halves its move speed, 1 keeps both, and 2
    // halves the think time and doubles the speed: course 0 (25, 1.5) gives 50/0.75, 25/1.5 and
    // 12/3.0. Difficulty 7 leaves course 4's hard numbers from the case before, 30 and 6.0.
    struct Case {
        int course, difficulty, thinkTime;
        float moveSpeed;
    } cases[] = {
        {0, 0, 50, 0.75f}, {0, 1, 25, 1.5f}, {0, 2, 12, 3.0f},  // Hard halves an odd think time down
        {3, 1, 100, 2.5f}, {4, 2, 30, 6.0f},
        {2, 7, 30, 6.0f},  // an unknown difficulty keeps the numbers in force
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "course " << c.course << " difficulty " << c.difficulty);
        // Puts the map back in front, as at the start, for each case.
        DismissCountdowns();
        GameApp::HideWidget(*app.board);
        GameApp::ShowWidget(Screen());
        app.currentMusicTrack = MusicMenu;
        music->calls.clear();
        app.profileStore->difficulty = c.difficulty;

        // Odd courses are chosen by label and even ones by map, so both click targets are covered.
        c.course % 2 ? ClickLabel(c.course) : ClickMap(c.course);
        EXPECT_EQ(app.race->strength.thinkTime, c.thinkTime);
        EXPECT_FLOAT_EQ(app.race->strength.moveSpeed, c.moveSpeed);
        ASSERT_TRUE(app.raceBackground);
        EXPECT_EQ(app.raceBackground->GetWidth(), 100 + c.course);
        EXPECT_EQ(Ann().currentCourse, c.course);
        EXPECT_EQ(app.previousMusicTrack, MusicMenu);
        EXPECT_EQ(app.currentMusicTrack, MusicFirstCourse + c.course);
        EXPECT_TRUE(app.race->state.paused && app.race->state.held);
        EXPECT_FALSE(Screen().visible);
        EXPECT_TRUE(app.board->visible && app.board->mouseVisible);
        EXPECT_TRUE(music->calls.empty()) << "the music changes when the fade ends";

        FinishFade();
        // Once the fade ends, the menu track fades out at 0.004 and the course's track fades in at
        // 0.002.
        const std::vector<MusicCall> fades = {{"out", MusicMenu, 0.004}, {"in", MusicFirstCourse + c.course, 0.002}};
        EXPECT_EQ(music->calls, fades);
        EXPECT_TRUE(app.board->hasFocus);
    }
}

TEST_F(CourseSelectTest, HelpComesFirstUntilBronzeOnTheFirstCourse)
{
    // Ann has no bronze on course 0, so the help screen follows the fade.
    ClickMap(0);
    FinishFade();
    ASSERT_NE(Help(), nullptr);
    EXPECT_TRUE(Manager().HasWidget(Help()));
    EXPECT_TRUE(app.race->state.countdownPending) << "the countdown waits for the help's play button";

    Updates(HelpScreen::SlideDone - HelpScreen::SlideStart);  // slid in whatever the first update did
    EXPECT_EQ(Help()->x, 0);
    // The help's play button.
    Click(395 + 100, 468 + 30);
    EXPECT_EQ(Help(), nullptr);
    EXPECT_FALSE(app.race->state.countdownPending);
    // Closing the help does not mark the player as having played.
    EXPECT_FALSE(Ann().played);

    // With bronze the countdown comes straight away.
    WinLaps(0, 3);
    app.NewLap();
    DismissCountdowns();
    GameApp::HideWidget(*app.board);
    GameApp::ShowWidget(Screen());
    ClickMap(0);
    FinishFade();
    EXPECT_EQ(Help(), nullptr);
    EXPECT_FALSE(app.race->state.countdownPending);
}

TEST_F(CourseSelectTest, TheCourseLeftThroughThePauseMenuGoesOnWhereItWas)
{
    WinLaps(0, 5);
    WinLaps(1, 5);
    // Ann was last on course 1 and left it through the in-race menu.
    Ann().currentCourse = 1;
    app.race->state.inRaceMenu = true;
    Card& marked = app.race->state.playerHand[0].First();
    marked.rank = 99;  // no real card has it: tells this deal from any other
    music->playing.insert(MusicFirstCourse + 1);  // still fading out from before
    app.currentMusicTrack = MusicMenu;

    ClickLabel(1);
    FinishFade();
    EXPECT_EQ(app.race->state.playerHand[0].First().rank, 99) << "no new deal";
    EXPECT_FALSE(app.race->state.inRaceMenu);
    EXPECT_FALSE(app.race->state.paused || app.race->state.held);
    EXPECT_EQ(Help(), nullptr);
    EXPECT_TRUE(music->calls.empty()) << "the course's music already plays";

    // Another course deals a new first lap.
    app.race->state.inRaceMenu = true;
    GameApp::HideWidget(*app.board);
    GameApp::ShowWidget(Screen());
    ClickMap(2);
    EXPECT_FALSE(app.race->state.inRaceMenu);
    // A new lap starts paused, and the marked card is gone.
    EXPECT_TRUE(app.race->state.paused);
    EXPECT_NE(app.race->state.playerHand[0].First().rank, 99);
}

TEST_F(CourseSelectTest, MedalsAndUnlocksAreCurrentAfterLoadingAndBeforeAClick)
{
    // A separate store loaded from text, to show that loading alone sets medals and unlocks.
    ProfileStore store("unused.xml");
    std::string laps;
    for (int j = 0; j < 5; ++j) laps += "<Lap Score='10' Time='60' Won='1'/>";
    // Five won laps on course 0 give gold, which opens course 1 but not course 2.
    ASSERT_TRUE(store.LoadFromBytes("<Profiles Current='0'><Profile Name='Bo' Played='0'><Courses Lap='5' High='50'>" +
                                    laps + "</Courses></Profile></Profiles>"));
    EXPECT_TRUE(store.GetPlayer(0).Gold(0));
    EXPECT_TRUE(store.GetPlayer(0).courses[1].unlocked);
    EXPECT_FALSE(store.GetPlayer(0).courses[2].unlocked);

    // Laps won since the pointer last moved: the click itself sees the new gold.
    const CourseMapEntry& second = CourseMap::courses[1];
    Manager().MouseMove(second.mapX + 40, second.mapY + 40);
    WinLaps(0, 5);
    // The press on course 1 finds it open, though no pointer move came after the gold.
    Manager().MouseDown(second.mapX + 40, second.mapY + 40, 1);
    EXPECT_EQ(Ann().currentCourse, 1);
    EXPECT_TRUE(app.board->visible);
}

TEST_F(CourseSelectTest, DrawsLocksMedalsAndNoPlayerData)
{
    // Gold on course 0 and bronze on course 1.
    WinLaps(0, 5);
    WinLaps(1, 3);
    Zest::MemoryImage screen;
    auto draw = [&] {
        screen.CreateBlank(800, 600);  // no map picture in the fixture: blank where nothing is drawn
        Zest::Graphics g(&screen);
        Screen().Draw(&g);
    };
    // The lock is centred on the 80 x 80 map picture.
    auto lockCentre = [](int k) {
        const CourseMapEntry& c = CourseMap::courses[static_cast<std::size_t>(k)];
        return std::pair{c.mapX + 40, c.mapY + 40};
    };
    auto medalCentre = [](int k) {  // 48 x 64 medals beside an 80 x 80 map picture
        const CourseMapEntry& c = CourseMap::courses[static_cast<std::size_t>(k)];
        // As in MedalRect, the medal's centre x is mapX - 15 and its centre y is mapY + 40 + 10.
        return std::pair{c.mapX - 40 + 25, c.mapY + 40 + 10};
    };
    draw();
    EXPECT_PRED2(Near, screen.PixelAt(lockCentre(1).first, lockCentre(1).second), MapColour) << "opened by gold";
    EXPECT_PRED2(Near, screen.PixelAt(lockCentre(2).first, lockCentre(2).second), LockColour) << "bronze opens nothing";
    EXPECT_PRED2(Near, screen.PixelAt(medalCentre(0).first, medalCentre(0).second), GoldColour);
    EXPECT_PRED2(Near, screen.PixelAt(medalCentre(1).first, medalCentre(1).second), BronzeColour);
    // Course 2 has no medal, so the blank shows.
    EXPECT_PRED2(Near, screen.PixelAt(medalCentre(2).first, medalCentre(2).second), 0u);

    app.SetCurrentProfile(nullptr);
    draw();
    // With no player every course but the first shows its lock, and no medal is drawn.
    for (int k = 1; k < CourseMap::CourseCount; ++k)
        EXPECT_PRED2(Near, screen.PixelAt(lockCentre(k).first, lockCentre(k).second), LockColour) << k;
    EXPECT_PRED2(Near, screen.PixelAt(medalCentre(0).first, medalCentre(0).second), 0u) << "no player, no medal";
}

TEST_F(CourseSelectTest, ACompletedCourseStartsOverKeepingItsMedalsAndBest)
{
    WinLaps(0, 5);
    // A lap counter of 5 marks the course as completed.
    Ann().SetLapCounter(0, 5);
    Ann().SetHighScore(0, 300);
    ClickMap(0);
    // Choosing the course again sets the counter back to 0.
    EXPECT_EQ(Ann().LapCounter(0), 0);
    EXPECT_TRUE(Ann().Gold(0));
    EXPECT_EQ(Ann().HighScore(0), 300);
}

TEST_F(CourseSelectTest, TheSpeakerShowsOffOnlyWhenMusicAndSoundAreBothOff)
{
    struct Case {
        bool musicOff, soundOff, speakerOff;
    } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}, {false, false, false}};
    for (const Case& c : cases) {
        app.profileStore->musicOff = c.musicOff;
        app.profileStore->soundOff = c.soundOff;
        // The speaker is first set to the opposite of the expected state, so each case shows the
        // click set it.
        app.speakerButton->SetState(!c.speakerOff);
        GameApp::HideWidget(*app.board);
        GameApp::ShowWidget(Screen());
        ClickMap(0);
        EXPECT_EQ(app.speakerButton->GetState(), c.speakerOff) << c.musicOff << c.soundOff;
        FinishFade();
    }
}

TEST_F(CourseSelectTest, AClickWhileAnotherScreenChangeFadesIsIgnored)
{
    TransitionListener elsewhere;
    // Another listener's transition is running, so clicks on the map and on close do nothing.
    ScreenTransition::Start(app, elsewhere, 0);
    ClickMap(0);
    Click(31 + 10, 544 + 10);
    EXPECT_TRUE(Screen().visible);
    EXPECT_FALSE(app.board->visible || app.mainMenu->visible);

    // Once that transition has run out, a click on the map works again.
    FinishFade();
    ClickMap(0);
    EXPECT_TRUE(app.board->visible);
}


// --- By keyboard ----------------------------------------------------------------------------------

// Gold on the first two courses opens three; the arrows go round those three in path order.
TEST_F(CourseSelectTest, ArrowsStepOverTheOpenCoursesOnlyAndTabAlsoReachesClose)
{
    WinLaps(0, 5);
    WinLaps(1, 5);
    Ann().currentCourse = 1;
    Manager().SetFocus(&Screen());
    // The id key focus uses for the close button, alongside the course indexes.
    const int close = CourseSelectScreen::CloseId;
    const std::pair<int, int> steps[] = {
        {Zest::KeyDown, 1},   // the first key only shows the ring, on the current course
        {Zest::KeyDown, 2},  {Zest::KeyRight, 0},  // past the locked fourth and fifth
        {Zest::KeyLeft, 2},  {Zest::KeyUp, 1},
        {Zest::KeyTab, 2},   {Zest::KeyTab, close},  // Tab goes on to close, skipping the locks
        {Zest::KeyRight, 0}, {Zest::KeyTab, 1},    {Zest::KeyTab, 2},
        {Zest::KeyTab, close}, {Zest::KeyLeft, 2},
    };
    // Down and Right step one way round 0, 1, 2 and Left and Up the other, wrapping at the ends;
    // from close, Right goes to 0 and Left to 2.
    for (const auto& [key, stop] : steps) {
        PressKey(Manager(), key);
        ASSERT_TRUE(Screen().keyFocus.Shown());
        ASSERT_EQ(Screen().keyFocus.CurrentId(), stop) << "key " << key;
    }
    const CourseMapEntry& third = CourseMap::courses[2];
    // The ring ends on course 2's map picture, 80 x 80 at its map position.
    EXPECT_EQ(Screen().keyFocus.RingBounds(), Zest::Rect(third.mapX, third.mapY, 80, 80));
    EXPECT_TRUE(sounds->played.empty()) << "moving the ring is silent";

    // Return enters the ringed course as a click would.
    PressKey(Manager(), Zest::KeyReturn);
    EXPECT_EQ(sounds->played, std::vector<int>{SoundClick});
    EXPECT_FALSE(Screen().visible);
    EXPECT_TRUE(app.board->visible);
    EXPECT_EQ(Ann().currentCourse, 2);
    EXPECT_EQ(app.currentMusicTrack, CourseMusic(2));
}

TEST_F(CourseSelectTest, ReturnEntersTheCurrentCourseAndEscapeClosesLikeTheirClicks)
{
    Manager().SetFocus(&Screen());
    TransitionListener elsewhere;
    // While another transition runs, Return and Escape do nothing.
    ScreenTransition::Start(app, elsewhere, 0);
    PressKey(Manager(), Zest::KeyReturn);
    PressKey(Manager(), Zest::KeyEscape);
    EXPECT_TRUE(Screen().visible) << "not while another change of screen fades";
    FinishFade();

    // Escape goes back to the main menu and hands it the focus at once.
    PressKey(Manager(), Zest::KeyEscape);
    EXPECT_FALSE(Screen().visible);
    EXPECT_TRUE(app.mainMenu->visible);
    EXPECT_EQ(Manager().focusWidget, app.mainMenu.get());
    FinishFade();

    GameApp::HideWidget(*app.mainMenu);
    GameApp::ShowWidget(Screen());
    Manager().SetFocus(&Screen());
    // A new visit starts with the ring hidden.
    EXPECT_FALSE(Screen().keyFocus.Shown());
    Manager().KeyDown(Zest::KeyAlt);
    PressKey(Manager(), Zest::KeyReturn);  // switches the screen mode, nothing more
    Manager().KeyUp(Zest::KeyAlt);
    EXPECT_TRUE(Screen().visible);
    // Return with no ring shown enters the current course, course 0.
    PressKey(Manager(), Zest::KeyReturn);
    EXPECT_FALSE(Screen().visible);
    EXPECT_TRUE(app.board->visible);
    EXPECT_EQ(Ann().currentCourse, 0);
}

TEST_F(CourseSelectTest, AMouseClickHidesTheRing)
{
    Manager().SetFocus(&Screen());
    // Tab shows the ring.
    PressKey(Manager(), Zest::KeyTab);
    ASSERT_TRUE(Screen().keyFocus.Shown());
    Click(700, 30);  // on nothing
    EXPECT_FALSE(Screen().keyFocus.Shown());
    EXPECT_TRUE(Screen().visible);
}

// The help put up over the race takes the keys; its play gives them back to the race.
TEST_F(CourseSelectTest, TheHelpTakesTheKeysAndGivesThemBackToTheRace)
{
    Manager().SetFocus(&Screen());
    // Return goes down on the map screen and enters course 0, and it is still held when the help
    // comes up.
    Manager().KeyDown(Zest::KeyReturn);  // held down through the fade
    FinishFade();
    ASSERT_NE(Help(), nullptr);
    // The help takes the focus from the screen.
    EXPECT_EQ(Manager().focusWidget, Help());
    Manager().KeyDown(Zest::KeyReturn);  // the keyboard's repeat
    Manager().KeyUp(Zest::KeyReturn);
    PressKey(Manager(), Zest::KeyEscape);  // the help has nothing to go back to
    ASSERT_NE(Help(), nullptr);
    // Neither the held Return, its repeat, its release nor Escape closed the help.
    EXPECT_TRUE(app.race->state.countdownPending);

    // Space presses the help's play button: the help closes, the countdown is no longer pending,
    // and the focus goes back to the race board.
    PressKey(Manager(), Zest::KeySpace);
    EXPECT_EQ(Help(), nullptr);
    EXPECT_FALSE(app.race->state.countdownPending);
    EXPECT_FALSE(Ann().played);
    EXPECT_EQ(Manager().focusWidget, app.board.get());
}

}  // namespace
}  // namespace Vantro::Test
