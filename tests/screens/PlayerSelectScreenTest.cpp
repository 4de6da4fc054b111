// The player list and the name entry dialog, driven through the widget manager's input path.
#include "framework/fonts/ImageFont.h"
#include "framework/platform/KeyCodes.h"
#include "framework/widgets/EditWidget.h"
#include "framework/widgets/ListWidget.h"
#include "framework/widgets/ScrollbarWidget.h"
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
#include "game/screens/TransitionListener.h"
#include "tests/screens/StartupTestSupport.h"

#include <algorithm>
#include <functional>

namespace Vantro::Test {
namespace {

// Key code the manager gets for Return, sent as a down and an up by PressReturn.
constexpr int ReturnKey = 13;
// Button argument for a right-button press in MouseDown and MouseUp.
constexpr int RightClick = -1;

// Starts the game as far as the main menu with a chosen set of saved players, then works the
// player list and the name entry dialog with clicks and keys through the manager, as a player
// would.
class PlayerSelectTest : public StartupTest {
protected:
    // The start-up as it ends: the main menu alone on screen, focused. `eachUpdate`, when given,
    // runs once the screens exist and after every update from there to the settled menu.
    void StartOnMainMenu(const std::string& rootAttributes, const std::vector<std::string>& names,
                         const std::function<void()>& eachUpdate = {})
    {
        UseGameMedia();
        // With neither names nor root attributes no profile file is written, which gives the
        // first-run state where no player exists yet.
        if (!names.empty() || !rootAttributes.empty()) WriteProfiles(rootAttributes, names);
        app.PrepareStartup();
        app.updateCount = LogoScreen::StillUpdates + 1;
        app.LoadingThreadProc();  // here, on this thread: the list needs the fonts
        // Loading is completed on this thread too, so the screens exist before the first update
        // below.
        app.LoadingThreadCompleted();
        const auto update = [&] {
            Updates(1);
            if (eachUpdate) eachUpdate();
        };
        // The hook runs once before any update, so the state straight after loading is counted as
        // well.
        if (eachUpdate) eachUpdate();
        // Each wait stops after 1000 updates, so a start-up that never settles fails the asserts
        // below instead of looping: first the main menu must show with the logo gone, then its
        // fade must end.
        for (int i = 0; i < 1000 && !(app.mainMenu->visible && !app.logoScreen->visible); ++i) update();
        for (int i = 0; i < 1000 && ScreenTransition::IsRunning(app); ++i) update();
        FinishTransitions();
        ASSERT_TRUE(app.mainMenu->visible);
        ASSERT_NE(app.smallFont, nullptr);
    }

    void FinishTransitions()
    {
        for (int i = 0; i < 1000 && ScreenTransition::IsRunning(app); ++i) Updates(1);
        ASSERT_FALSE(ScreenTransition::IsRunning(app));
        Updates(1);  // widgets handed to SafeDeleteWidget go
    }

    void OpenPlayerList()
    {
        // Clicks the main menu's change-player button at its centre; the fade to the list is run
        // to its end before the list is checked.
        const auto [x, y] = Centre(app.mainMenu->changePlayerButton);
        Click(x, y);
        FinishTransitions();
        ASSERT_TRUE(app.playerSelect->visible);
    }

    void Press(const ImageButton* button)
    {
        // A null button fails here rather than being dereferenced by Centre.
        ASSERT_NE(button, nullptr);
        const auto [x, y] = Centre(*button);
        Click(x, y);
    }

    void Type(const std::string& text)
    {
        // The cast keeps bytes above 0x7F positive, so Latin-1 letters reach KeyChar as 0x80 to
        // 0xFF and not as negative values where char is signed.
        for (char c : text) Manager().KeyChar(static_cast<unsigned char>(c));
    }

    void ClickLine(int line)
    {
        const Zest::ListWidget& list = *app.playerSelect->list;
        Click(list.x + list.width / 2, list.y + Zest::ListWidget::kMargin + line * list.RowHeight() + 1);
    }

    void PressReturn()
    {
        // A down and an up each time, so the next Return is a fresh press and not a held repeat.
        Manager().KeyDown(ReturnKey);
        Manager().KeyUp(ReturnKey);
    }

    NameEntryDialog* Dialog() const { return app.playerSelect->nameEntry; }

    // Whether any part of the player list's scrollbar (the track or an arrow) would be drawn.
    bool ScrollbarShows() const
    {
        const Zest::ScrollbarWidget& bar = *app.playerSelect->scrollbar;
        // The arrows are separate widgets, so the track's own flag alone would miss arrows left
        // visible.
        return bar.visible || bar.upButton->visible || bar.downButton->visible;
    }

    std::vector<std::string> StoreNames() const
    {
        std::vector<std::string> names;
        // Names in store order, which the list's lines are compared against.
        for (int i = 0; i < app.profileStore->PlayerCount(); ++i) names.push_back(app.profileStore->GetPlayer(i).name);
        return names;
    }
};

TEST_F(PlayerSelectTest, FirstRunAsksForANameThatBecomesTheMainMenusPlayer)
{
    StartOnMainMenu("", {});
    NameEntryDialog* dialog = Dialog();
    ASSERT_NE(dialog, nullptr) << "opened over the main menu";
    // Exactly one dialog among all the manager's widgets: the first-run check must not open a
    // second.
    EXPECT_EQ(std::count_if(Manager().GetWidgets().begin(), Manager().GetWidgets().end(),
                            [](const Zest::Widget* w) { return dynamic_cast<const NameEntryDialog*>(w) != nullptr; }),
              1);
    EXPECT_EQ(Manager().focusWidget, dialog->edit.get());

    // Neither cancel nor an empty name gets past the dialog while nobody has been named.
    Press(dialog->cancelButton.get());
    // With the field empty, Return and OK are refused as well as cancel.
    PressReturn();
    Press(dialog->okButton.get());
    // One update lets any pending close take effect before the dialog is checked.
    Updates(1);
    ASSERT_EQ(Dialog(), dialog);
    EXPECT_EQ(app.profileStore->PlayerCount(), 0);

    Type("Ann");
    ASSERT_EQ(dialog->edit->text, "Ann");
    ASSERT_EQ(Manager().focusWidget, dialog->edit.get());
    // Cleared so the check below sees only the sound of this Return.
    sounds->played.clear();
    PressReturn();
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(sounds->played, std::vector<int>{SoundClick});
    EXPECT_EQ(StoreNames(), std::vector<std::string>{"Ann"});
    ASSERT_NE(app.CurrentProfile(), nullptr);
    EXPECT_EQ(app.CurrentProfile()->name, "Ann");
    EXPECT_EQ(app.currentPlayerName, "Ann");
    EXPECT_FALSE(ScreenTransition::IsRunning(app)) << "the menu stays where it is";
    EXPECT_TRUE(app.mainMenu->visible);
    Updates(2);

    // The menu now lets the player through: play reacts.
    const auto [x, y] = Centre(app.mainMenu->playButton);
    Manager().MouseMove(x, y);
    EXPECT_TRUE(app.mainMenu->playButton.hover);
}

TEST_F(PlayerSelectTest, TheNameFieldStopsAtFourteenCharacters)
{
    StartOnMainMenu("", {});
    ASSERT_NE(Dialog(), nullptr);
    // Sixteen letters are typed; the field keeps the first fourteen and drops the rest.
    Type("abcdefghijklmnop");
    EXPECT_EQ(Dialog()->edit->text, "abcdefghijklmn");
    PressReturn();
    EXPECT_EQ(StoreNames(), std::vector<std::string>{"abcdefghijklmn"});
}

// Latin-1 letters typed into the name field (0xE9 e acute, 0xDF sharp s, 0xD1 N tilde): the
// game's fonts draw them, so the field takes them; the profile file gives the bytes back unchanged.
TEST_F(PlayerSelectTest, AnAccentedNameIsTypedDrawnAndSurvivesTheProfileFile)
{
    // The literal is split after \xDF because the following 'e' is a hex digit and would otherwise
    // join the escape.
    const std::string name = "Zo\xE9 Stra\xDF" "e \xD1";
    StartOnMainMenu("", {});
    ASSERT_NE(Dialog(), nullptr);
    Type(name);
    ASSERT_EQ(Dialog()->edit->text, name) << "a character the font cannot draw would be refused";
    PressReturn();
    EXPECT_EQ(StoreNames(), std::vector<std::string>{name});
    // Each letter must be wider than 1 in both fonts that show the name.
    for (const char letter : {'\xE9', '\xDF', '\xD1'}) {
        EXPECT_GT(app.smallFont->CharWidth(letter), 1) << "name field";
        EXPECT_GT(app.mediumFont->CharWidth(letter), 1) << "main menu";
    }
    ASSERT_TRUE(app.profileStore->Save());
    // A fresh store reads the same file, so the name comes from the saved bytes and not from
    // memory.
    ProfileStore loaded(app.profileStore->FileName());
    ASSERT_TRUE(loaded.Load());
    ASSERT_EQ(loaded.PlayerCount(), 1);
    EXPECT_EQ(loaded.GetPlayer(0).name, name);
}

TEST_F(PlayerSelectTest, ARightClickAnywhereAddsThePlayerEvenWithoutAName)
{
    StartOnMainMenu("", {});
    ASSERT_NE(Dialog(), nullptr);
    Manager().MouseMove(20, 20);
    // A right-button press at a point off the dialog's buttons still adds the player, with the
    // empty name.
    Manager().MouseDown(20, 20, RightClick);
    Manager().MouseUp(20, 20, RightClick);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(StoreNames(), std::vector<std::string>{""});
    EXPECT_NE(app.CurrentProfile(), nullptr);
}

// Which player is current after the selected line is deleted.
struct DeleteCase {
    // Players saved before the start, in order.
    std::vector<std::string> names;
    // Index written as the Current root attribute.
    int current;
    // Line clicked and then deleted.
    int deleted;
    // Names expected in the store and in the list afterwards.
    std::vector<std::string> left;
    // Expected current index into left.
    int newCurrent;
};

class PlayerDeleteTest : public PlayerSelectTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(PlayerDeleteTest, DeletingKeepsTheCurrentPlayerByNameOrFallsBackToTheLast)
{
    const DeleteCase& c = GetParam();
    // Builds, for example, Current="2" as the root attribute of the written profiles.
    StartOnMainMenu("Current=\"" + std::to_string(c.current) + "\"", c.names);
    OpenPlayerList();
    PlayerSelectScreen& screen = *app.playerSelect;
    EXPECT_EQ(screen.list->selectIdx, c.current);
    ClickLine(c.deleted);
    ASSERT_EQ(screen.list->selectIdx, c.deleted);
    Press(screen.deleteButton.get());
    EXPECT_EQ(StoreNames(), c.left);
    EXPECT_EQ(screen.list->lines, c.left);
    EXPECT_EQ(app.profileStore->current, c.newCurrent);
    // The current profile is the store's entry at the new index, and its name becomes the app's
    // player name.
    EXPECT_EQ(app.CurrentProfile(), &app.profileStore->GetPlayer(c.newCurrent));
    EXPECT_EQ(app.currentPlayerName, c.left[c.newCurrent]);
    EXPECT_EQ(screen.list->selectIdx, c.newCurrent);
    EXPECT_EQ(Dialog(), nullptr);
}

// Traced: deleting current Bob at 1 from Ann, Bob, Cy leaves Ann, Cy with current 1, the last; in
// the final case current 2 is an Ann, Bob at 1 goes, and the search by name picks index 0 although
// that entry now sits at 1.
INSTANTIATE_TEST_SUITE_P(Cases, PlayerDeleteTest,
                         ::testing::Values(
                             // another player: the current one stays
                             DeleteCase{{"Ann", "Bob", "Cy"}, 0, 2, {"Ann", "Bob"}, 0},
                             // the current one: the last takes over
                             DeleteCase{{"Ann", "Bob", "Cy"}, 1, 1, {"Ann", "Cy"}, 1},
                             DeleteCase{{"Ann", "Bob", "Cy"}, 0, 0, {"Bob", "Cy"}, 1},
                             // the current one is found again by name: the first match wins
                             DeleteCase{{"Ann", "Bob", "Ann"}, 2, 1, {"Ann", "Ann"}, 0}));

TEST_F(PlayerSelectTest, DeletingTheLastPlayerAsksForANewOne)
{
    // One player, who is current, so the delete empties the store.
    StartOnMainMenu("Current=\"0\"", {"Ann"});
    OpenPlayerList();
    Press(app.playerSelect->deleteButton.get());
    EXPECT_EQ(app.profileStore->PlayerCount(), 0);
    EXPECT_EQ(app.CurrentProfile(), nullptr);
    EXPECT_EQ(app.currentPlayerName, "");
    ASSERT_NE(Dialog(), nullptr);
    // Cancel is refused again, now because the store is empty.
    Press(Dialog()->cancelButton.get());
    ASSERT_NE(Dialog(), nullptr) << "a player must be named";
    Type("Bob");
    Press(Dialog()->okButton.get());
    EXPECT_EQ(StoreNames(), std::vector<std::string>{"Bob"});
    // OK here also fades from the list back to the main menu, which then has the focus.
    FinishTransitions();
    EXPECT_TRUE(app.mainMenu->visible);
    EXPECT_FALSE(app.playerSelect->visible);
    EXPECT_EQ(Manager().focusWidget, app.mainMenu.get());
}

// A stored index that names no player selects no line; select and delete then do nothing.
TEST_F(PlayerSelectTest, ACurrentIndexOutOfRangeSelectsNoLineAndDeleteAndSelectDoNothing)
{
    // Current 7 with two players names nobody.
    StartOnMainMenu("Current=\"7\"", {"Ann", "Bob"});
    OpenPlayerList();
    PlayerSelectScreen& screen = *app.playerSelect;
    EXPECT_EQ(screen.list->selectIdx, PlayerSelectScreen::NoLine);
    Press(screen.deleteButton.get());
    EXPECT_EQ(StoreNames(), (std::vector<std::string>{"Ann", "Bob"}));
    // Select with no line starts no fade and sets no current player.
    Press(screen.selectButton.get());
    EXPECT_FALSE(ScreenTransition::IsRunning(app));
    EXPECT_TRUE(screen.visible);
    EXPECT_EQ(app.CurrentProfile(), nullptr);

    // The first tuple fixes the element type of the braced list; indexes 0 to count - 1 map to
    // themselves, while 2 of 2, -1, or any index with no players give -1.
    for (auto [current, count, line] : {std::tuple{0, 2, 0}, {1, 2, 1}, {2, 2, -1}, {-1, 2, -1}, {0, 0, -1}})
        EXPECT_EQ(PlayerSelectScreen::LineForCurrent(current, count), line) << current << " of " << count;
}

TEST_F(PlayerSelectTest, AddingAndChoosingFromTheListReturnToTheMainMenu)
{
    StartOnMainMenu("Current=\"0\"", {"Ann"});
    OpenPlayerList();
    // False while the list is open; it turns true once the fade back to the menu has ended.
    EXPECT_FALSE(app.playerSelectClosed);
    Press(app.playerSelect->addButton.get());
    ASSERT_NE(Dialog(), nullptr);
    Type("Bob");
    Press(Dialog()->okButton.get());
    EXPECT_EQ(StoreNames(), (std::vector<std::string>{"Ann", "Bob"}));
    // The added player becomes current, at the end of the store.
    EXPECT_EQ(app.CurrentProfile(), &app.profileStore->GetPlayer(1));
    FinishTransitions();
    EXPECT_TRUE(app.playerSelectClosed);
    EXPECT_TRUE(app.mainMenu->visible);
    EXPECT_EQ(Manager().focusWidget, app.mainMenu.get());

    // Back in the list: choose Ann again.
    OpenPlayerList();
    // The list opens on the current player, now Bob at 1.
    EXPECT_EQ(app.playerSelect->list->selectIdx, 1);
    ClickLine(0);
    ASSERT_EQ(app.playerSelect->list->selectIdx, 0);
    Press(app.playerSelect->selectButton.get());
    EXPECT_EQ(app.profileStore->current, 0);
    EXPECT_EQ(app.CurrentProfile(), &app.profileStore->GetPlayer(0));
    EXPECT_EQ(app.currentPlayerName, "Ann");
    FinishTransitions();
    EXPECT_TRUE(app.mainMenu->visible);
    EXPECT_FALSE(app.playerSelect->visible);
}

// Clicks on the buttons change nothing while another screen change fades.
TEST_F(PlayerSelectTest, TheButtonsWaitWhileAnotherScreenChangeFades)
{
    StartOnMainMenu("Current=\"0\"", {"Ann", "Bob"});
    OpenPlayerList();
    PlayerSelectScreen& screen = *app.playerSelect;
    TransitionListener elsewhere;
    // A fade for a listener that has nothing to do with this screen, started while the list shows.
    ScreenTransition::Start(app, elsewhere, 0);
    ClickLine(1);
    for (const ImageButton* button : {screen.deleteButton.get(), screen.addButton.get(), screen.selectButton.get(),
                                      screen.closeButton.get()})
        Press(button);
    EXPECT_EQ(StoreNames(), (std::vector<std::string>{"Ann", "Bob"}));
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(app.CurrentProfile(), &app.profileStore->GetPlayer(0));
    EXPECT_TRUE(screen.visible);
    // Close did not lead back to the menu.
    EXPECT_FALSE(app.mainMenu->visible);

    FinishTransitions();
    Press(screen.selectButton.get());
    EXPECT_EQ(app.CurrentProfile(), &app.profileStore->GetPlayer(1)) << "once the fade has ended";
    FinishTransitions();
    EXPECT_TRUE(app.mainMenu->visible);
}

// From the second start on (n players saved): the scrollbar stays hidden over the logo, the fade
// and the main menu, and on the list it shows, and works, only for more players than fit.
class PlayerScrollbarTest : public PlayerSelectTest, public ::testing::WithParamInterface<int> {};

TEST_P(PlayerScrollbarTest, TheScrollbarShowsOnlyOnTheListAndOnlyWhenThePlayersOverflowIt)
{
    const int players = GetParam();
    // Counts the updates in which any part of the scrollbar would be drawn.
    int shownUpdates = 0;
    // `players` copies of one name; duplicate names are allowed.
    StartOnMainMenu("Current=\"0\"", std::vector<std::string>(static_cast<std::size_t>(players), "Ann"),
                    [&] { shownUpdates += ScrollbarShows() ? 1 : 0; });
    EXPECT_EQ(shownUpdates, 0) << "shown behind the logo, the fade or the menu";

    const PlayerSelectScreen& screen = *app.playerSelect;
    const Zest::ScrollbarWidget& bar = *screen.scrollbar;
    ASSERT_GT(screen.list->pageSize, 1.0);
    EXPECT_EQ(bar.pageSize, screen.list->pageSize) << "the list's page size reaches its scrollbar";
    // The scrollbar's range is the player count even before the list is first opened.
    EXPECT_EQ(bar.maxValue, players);
    OpenPlayerList();
    // For 1 player nothing overflows; for 12 the list's page is smaller than the count.
    const bool overflows = players > screen.list->pageSize;
    ASSERT_EQ(overflows, players > 1) << "one player fits, twelve do not";
    EXPECT_EQ(ScrollbarShows(), overflows);
    EXPECT_EQ(bar.visible && bar.upButton->visible && bar.downButton->visible, overflows);
    if (!overflows) return;
    const Zest::Widget& down = *bar.downButton;
    // Click at the down arrow's centre.
    Click(down.x + down.width / 2, down.y + down.height / 2);
    EXPECT_EQ(screen.list->position, 1.0) << "the down arrow scrolls one line";
    // The last pixel row of the track; with 12 players and a page of p lines the position lands on
    // 12 - p.
    Click(bar.x + bar.width / 2, bar.y + bar.height - 1);
    EXPECT_EQ(screen.list->position, players - screen.list->pageSize) << "the track pages to the end";
}

INSTANTIATE_TEST_SUITE_P(Players, PlayerScrollbarTest, ::testing::Values(1, 12));

// --- By keyboard ----------------------------------------------------------------------------------

TEST_F(PlayerSelectTest, TheFirstPlayerIsNamedByKeysAloneAndTheMenuGetsTheKeysBack)
{
    StartOnMainMenu("", {});
    NameEntryDialog* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    // Escape is the dialog's cancel, refused while no player exists.
    PressKey(Manager(), Zest::KeyEscape);
    ASSERT_EQ(Dialog(), dialog) << "a first player must be named";
    Type("Ann");
    PressKey(Manager(), Zest::KeyTab);  // shows the ring, on the field
    // The ring's rectangle is exactly the field's.
    EXPECT_EQ(dialog->keyFocus.RingBounds(), Zest::Rect(dialog->edit->x, dialog->edit->y, dialog->edit->width,
                                                        dialog->edit->height));
    // A second Tab moves the ring on to OK.
    PressKey(Manager(), Zest::KeyTab);
    ASSERT_EQ(dialog->keyFocus.RingBounds(), dialog->okButton->Bounds());
    Type("x");
    EXPECT_EQ(dialog->edit->text, "Ann") << "keys go to the button the ring is on";
    // Space presses OK, closing the dialog and handing the focus to the main menu.
    PressKey(Manager(), Zest::KeySpace);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(StoreNames(), std::vector<std::string>{"Ann"});
    EXPECT_EQ(Manager().focusWidget, app.mainMenu.get());

    // The menu answers at once: Return plays.
    PressKey(Manager(), Zest::KeyReturn);
    FinishTransitions();
    EXPECT_TRUE(app.courseSelect->visible);
}

TEST_F(PlayerSelectTest, UpAndDownChooseAPlayerScrolledIntoViewAndReturnSelectsIt)
{
    std::vector<std::string> names;
    // Twelve one-letter players, A to L, more than one page holds.
    for (char c = 'A'; c <= 'L'; ++c) names.push_back(std::string(1, c));
    StartOnMainMenu("Current=\"0\"", names);
    OpenPlayerList();
    const PlayerSelectScreen& screen = *app.playerSelect;
    ASSERT_EQ(Manager().focusWidget, app.playerSelect.get());
    ASSERT_LT(screen.list->pageSize, 12.0);
    // Up on the first line leaves the selection where it is.
    PressKey(Manager(), Zest::KeyUp);
    EXPECT_EQ(screen.list->selectIdx, 0) << "stops at the first line";
    // After each Down the selected line must lie wholly inside the window from position to
    // position plus pageSize.
    for (int line = 1; line <= 11; ++line) {
        PressKey(Manager(), Zest::KeyDown);
        ASSERT_EQ(screen.list->selectIdx, line);
        ASSERT_LE(screen.list->position, line) << line;
        ASSERT_GE(screen.list->position + screen.list->pageSize, line + 1.0) << line;
    }
    PressKey(Manager(), Zest::KeyDown);
    EXPECT_EQ(screen.list->selectIdx, 11) << "stops at the last line";
    for (int i = 0; i < 11; ++i) PressKey(Manager(), Zest::KeyUp);
    EXPECT_EQ(screen.list->position, 0.0);
    PressKey(Manager(), Zest::KeyDown);
    EXPECT_FALSE(screen.keyFocus.Shown()) << "the list's keys do not show the ring";

    PressKey(Manager(), Zest::KeyReturn);
    EXPECT_EQ(app.CurrentProfile(), &app.profileStore->GetPlayer(1));
    FinishTransitions();
    EXPECT_TRUE(app.mainMenu->visible);
    EXPECT_EQ(Manager().focusWidget, app.mainMenu.get());
}

TEST_F(PlayerSelectTest, DeleteAddAndEscapeDoWhatTheirButtonsDo)
{
    StartOnMainMenu("Current=\"0\"", {"Ann", "Bob", "Cy"});
    OpenPlayerList();
    PlayerSelectScreen& screen = *app.playerSelect;
    PressKey(Manager(), Zest::KeyDown);
    PressKey(Manager(), Zest::KeyDelete);
    EXPECT_EQ(StoreNames(), (std::vector<std::string>{"Ann", "Cy"}));
    EXPECT_EQ(screen.list->lines, StoreNames());

    // Right twice: the ring shows on select, then moves to add.
    PressKey(Manager(), Zest::KeyRight);
    PressKey(Manager(), Zest::KeyRight);
    ASSERT_EQ(screen.keyFocus.RingBounds(), screen.addButton->Bounds());
    // Return presses the ringed add button.
    PressKey(Manager(), Zest::KeyReturn);
    ASSERT_NE(Dialog(), nullptr);
    Type("Dee");
    PressKey(Manager(), Zest::KeyEscape);  // cancel
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(StoreNames(), (std::vector<std::string>{"Ann", "Cy"}));
    EXPECT_EQ(Manager().focusWidget, &screen) << "the list has the keys again";
    EXPECT_FALSE(screen.keyFocus.Shown());

    // With the ring hidden again, Return is select's, not add's.
    PressKey(Manager(), Zest::KeyReturn);
    EXPECT_EQ(Dialog(), nullptr);
    // After the delete the selection is on Ann, who stayed current, so she is chosen.
    EXPECT_EQ(app.currentPlayerName, "Ann");
    FinishTransitions();
    EXPECT_TRUE(app.mainMenu->visible);
    EXPECT_FALSE(screen.visible);
}

TEST_F(PlayerSelectTest, TheRingShowsAfterAKeyAndAMousePressHidesIt)
{
    StartOnMainMenu("Current=\"0\"", {"Ann", "Bob"});
    OpenPlayerList();
    const PlayerSelectScreen& screen = *app.playerSelect;
    EXPECT_FALSE(screen.keyFocus.Shown());
    // Tab shows the ring, on select first.
    PressKey(Manager(), Zest::KeyTab);
    ASSERT_TRUE(screen.keyFocus.Shown());
    EXPECT_EQ(screen.keyFocus.RingBounds(), screen.selectButton->Bounds());
    ClickLine(1);
    EXPECT_FALSE(screen.keyFocus.Shown()) << "a click on the list";
    PressKey(Manager(), Zest::KeyTab);
    // A press elsewhere on the screen hides the ring as well.
    Click(20, 20);
    EXPECT_FALSE(screen.keyFocus.Shown()) << "a click on the screen";

    // Escape closes the list as close would, fading back to the main menu.
    PressKey(Manager(), Zest::KeyEscape);
    FinishTransitions();
    EXPECT_TRUE(app.mainMenu->visible);
    EXPECT_FALSE(screen.visible);
}

}  // namespace
}  // namespace Vantro::Test
