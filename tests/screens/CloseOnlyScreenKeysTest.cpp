// The credits and the winner screen by keyboard: their one button, close, answers Return, Space
// and Escape as it answers a click; the ring shows only after a key.
#include "framework/platform/KeyCodes.h"
#include "game/data/DemoSync.h"
#include "game/screens/CreditsScreen.h"
#include "game/screens/WidgetWords.h"
#include "game/screens/WinnerScreen.h"
#include "tests/screens/FakeScreenContext.h"

#include <functional>
#include <ostream>

namespace Vantro::Test {
namespace {

// Answers every SyncLong with one fixed number and leaves SyncBytes' text as it is, so the winner
// screen gets the same values in every run.
struct FixedSync : DemoSync {
    std::int64_t SyncLong(std::int64_t) override { return 1765000000; }
    void SyncBytes(std::string&) override {}
};

// One screen under test: how to make it, which screen it is to the flow, and its close button.
struct CloseOnlyCase {
    const char* name;
    Screen screen;
    std::function<std::unique_ptr<Zest::Widget>(ScreenContext&, DemoSync&)> make;
    std::function<ImageButton&(Zest::Widget&)> closeButton;
    std::function<const Zest::KeyFocus&(Zest::Widget&)> keyFocus;
};

// Lets googletest print a case by its name.
void PrintTo(const CloseOnlyCase& c, std::ostream* os)
{
    *os << c.name;
}

// The two close-only screens; each case reaches its screen's close button and key focus by casting
// the widget to its real type.
const CloseOnlyCase Cases[] = {
    {"Credits", Screen::Credits,
     [](ScreenContext& c, DemoSync&) { return std::make_unique<CreditsScreen>(c); },
     [](Zest::Widget& w) -> ImageButton& { return static_cast<CreditsScreen&>(w).closeButton; },
     [](Zest::Widget& w) -> const Zest::KeyFocus& { return static_cast<CreditsScreen&>(w).keyFocus; }},
    {"Winner", Screen::Winner,
     [](ScreenContext& c, DemoSync& sync) { return std::make_unique<WinnerScreen>(c, sync); },
     [](Zest::Widget& w) -> ImageButton& { return static_cast<WinnerScreen&>(w).closeButton; },
     [](Zest::Widget& w) -> const Zest::KeyFocus& { return static_cast<WinnerScreen&>(w).keyFocus; }},
};

class CloseOnlyScreenKeysTest : public ContextTest, public ::testing::WithParamInterface<CloseOnlyCase> {
protected:
    CloseOnlyScreenKeysTest()
    {
        // The close button's normal and rollover pictures, 40 x 20 grey, written before the screen
        // is made.
        WritePicture("media/UI/x.png", 40, 20, 0xFF808080);
        WritePicture("media/UI/xrollover.png", 40, 20, 0xFF808080);
        // Sized to the 800 x 600 window, added to the manager, shown and focused, so key presses
        // reach it.
        screen = GetParam().make(context, sync);
        screen->Resize(0, 0, 800, 600);
        Manager().AddWidget(screen.get());
        ShowWidget(*screen);
        Manager().SetFocus(screen.get());
    }
    // Removes the screen from the manager before the unique_ptr member destroys it.
    ~CloseOnlyScreenKeysTest() override { Manager().RemoveWidget(screen.get()); }

    void Key(int key) { PressKey(Manager(), key); }
    const Zest::KeyFocus& Focus() { return GetParam().keyFocus(*screen); }
    // The single Close event this screen should raise for each press.
    std::vector<FakeScreenContext::Raised> Once()
    {
        return {{GetParam().screen, ScreenEvent::Close, screen.get()}};
    }

    FixedSync sync;
    std::unique_ptr<Zest::Widget> screen;
};

TEST_P(CloseOnlyScreenKeysTest, ReturnSpaceAndEscapePressCloseLikeAClick)
{
    for (const int key : {Zest::KeyReturn, Zest::KeySpace, Zest::KeyEscape}) {
        // Both logs are cleared, so each key on its own must raise one Close and play one click.
        context.raised.clear();
        sounds->played.clear();
        Key(key);
        EXPECT_EQ(context.raised, Once()) << key;
        EXPECT_EQ(sounds->played, std::vector<int>{SoundClick}) << key;
    }
    // Alt+Return and Ctrl+Escape are the window's, not the button's.
    context.raised.clear();
    for (const int modifier : {Zest::KeyAlt, Zest::KeyControl}) {
        Manager().KeyDown(modifier);
        Key(Zest::KeyReturn);
        Key(Zest::KeyEscape);
        Manager().KeyUp(modifier);
    }
    EXPECT_TRUE(context.raised.empty());
    // Not while another change of screen fades, as for a click.
    context.raised.clear();
    // Marks a change of screen as in progress; a key then raises nothing.
    context.changing = true;
    Key(Zest::KeyReturn);
    EXPECT_TRUE(context.raised.empty());
}

TEST_P(CloseOnlyScreenKeysTest, TheRingShowsOnCloseAfterAKeyAndHidesOnAClickOrANewVisit)
{
    EXPECT_FALSE(Focus().Shown());
    Key(Zest::KeyTab);
    ASSERT_TRUE(Focus().Shown());
    // The ring frames exactly the close button.
    EXPECT_EQ(Focus().RingBounds(), GetParam().closeButton(*screen).Bounds());
    EXPECT_TRUE(context.raised.empty()) << "Tab only shows the ring";

    Click(400, 300);  // on nothing
    EXPECT_FALSE(Focus().Shown());
    EXPECT_TRUE(context.raised.empty());

    Key(Zest::KeyTab);
    // Taking the focus away and giving it back counts as a new visit.
    Manager().SetFocus(nullptr);
    Manager().SetFocus(screen.get());
    EXPECT_FALSE(Focus().Shown()) << "shown again, the screen starts without the ring";
}

INSTANTIATE_TEST_SUITE_P(Screens, CloseOnlyScreenKeysTest, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Vantro::Test
