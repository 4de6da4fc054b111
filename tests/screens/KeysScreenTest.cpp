#include "framework/platform/KeyCodes.h"
#include "game/data/RaceKeys.h"
#include "game/screens/KeysScreen.h"
#include "tests/screens/FakeScreenContext.h"

#include <algorithm>

namespace Vantro::Test {
namespace {

using Zest::KeyDown;
using Zest::KeyEscape;
using Zest::KeyReturn;
using Zest::KeyUp;

constexpr int Card1 = KeysScreen::CellOf(RaceAction::HandCard1, 0);
constexpr int Card2 = KeysScreen::CellOf(RaceAction::HandCard2, 0);
constexpr int FlipSecond = KeysScreen::CellOf(RaceAction::Flip, 1);
constexpr int DefaultsX = 330, DefaultsY = 550;  // on the defaults button (40 x 20 here)
constexpr int CloseX = 680, CloseY = 550;

// The Keys page alone on a fake context, with the focus.
class KeysScreenTest : public ContextTest {
protected:
    KeysScreenTest()
    {
        for (const char* name : {"Defaults", "DefaultsOver", "x", "xrollover"})
            WritePicture(std::string("media/UI/") + name + ".png", 40, 20, 0xFF808080);
        page = std::make_unique<KeysScreen>(context);
        page->Resize(0, 0, 800, 600);
        Manager().AddWidget(page.get());
        Manager().SetFocus(page.get());
    }
    ~KeysScreenTest() override { Manager().RemoveWidget(page.get()); }

    RaceKeys& Keys() { return context.keys; }
    long Saves() const { return std::count(context.calls.begin(), context.calls.end(), "keys saved"); }
    void ClickCell(int cell)
    {
        const Zest::Rect r = KeysScreen::CellBounds(cell);
        Click(r.x + r.width / 2, r.y + r.height / 2);
    }
    // Down until the ring is on `cell` (cells come row by row), then Return: listening there.
    void ListenByKeys(int cell)
    {
        Press(Zest::KeyTab);
        for (int i = 0; i < cell; ++i) Press(Zest::KeyTab);
        ASSERT_EQ(page->keyFocus.CurrentId(), cell);
        Press(KeyReturn);
        ASSERT_EQ(page->ListeningCell(), cell);
    }

    std::unique_ptr<KeysScreen> page;
};

TEST_F(KeysScreenTest, ABindableKeyRebindsTheCellAndIsSavedAtOnce)
{
    ListenByKeys(FlipSecond);
    EXPECT_NE(page->Message().find("Press a key"), std::string::npos) << page->Message();
    Press('Q');
    EXPECT_EQ(Keys().Key(RaceAction::Flip, 1), 'Q');
    EXPECT_EQ(Keys().Key(RaceAction::Flip, 0), Zest::KeySpace) << "the other place is kept";
    EXPECT_EQ(page->ListeningCell(), KeysScreen::NoCell);
    EXPECT_EQ(page->SwappedCell(), KeysScreen::NoCell);
    EXPECT_EQ(Saves(), 1);

    // Clicking a cell listens too.
    ClickCell(Card1);
    EXPECT_EQ(page->ListeningCell(), Card1);
    Press('Z');
    EXPECT_EQ(Keys().Key(RaceAction::HandCard1, 0), 'Z');
    EXPECT_EQ(Saves(), 2);
}

// A key another cell holds moves here, and that cell takes this one's old key; the page says so.
TEST_F(KeysScreenTest, AKeyHeldElsewhereIsSwappedAndTheSwapIsShown)
{
    ListenByKeys(Card1);
    Press('S');
    EXPECT_EQ(Keys().Key(RaceAction::HandCard1, 0), 'S');
    EXPECT_EQ(Keys().Key(RaceAction::HandCard2, 0), 'A');
    EXPECT_EQ(Keys().ActionFor('S'), RaceAction::HandCard1) << "never bound twice";
    EXPECT_EQ(page->SwappedCell(), Card2);
    EXPECT_NE(page->Message().find("Card 2 now has A"), std::string::npos) << page->Message();
    EXPECT_EQ(Saves(), 1);
}

// Keys a player may not bind are refused by name while the page keeps listening; Escape then
// stops listening with nothing changed, and a held key's repeat is no key at all.
TEST_F(KeysScreenTest, AKeyThatCannotBeBoundIsRefusedVisiblyAndEscapeCancels)
{
    const RaceKeys before = Keys();
    Press(Zest::KeyTab);
    Press(Zest::KeyTab);
    Manager().KeyDown(KeyReturn);
    ASSERT_EQ(page->ListeningCell(), Card1 + 1);
    Manager().KeyDown(KeyReturn);  // Return held: its repeat is no key
    EXPECT_NE(page->Message().find("Press a key"), std::string::npos) << page->Message();
    Manager().KeyUp(KeyReturn);

    Press(KeyReturn);
    EXPECT_EQ(page->Message().rfind("Return cannot be used", 0), 0u) << page->Message();
    for (const int key : {static_cast<int>(Zest::KeyTab), static_cast<int>(KeyUp), static_cast<int>(Zest::KeyF1)}) {
        SCOPED_TRACE(key);
        Press(key);
        EXPECT_EQ(page->ListeningCell(), Card1 + 1) << "listening goes on";
        EXPECT_NE(page->Message().find("cannot be used"), std::string::npos) << page->Message();
    }
    Press(KeyEscape);
    EXPECT_EQ(page->ListeningCell(), KeysScreen::NoCell);
    EXPECT_TRUE(context.raised.empty()) << "Escape while listening does not leave the page";
    EXPECT_EQ(Keys(), before);
    EXPECT_EQ(Saves(), 0);
}

TEST_F(KeysScreenTest, DefaultsRestoreEveryKeyAndSave)
{
    Keys().Bind(RaceAction::Pause, 0, 'X');
    Keys().Bind(RaceAction::HandCard3, 1, 'S');
    ClickCell(Card1);
    Click(DefaultsX, DefaultsY);
    EXPECT_EQ(Keys(), RaceKeys());
    EXPECT_EQ(page->ListeningCell(), KeysScreen::NoCell) << "the click elsewhere stopped listening";
    EXPECT_EQ(Saves(), 1);

    // By keyboard: the stops after the last cell are defaults, then close.
    Keys().Bind(RaceAction::Sound, 0, 'X');
    Press(Zest::KeyTab);
    Press(Zest::KeyLeft);
    Press(Zest::KeyLeft);
    Press(KeyReturn);
    EXPECT_EQ(Keys(), RaceKeys());
    EXPECT_EQ(Saves(), 2);
}

// Up and Down go a row at a time over the cells (wrapping); Tab, Left and Right one stop.
TEST_F(KeysScreenTest, UpAndDownMoveARowOverTheCells)
{
    Press(KeyDown);
    EXPECT_EQ(page->keyFocus.CurrentId(), Card1) << "the first key only shows the ring";
    const struct {
        int key;
        int cell;
    } steps[] = {{KeyDown, Card2},
                 {Zest::KeyRight, KeysScreen::CellOf(RaceAction::HandCard2, 1)},
                 {KeyUp, KeysScreen::CellOf(RaceAction::HandCard1, 1)},
                 {KeyUp, KeysScreen::CellOf(RaceAction::Sound, 1)},
                 {KeyDown, KeysScreen::CellOf(RaceAction::HandCard1, 1)}};
    for (const auto& step : steps) {
        Press(step.key);
        EXPECT_EQ(page->keyFocus.CurrentId(), step.cell) << step.key;
        EXPECT_EQ(page->keyFocus.RingBounds(), KeysScreen::CellBounds(step.cell));
    }
}

// Close leaves by the flow, by click and by Escape; the ring shows only after a key, and a mouse
// press or the page's return hides it.
TEST_F(KeysScreenTest, CloseAndEscapeLeaveAndTheRingShowsOnlyAfterAKey)
{
    EXPECT_FALSE(page->keyFocus.Shown());
    Press(KeyDown);
    EXPECT_TRUE(page->keyFocus.Shown());
    Click(10, 10);
    EXPECT_FALSE(page->keyFocus.Shown());
    Press(KeyDown);
    page->GotFocus();
    EXPECT_FALSE(page->keyFocus.Shown());

    Press(KeyEscape);
    Click(CloseX, CloseY);
    const std::vector<FakeScreenContext::Raised> twice(2, {Screen::Keys, ScreenEvent::Close, page.get()});
    EXPECT_EQ(context.raised, twice);

    context.changing = true;
    Press(KeyEscape);
    EXPECT_EQ(context.raised.size(), 2u) << "not while another change of screen fades";
}

}  // namespace
}  // namespace Vantro::Test
