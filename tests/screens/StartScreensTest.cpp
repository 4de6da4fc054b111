#include "framework/app/LoadImageFont.h"
#include "framework/app/ReadySignal.h"
#include "framework/fonts/ImageFont.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/widgets/EditWidget.h"
#include "game/data/PlayerProfile.h"
#include "game/data/ProfileStore.h"
#include "game/match/SoundIds.h"
#include "game/screens/CourseSelectScreen.h"
#include "game/screens/LoadingScreen.h"
#include "game/screens/LogoScreen.h"
#include "game/screens/MainMenuScreen.h"
#include "game/screens/NameEntryDialog.h"
#include "game/screens/PlayerSelectScreen.h"
#include "game/screens/ScreenTransition.h"
#include "tests/screens/StartupTestSupport.h"
#include "tests/support/TestPaths.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace Vantro::Test {
namespace {

TEST(LogoScreenTest, TheLogoSlidesFromTheLeftEdgeToTheCentreInTwoHundredUpdates)
{
    // A 400-pixel logo: from -400 to 200.
    const std::pair<int, int> cases[] = {{-5, -400}, {0, -400}, {1, -397}, {100, -100}, {200, 200}, {350, 200}};
    for (const auto& [counter, x] : cases) EXPECT_EQ(LogoScreen::LogoX(-400.0f, 200.0f, counter), x) << counter;
}

TEST(LoadingScreenTest, TheCarRunsAlongTheBottomWithTheProgress)
{
    const std::pair<double, int> cases[] = {{0.0, 49}, {0.5, 376}, {24.0 / 49.0, 369}, {1.0, 703}};
    for (const auto& [progress, x] : cases) {
        const Zest::Rect rect = LoadingScreen::CarRect(progress, 73.0f, 540.0f);
        EXPECT_EQ(rect.x, x) << progress;
        EXPECT_EQ(rect.y, 516);
        EXPECT_EQ(rect.width, 48);
        EXPECT_EQ(rect.height, 48);
    }
}

// Starts `a` headless, its loading ending after `loadedAt` logo updates, and runs 1000 updates;
// whether the loading screen showed on the way.
bool RunStartUp(GameApp& a, int loadedAt)
{
    a.soundManager = std::make_unique<RecordingSounds>();
    a.widgetManager = a.CreateWidgetManager();
    a.widgetManager->Resize(800, 600);
    a.PrepareStartup();
    a.updateCount = LogoScreen::StillUpdates + 1;
    bool loadingShown = false;
    for (int update = 0; update < 1000; ++update) {
        if (update == loadedAt) a.LoadingThreadCompleted();
        a.widgetManager->UpdateFrame();
        loadingShown = loadingShown || a.loadingScreen->visible;
    }
    return loadingShown;
}

class StartScreensTest : public StartupTest {
protected:
    StartScreensTest()
    {
        auto recorder = std::make_unique<RecordingMusic>();
        music = recorder.get();
        app.musicInterface = std::move(recorder);
    }

    // The main menu alone on screen, as after the start-up fades.
    void ShowMainMenu()
    {
        app.PrepareStartup();
        app.LoadingThreadCompleted();
        GameApp::HideWidget(*app.logoScreen);
        GameApp::HideWidget(*app.loadingScreen);
        GameApp::ShowWidget(*app.mainMenu);
        Manager().BringToFront(app.mainMenu.get());
    }

    RecordingMusic* music = nullptr;  // owned by app
};

TEST_F(StartScreensTest, NothingMovesAndNoIntroPlaysUntilTheFrameworkPassesOneHundredUpdates)
{
    app.PrepareStartup();
    app.updateCount = LogoScreen::StillUpdates;
    Updates(5);
    EXPECT_EQ(app.logoScreen->counter, 0);
    EXPECT_TRUE(sounds->played.empty());

    app.updateCount = LogoScreen::StillUpdates + 1;
    Updates(3);
    EXPECT_EQ(app.logoScreen->counter, 3);
    EXPECT_EQ(sounds->played, std::vector<int>{SoundIntro}) << "started once";
}

// Wherever loading ends along the logo's timeline, the start-up ends on the main menu.
TEST_F(StartScreensTest, TheStartUpAlwaysEndsOnTheMainMenuWithTheMenuMusic)
{
    struct Case {
        int loadedAt;  // logo updates before loading has finished
        bool loadingScreenShown;
    } cases[] = {
        {50, false},   // before the logo's fade: straight to the menu
        {200, false},  // just before the logo leaves: still straight to the menu
        {201, true},   // the update after its fade to the loading screen started
        {260, true},   // during that fade
        {400, true},   // after it, while the loading screen shows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loadedAt);
        GameApp a;
        auto recorder = std::make_unique<RecordingMusic>();
        RecordingMusic* log = recorder.get();
        a.musicInterface = std::move(recorder);
        EXPECT_EQ(RunStartUp(a, c.loadedAt), c.loadingScreenShown);
        EXPECT_TRUE(a.mainMenu->visible && a.mainMenu->mouseVisible);
        EXPECT_FALSE(a.logoScreen->visible || a.loadingScreen->visible);
        // No player yet: the name entry opens over the menu with the focus in its field.
        ASSERT_NE(a.playerSelect->nameEntry, nullptr);
        EXPECT_EQ(a.widgetManager->focusWidget, a.playerSelect->nameEntry->edit.get());
        EXPECT_FALSE(ScreenTransition::IsRunning(a));
        EXPECT_EQ(log->calls, std::vector<std::string>{"fadein 1"});
    }
}

// A driver from outside (the end-to-end journeys) learns from the ready file when each screen of
// the start-up takes input, whichever way the start-up went.
TEST_F(StartScreensTest, EachFinishedChangeOfScreenNamesTheScreenNowReadyInTheReadyFile)
{
    const std::filesystem::path file = Zest::Test::ScratchDir() / "start-up-ready";
    struct Case {
        int loadedAt;
        const char* lines;
    } cases[] = {
        {50, "EditWidget\n"},                  // the name entry's field, over the main menu
        {400, "LoadingScreen\nEditWidget\n"},  // the loading screen on the way
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loadedAt);
        std::filesystem::remove(file);
        setenv(Zest::ReadySignal::Variable, file.c_str(), 1);
        GameApp a;
        unsetenv(Zest::ReadySignal::Variable);
        a.musicInterface = std::make_unique<RecordingMusic>();
        RunStartUp(a, c.loadedAt);
        EXPECT_EQ(Zest::Test::ReadFileBytes(file), c.lines);
    }
}

TEST_F(StartScreensTest, WithoutAPlayerOnlyTheCloseButtonReacts)
{
    UseGameMedia();
    ShowMainMenu();
    MainMenuScreen& menu = *app.mainMenu;
    for (ImageButton* button : {&menu.playButton, &menu.changePlayerButton, &menu.optionsButton}) {
        const auto [x, y] = Centre(*button);
        Manager().MouseMove(x, y);
        EXPECT_FALSE(button->hover) << button->x;
        Click(x, y);
    }
    EXPECT_TRUE(sounds->played.empty()) << "no rollover, no click";
    EXPECT_FALSE(ScreenTransition::IsRunning(app));
    EXPECT_FALSE(app.courseSelect->visible);

    const auto [x, y] = Centre(menu.closeButton);
    Manager().MouseMove(x, y);
    EXPECT_TRUE(menu.closeButton.hover);
    Click(x, y);
    EXPECT_TRUE(app.shutdown);
    EXPECT_TRUE(std::filesystem::exists(app.profileStore->FileName())) << "written on the way out";
}

TEST_F(StartScreensTest, APlayerIndexOutOfRangeKeepsPlayInertAndDrawsNoName)
{
    UseGameMedia();
    app.mediumFont = Zest::LoadImageFont("media/fonts/BabyKruffy17.txt", &app);
    ShowMainMenu();
    MainMenuScreen& menu = *app.mainMenu;
    auto draw = [&] {
        auto image = std::make_unique<Zest::MemoryImage>();
        image->CreateBlank(800, 600);
        Zest::Graphics g(image.get());
        menu.Draw(&g);
        const std::uint32_t* pixels = image->GetPixels();
        return std::vector<std::uint32_t>(pixels, pixels + 800 * 600);
    };
    const std::vector<std::uint32_t> noPlayer = draw();

    app.profileStore->AddPlayer(std::make_unique<PlayerProfile>("Ann"));
    app.profileStore->current = 3;
    EXPECT_EQ(draw(), noPlayer) << "players but none chosen: no name";
    const auto [x, y] = Centre(menu.playButton);
    Click(x, y);
    EXPECT_FALSE(ScreenTransition::IsRunning(app));

    app.SetCurrentProfile(&app.profileStore->GetPlayer(0));
    EXPECT_NE(draw(), noPlayer) << "the chosen player's name";
}

TEST_F(StartScreensTest, PlayCrossFadesToTheCourseSelectionOnce)
{
    UseGameMedia();
    ShowMainMenu();
    app.profileStore->AddPlayer(std::make_unique<PlayerProfile>("Ann"));
    app.SetCurrentProfile(&app.profileStore->GetPlayer(0));
    MainMenuScreen& menu = *app.mainMenu;

    const auto [x, y] = Centre(menu.playButton);
    Click(x, y);
    EXPECT_TRUE(ScreenTransition::IsRunning(app));
    EXPECT_TRUE(app.courseSelect->visible && app.courseSelect->mouseVisible);
    EXPECT_EQ(std::count(sounds->played.begin(), sounds->played.end(), SoundClick), 1);
    Click(x, y);
    EXPECT_EQ(std::count(sounds->played.begin(), sounds->played.end(), SoundClick), 1)
        << "a second click during the fade does nothing";

    Updates(120);
    EXPECT_FALSE(ScreenTransition::IsRunning(app));
    EXPECT_FALSE(menu.visible || menu.mouseVisible);
    EXPECT_EQ(Manager().focusWidget, app.courseSelect.get());
}

}  // namespace
}  // namespace Vantro::Test
