/*
 * Tests OptionsScreen inside the race-dialog fixture's full application. The constructor writes
 * each button picture in a colour of its own, then builds the main menu, options, credits and keys
 * screens anew so that they load those pictures, and adds them hidden at 800 x 600. Each test
 * shows one screen, clicks fixed points or presses keys, and checks the profile store, the
 * volumes, the colour of a button's current picture, which screens are visible and which widget
 * has the focus. Screen changes take 108 updates to fade, so many checks are made right after a
 * click and again after those updates.
 */
#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/platform/KeyCodes.h"
#include "game/match/SoundIds.h"
#include "game/screens/CreditsScreen.h"
#include "game/screens/ImageButton.h"
#include "game/screens/KeysScreen.h"
#include "game/screens/OptionsScreen.h"
#include "game/screens/PauseMenu.h"
#include "tests/screens/RaceDialogFixture.h"

#include <utility>

namespace Vantro::Test {
namespace {

// Each picture a colour of its own, so a button shows which one it has loaded.
constexpr std::uint32_t EasyColour = 0xFF100001, EasyOverColour = 0xFF100002, NormalColour = 0xFF100003,
                        NormalOverColour = 0xFF100004, HardColour = 0xFF100005, HardOverColour = 0xFF100006;
// A toggle's normal and over pictures share one colour, so the colour read changes with the
// setting and not with the pointer.
constexpr std::uint32_t SoundOffColour = 0xFF200001, SoundOnColour = 0xFF200002, MusicOffColour = 0xFF300001,
                        MusicOnColour = 0xFF300002, WindowedColour = 0xFF400001, FullScreenColour = 0xFF400002;
// What the difficulty pixel reads where no picture is drawn.
constexpr std::uint32_t BackgroundColour = 0xFF000000;

// A point on each button (pictures 100 x 30; close 40 x 20).
constexpr std::pair<int, int> DifficultyAt{310, 360}, SoundAt{310, 420}, MusicAt{310, 460}, ScreenModeAt{310, 500},
    CreditsAt{310, 540}, KeysAt{100, 540}, CloseAt{680, 550};
// A point on the main menu's options button, which opens these options.
constexpr std::pair<int, int> MenuOptionsAt{550, 540};  // the main menu's options button
// A point on the pause menu's options button.
constexpr int PauseMenuOptionsX = 310, PauseMenuOptionsY = 301;

class OptionsScreenTest : public RaceDialogTest {
protected:
    OptionsScreenTest()
    {
        // Difficulty pictures differ between normal and over, so the drawn colour also shows
        // whether the pointer is over the button.
        const std::pair<const char*, std::uint32_t> pictures[] = {
            {"Easy", EasyColour},         {"EasyOver", EasyOverColour},     {"Normal", NormalColour},
            {"NormalOver", NormalOverColour}, {"Hard", HardColour},         {"HardOver", HardOverColour},
            {"SoundOff", SoundOffColour}, {"SoundOffOver", SoundOffColour}, {"SoundOn", SoundOnColour},
            {"SoundOnOver", SoundOnColour}, {"MusicOff", MusicOffColour},   {"MusicOffOver", MusicOffColour},
            {"MusicOn", MusicOnColour},   {"MusicOnOver", MusicOnColour},   {"Windowed", WindowedColour},
            {"WindowedOver", WindowedColour}, {"FullScreen", FullScreenColour}, {"FullScreenOver", FullScreenColour},
            {"Credits", 0xFF808080},      {"CreditsOver", 0xFF808080},      {"OptionsNormal", 0xFF808080},
            {"OptionsRollover", 0xFF808080}, {"Keys", 0xFF808080},           {"KeysOver", 0xFF808080}};
        // All are written to media/UI at 100 x 30.
        for (const auto& [name, colour] : pictures)
            WritePicture(std::string("media/UI/") + name + ".png", 100, 30, colour);

        // The menu is made again now that its options button has a picture.
        Manager().RemoveWidget(app.mainMenu.get());
        // The old menu is taken off the manager before it is replaced, since it was added there
        // with its pictures missing.
        app.mainMenu = std::make_unique<MainMenuScreen>(app);
        app.optionsScreen = std::make_unique<OptionsScreen>(app);
        app.creditsScreen = std::make_unique<CreditsScreen>(app);
        app.keysScreen = std::make_unique<KeysScreen>(app);
        // Each screen is sized, hidden and added; ShowOnly then decides which one shows.
        for (Zest::Widget* screen : {static_cast<Zest::Widget*>(app.mainMenu.get()),
                                     static_cast<Zest::Widget*>(app.creditsScreen.get()),
                                     static_cast<Zest::Widget*>(app.optionsScreen.get()),
                                     static_cast<Zest::Widget*>(app.keysScreen.get())}) {
            screen->Resize(0, 0, 800, 600);
            GameApp::HideWidget(*screen);
            Manager().AddWidget(screen);
        }
        // The buttons start from the store's current settings.
        app.optionsScreen->SyncButtons();
    }
    ~OptionsScreenTest() override
    {
        // 110 updates outlast the 108 a fade needs, so no fade is still running when the screens
        // are removed.
        Updates(110);  // lets any fade end
        Manager().RemoveWidget(app.optionsScreen.get());
        Manager().RemoveWidget(app.creditsScreen.get());
        Manager().RemoveWidget(app.keysScreen.get());
    }

    OptionsScreen& Options() { return *app.optionsScreen; }
    ProfileStore& Store() { return *app.profileStore; }
    // Hides the main menu, the board and the options, then shows, raises and focuses the given
    // screen; the credits and keys screens are not hidden here.
    void ShowOnly(Zest::Widget& screen)
    {
        for (Zest::Widget* other : {static_cast<Zest::Widget*>(app.mainMenu.get()), static_cast<Zest::Widget*>(app.board.get()),
                                    static_cast<Zest::Widget*>(app.optionsScreen.get())})
            GameApp::HideWidget(*other);
        GameApp::ShowWidget(screen);
        Manager().BringToFront(&screen);
        Manager().SetFocus(&screen);
    }
    void ClickAt(std::pair<int, int> point) { Click(point.first, point.second); }
    // Each picture is one colour, so the pixel at (1, 1) names the picture loaded; 0 means the
    // button has none.
    static std::uint32_t Shown(const ImageButton& button)
    {
        return button.CurrentImage() ? button.CurrentImage()->PixelAt(1, 1) : 0;
    }
    // The options screen drawn alone over black; the pixel on the difficulty button.
    std::uint32_t DrawnDifficulty()
    {
        Zest::MemoryImage image;
        image.CreateBlank(800, 600);
        Zest::Graphics g(&image);
        g.SetColor(Zest::Color(0, 0, 0));
        g.FillRect(0, 0, 800, 600);
        Options().Draw(&g);
        return image.PixelAt(DifficultyAt.first, DifficultyAt.second + 5);
    }
};

// Each toggle flips its setting in the profile store, the sound or music volume, and the picture
// it shows; a second click undoes all three.
TEST_F(OptionsScreenTest, TogglesReachTheProfileStoreTheVolumesAndTheirPictures)
{
    // Volumes that sound and music must return to when turned back on: 60 and 40 percent give 0.6
    // and 0.4.
    app.soundVolumePercent = 60;
    app.musicVolumePercent = 40;
    ShowOnly(Options());
    // Links a button and the point that clicks it to the store's flag, by reference, and to the
    // colour expected for each value of that flag.
    struct Toggle {
        const char* name;
        std::pair<int, int> at;
        const ImageButton& button;
        bool& flag;  // the store's setting
        std::uint32_t colourWhileFalse, colourWhileTrue;
    };
    const Toggle toggles[] = {
        {"sound", SoundAt, Options().soundButton, Store().soundOff, SoundOnColour, SoundOffColour},
        {"music", MusicAt, Options().musicButton, Store().musicOff, MusicOnColour, MusicOffColour},
        {"screen mode", ScreenModeAt, Options().screenModeButton, Store().fullScreen, WindowedColour,
         FullScreenColour},
    };
    for (const Toggle& t : toggles) {
        SCOPED_TRACE(t.name);
        // Every flag starts false in the fixture's store.
        ASSERT_FALSE(t.flag);
        EXPECT_EQ(Shown(t.button), t.colourWhileFalse);
        ClickAt(t.at);
        EXPECT_TRUE(t.flag);
        EXPECT_EQ(Shown(t.button), t.colourWhileTrue);
        ClickAt(t.at);
        EXPECT_FALSE(t.flag);
        EXPECT_EQ(Shown(t.button), t.colourWhileFalse);
    }
    // Each toggle was clicked twice, so sound and music are on again.
    EXPECT_DOUBLE_EQ(app.GetSfxVolume(), 0.6) << "sound back on at the stored volume";
    EXPECT_DOUBLE_EQ(app.GetMusicVolume(), 0.4);
    // Sound and music off again: both volumes are 0, and the saved text holds Snd and Mus as "1".
    ClickAt(SoundAt);
    ClickAt(MusicAt);
    EXPECT_DOUBLE_EQ(app.GetSfxVolume(), 0.0);
    EXPECT_DOUBLE_EQ(app.GetMusicVolume(), 0.0);
    const std::string saved = Store().SaveToText();
    EXPECT_NE(saved.find("Snd=\"1\" Mus=\"1\""), std::string::npos) << saved;

    // Full screen then windowed again, both asked for with 3D.
    const std::vector<std::pair<bool, bool>> modes = {{false, true}, {true, true}};
    // One screen mode request per screen mode click, in order.
    EXPECT_EQ(app.screenModes, modes);
    // Changing the screen mode leaves the focus on the options.
    EXPECT_EQ(Manager().focusWidget, &Options());
}

TEST_F(OptionsScreenTest, ButtonsFollowTheStoredSettingsWhenSynced)
{
    Store().soundOff = true;
    Store().musicOff = false;
    Store().fullScreen = true;
    // Syncing reads the store into the buttons with no click at all.
    Options().SyncButtons();
    EXPECT_EQ(Shown(Options().soundButton), SoundOffColour);
    EXPECT_EQ(Shown(Options().musicButton), MusicOnColour);
    EXPECT_EQ(Shown(Options().screenModeButton), FullScreenColour);

    // A click goes from the shown setting, not from the button's earlier state.
    ShowOnly(Options());
    // The store had sound off, so one click turns it on: a click flips the stored value.
    ClickAt(SoundAt);
    EXPECT_FALSE(Store().soundOff);
    ClickAt(ScreenModeAt);
    EXPECT_FALSE(Store().fullScreen);
}

TEST(OptionsScreenDifficultyTest, ClicksCycleEasyNormalHardAndDamagedValuesComeBackToEasy)
{
    // 0 goes to 1, 1 to 2 and 2 back to 0; any value outside 0 to 2, such as 3, 7 or -1, goes to
    // 0.
    const std::pair<int, int> next[] = {{0, 1}, {1, 2}, {2, 0}, {3, 0}, {7, 0}, {-1, 0}};
    for (const auto& [from, to] : next) EXPECT_EQ(OptionsScreen::NextDifficulty(from), to) << from;

    struct Case {
        int difficulty;
        bool hover;
        int picture;
    };
    // The picture index is twice the difficulty plus one when hovered, so difficulty 2 hovered
    // gives 5; any difficulty outside 0 to 2 gives NoPicture.
    const Case pictures[] = {{0, false, 0}, {0, true, 1}, {1, false, 2}, {2, true, 5},
                             {3, false, OptionsScreen::NoPicture}, {7, true, OptionsScreen::NoPicture},
                             {-1, false, OptionsScreen::NoPicture}};
    for (const Case& c : pictures)
        EXPECT_EQ(OptionsScreen::DifficultyPicture(c.difficulty, c.hover), c.picture) << c.difficulty << c.hover;
}

TEST_F(OptionsScreenTest, TheDifficultyButtonShowsAndCyclesTheStoredDifficulty)
{
    ShowOnly(Options());
    // Set after ShowOnly; the drawing reads the store at draw time.
    Store().difficulty = 1;
    EXPECT_EQ(DrawnDifficulty(), NormalColour);
    // Three clicks go 1, 2, 0 and back to 1.
    for (int i = 0; i < 3; ++i) ClickAt(DifficultyAt);
    EXPECT_EQ(Store().difficulty, 1) << "three clicks come round again";
    // The last click left the pointer on the button, so its over picture is drawn.
    EXPECT_EQ(DrawnDifficulty(), NormalOverColour) << "the pointer is over it";

    // A damaged profile: no picture at all, and a click starts again at Easy.
    Store().difficulty = 7;
    // Difficulty 7 has no picture, so the pixel stays black.
    EXPECT_EQ(DrawnDifficulty(), BackgroundColour);
    ClickAt(DifficultyAt);
    EXPECT_EQ(Store().difficulty, 0);
    EXPECT_EQ(DrawnDifficulty(), EasyOverColour);
}

TEST_F(OptionsScreenTest, FromTheMainMenuCloseFadesBackToTheMainMenu)
{
    // A stale target: opening from the main menu must set it back to the main menu.
    Options().returnTarget = OptionsScreen::ReturnToRace;  // left over from an earlier visit
    ShowOnly(*app.mainMenu);
    ClickAt(MenuOptionsAt);
    // The options show at once; the main menu hides only once the 108 updates of the fade have
    // run.
    EXPECT_TRUE(Options().visible && Options().mouseVisible);
    EXPECT_EQ(Manager().focusWidget, &Options()) << "at once, while the fade runs";
    EXPECT_EQ(Options().returnTarget, OptionsScreen::ReturnToMainMenu);
    Updates(108);
    EXPECT_FALSE(app.mainMenu->visible);

    // Close shows the main menu at once and hides the options after the fade.
    ClickAt(CloseAt);
    EXPECT_TRUE(app.mainMenu->visible);
    Updates(108);
    EXPECT_FALSE(Options().visible || Options().mouseVisible);
    EXPECT_EQ(Manager().focusWidget, app.mainMenu.get());
    // The target was the main menu, so the board stays hidden.
    EXPECT_FALSE(app.board->visible);
}

// From the pause menu the options return to the race, which resumes; the speaker shows off only
// when both music and sound are off.
TEST_F(OptionsScreenTest, FromThePauseMenuCloseResumesTheRace)
{
    PauseMenu menu(app);
    menu.Resize(0, 0, 800, 600);
    Manager().AddWidget(&menu);
    // Two rounds: music off alone, then music and sound both off; only the second leaves the
    // speaker button's state true.
    for (const bool soundOffToo : {false, true}) {
        SCOPED_TRACE(soundOffToo ? "sound off too" : "sound on");
        ShowOnly(*app.board);
        // The race is paused and held, as under the pause menu.
        State().paused = State().held = true;
        GameApp::ShowWidget(menu);
        Manager().BringToFront(&menu);
        Click(PauseMenuOptionsX, PauseMenuOptionsY);
        Updates(108);
        ASSERT_TRUE(Options().visible);
        EXPECT_FALSE(app.board->visible);

        ClickAt(MusicAt);
        // Sound is clicked only when its stored state differs from the one this round wants.
        if (soundOffToo != Store().soundOff) ClickAt(SoundAt);
        ASSERT_TRUE(Store().musicOff);
        ClickAt(CloseAt);
        EXPECT_EQ(app.speakerButton->GetState(), soundOffToo);
        EXPECT_TRUE(app.board->visible && app.board->mouseVisible);
        // The race stays paused until the fade ends; then both flags are cleared and the board has
        // the focus.
        EXPECT_TRUE(State().paused) << "not before the fade ends";
        Updates(108);
        EXPECT_FALSE(Options().visible);
        EXPECT_FALSE(State().paused || State().held);
        EXPECT_EQ(Manager().focusWidget, app.board.get());
        // Music back on and the buttons synced, so the next round starts from the same settings.
        Store().musicOff = false;
        Options().SyncButtons();
    }
    Manager().RemoveWidget(&menu);
}

TEST_F(OptionsScreenTest, CreditsOpenFromTheStartAndCloseBackToTheOptions)
{
    CreditsScreen& credits = *app.creditsScreen;
    // The credits are left mid-fade, as from an earlier visit; opening them must start again from
    // full alpha and the staff text.
    credits.alpha = -40;
    credits.counter = 900;
    credits.fading = true;
    ShowOnly(Options());
    ClickAt(CreditsAt);
    EXPECT_TRUE(credits.visible);
    EXPECT_EQ(credits.alpha, 255);
    EXPECT_EQ(credits.shownText, &CreditsScreen::StaffText);
    Updates(108);
    EXPECT_FALSE(Options().visible);
    EXPECT_EQ(Manager().focusWidget, &credits);

    ClickAt(CloseAt);
    EXPECT_TRUE(Options().visible);
    Updates(108);
    EXPECT_FALSE(credits.visible);
    EXPECT_EQ(Manager().focusWidget, &Options());
}

TEST_F(OptionsScreenTest, TheCreditsCloseWaitsWhileAnotherScreenChangeFades)
{
    CreditsScreen& credits = *app.creditsScreen;
    ShowOnly(credits);
    // While the fade runs, close does nothing; once the 110 updates have let it end, a second
    // click closes.
    StartUnrelatedFade();
    ClickAt(CloseAt);
    EXPECT_FALSE(Options().visible);
    Updates(110);
    EXPECT_TRUE(credits.visible);

    ClickAt(CloseAt);
    EXPECT_TRUE(Options().visible) << "once the fade has ended";
    Updates(108);
    EXPECT_FALSE(credits.visible);
    EXPECT_EQ(Manager().focusWidget, &Options());
}

TEST_F(OptionsScreenTest, CloseAndCreditsWaitWhileAnotherScreenChangeFades)
{
    ShowOnly(Options());
    StartUnrelatedFade();
    // Neither close nor credits leaves while the fade runs.
    ClickAt(CloseAt);
    ClickAt(CreditsAt);
    EXPECT_FALSE(app.mainMenu->visible);
    EXPECT_FALSE(app.creditsScreen->visible);
    ClickAt(SoundAt);
    EXPECT_TRUE(Store().soundOff) << "settings still change";
}

// Each key press does what the click on the ringed button does: the ring goes difficulty, sound,
// music, screen mode, credits, keys, close; Escape presses close.
TEST_F(OptionsScreenTest, KeysPressTheRingedButtonAsAClickWould)
{
    app.soundVolumePercent = 60;
    ShowOnly(Options());
    // The first key only shows the ring, on difficulty.
    Press(Zest::KeyDown);
    EXPECT_EQ(Options().keyFocus.RingBounds(), Options().difficultyButton.Bounds()) << "shown, nothing pressed";
    // Difficulty set to 0, so Return must give 1.
    Store().difficulty = 0;
    Press(Zest::KeyReturn);
    EXPECT_EQ(Store().difficulty, 1);
    ASSERT_FALSE(sounds->played.empty());
    EXPECT_EQ(sounds->played.back(), SoundClick);
    // Down moves the ring to sound, and Space presses it as Return does.
    Press(Zest::KeyDown);
    Press(Zest::KeySpace);
    EXPECT_TRUE(Store().soundOff);
    EXPECT_DOUBLE_EQ(app.GetSfxVolume(), 0.0);
    EXPECT_EQ(Shown(Options().soundButton), SoundOffColour);
    Press(Zest::KeyTab);
    Press(Zest::KeyReturn);
    EXPECT_TRUE(Store().musicOff);
    Press(Zest::KeyTab);
    Press(Zest::KeyReturn);
    EXPECT_TRUE(Store().fullScreen);
    EXPECT_EQ(Manager().focusWidget, &Options());

    // A held Return repeats nothing.
    Manager().KeyDown(Zest::KeyReturn);
    // The first KeyDown presses screen mode and turns full screen off; this repeat must not turn
    // it on again.
    Manager().KeyDown(Zest::KeyReturn);
    Manager().KeyUp(Zest::KeyReturn);
    EXPECT_FALSE(Store().fullScreen);

    // Alt+Return is the screen mode's switch, which the application makes; it presses nothing here.
    Manager().KeyDown(Zest::KeyAlt);
    // With Alt held, Return presses nothing, so full screen stays off.
    Press(Zest::KeyReturn);
    Manager().KeyUp(Zest::KeyAlt);
    EXPECT_FALSE(Store().fullScreen);

    // Escape presses close, and the target is the main menu.
    Press(Zest::KeyEscape);
    EXPECT_TRUE(app.mainMenu->visible) << "Escape closes, back to the main menu";
}

TEST_F(OptionsScreenTest, TheRingShowsOnlyAfterAKeyAndHidesOnAMousePress)
{
    ShowOnly(Options());
    EXPECT_FALSE(Options().keyFocus.Shown());
    Press(Zest::KeyTab);
    EXPECT_TRUE(Options().keyFocus.Shown());
    ClickAt(SoundAt);
    EXPECT_FALSE(Options().keyFocus.Shown());
    Press(Zest::KeyTab);
    Options().GotFocus();
    EXPECT_FALSE(Options().keyFocus.Shown());
}

// Opened from the race, the options still lead back to the race after a visit to the keys page,
// whether its button is clicked or pressed by key.
TEST_F(OptionsScreenTest, TheKeysPageComesAndGoesAndTheOptionsKeepTheirWayBack)
{
    KeysScreen& keys = *app.keysScreen;
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "by key" : "by click");
        ShowOnly(Options());
        Options().returnTarget = OptionsScreen::ReturnToRace;
        if (byKey) {
            // The first Up only shows the ring on difficulty; the next two go back round, past
            // close, to keys.
            for (int i = 0; i < 3; ++i) Press(Zest::KeyUp);  // shown on difficulty, then back round to keys
            Press(Zest::KeyReturn);
        } else {
            ClickAt(KeysAt);
        }
        EXPECT_TRUE(keys.visible);
        EXPECT_EQ(Manager().focusWidget, &keys) << "at once, while the fade runs";
        Updates(108);
        EXPECT_FALSE(Options().visible);

        // Escape on the keys page brings the options back at once and gives them the focus.
        Press(Zest::KeyEscape);
        EXPECT_TRUE(Options().visible);
        EXPECT_EQ(Manager().focusWidget, &Options());
        Updates(108);
        EXPECT_FALSE(keys.visible);
        // The visit to the keys page leaves the way back to the race unchanged.
        EXPECT_EQ(Options().returnTarget, OptionsScreen::ReturnToRace);
    }
}

}  // namespace
}  // namespace Vantro::Test
