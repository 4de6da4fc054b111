// The main menu by keyboard: the same presses as its clicks, the ring only after a key, and a
// hidden ring always meaning play.
#include "framework/platform/KeyCodes.h"
#include "game/data/PlayerProfile.h"
#include "game/data/ProfileStore.h"
#include "game/screens/MainMenuScreen.h"
#include "game/screens/WidgetWords.h"
#include "tests/screens/FakeScreenContext.h"

namespace Vantro::Test {
namespace {

using Zest::KeyEscape;
using Zest::KeyReturn;
using Zest::KeyTab;

// The main menu alone on a fake context; each test opens it with or without a current player.
class MainMenuKeysTest : public ContextTest {
protected:
    MainMenuKeysTest()
    {
        // Every button picture is written at 60 x 30 before a menu is built.
        for (const char* name : {"media/buttons/Play.png", "media/UI/x.png", "media/buttons/ChangePlayer.png",
                                 "media/UI/OptionsNormal.png"})
            WritePicture(name, 60, 30, 0xFF808080);
    }
    ~MainMenuKeysTest() override
    {
        // The menu may never have been opened, or may have been reset during the test.
        if (menu) Manager().RemoveWidget(menu.get());
    }

    void Open(bool withPlayer)
    {
        // A current player is what lets the menu play; without one Return presses nothing.
        if (withPlayer) {
            context.profiles.AddPlayer(std::make_unique<PlayerProfile>("Ann"));
            context.SetCurrentProfile(&context.profiles.GetPlayer(0));
        }
        menu = std::make_unique<MainMenuScreen>(context);
        menu->Resize(0, 0, 800, 600);
        Manager().AddWidget(menu.get());
        // Shown and focused, so the manager passes key presses to it.
        ShowWidget(*menu);
        Manager().SetFocus(menu.get());
    }
    // Keys, then what the menu raised (or "quit").
    std::string After(std::initializer_list<int> keys, bool shift = false)
    {
        // Both logs are cleared so that the result tells only what these keys did.
        context.raised.clear();
        context.calls.clear();
        // Shift stays down across every key, so each Tab goes backwards.
        if (shift) Manager().KeyDown(Zest::KeyShift);
        for (int key : keys) PressKey(Manager(), key);
        if (shift) Manager().KeyUp(Zest::KeyShift);
        // A "quit" call wins over any raised event; with neither, the answer is empty, otherwise
        // it names the last event raised.
        for (const std::string& call : context.calls)
            if (call == "quit") return call;
        if (context.raised.empty()) return "";
        switch (context.raised.back().event) {
        case ScreenEvent::Play: return "play";
        case ScreenEvent::Options: return "options";
        case ScreenEvent::ChangePlayer: return "change player";
        default: return "other";
        }
    }

    std::unique_ptr<MainMenuScreen> menu;
};

TEST_F(MainMenuKeysTest, KeysPressTheButtonsInReadingOrderLikeTheirClicks)
{
    Open(true);
    // Each case holds the keys pressed, whether Shift is held, and the result expected.
    const struct {
        std::initializer_list<int> keys;
        bool shift;
        const char* raised;
    } cases[] = {
        {{KeyReturn}, false, "play"},                         // the ring unseen: play
        {{Zest::KeySpace}, false, "play"},
        {{KeyTab, KeyTab, KeyReturn}, false, "options"},      // shown on play, then options
        {{KeyTab, KeyTab, KeyReturn}, true, "change player"}, // Shift+Tab goes back
        {{Zest::KeyDown, Zest::KeyRight, Zest::KeyRight, KeyReturn}, false, "quit"},
        {{KeyEscape}, false, "quit"},
    };
    for (const auto& c : cases) {
        // GotFocus hides the ring and forgets its place, so every case starts as a first visit.
        menu->GotFocus();  // each case a new visit
        EXPECT_EQ(After(c.keys, c.shift), c.raised);
        // Every case must make a sound.
        EXPECT_FALSE(sounds->played.empty());
        sounds->played.clear();
    }
}

TEST_F(MainMenuKeysTest, TheRingShowsAfterAKeyAndANewVisitForgetsWhereItWas)
{
    Open(true);
    EXPECT_FALSE(menu->keyFocus.Shown());
    After({KeyTab});
    EXPECT_TRUE(menu->keyFocus.Shown());
    EXPECT_EQ(menu->keyFocus.RingBounds(), menu->playButton.Bounds());
    After({KeyTab, KeyTab});  // close ringed
    // Losing and regaining the focus counts as a new visit: the ring hides, and Return plays
    // rather than pressing the close ringed before.
    Manager().SetFocus(nullptr);
    Manager().SetFocus(menu.get());
    EXPECT_FALSE(menu->keyFocus.Shown());
    EXPECT_EQ(After({KeyReturn}), "play") << "not the close ringed on the last visit";
}

TEST_F(MainMenuKeysTest, ShortcutsAndAMenuWithoutAPlayerPressNothing)
{
    Open(true);
    // Alt stays down around the Return press.
    Manager().KeyDown(Zest::KeyAlt);
    EXPECT_EQ(After({KeyReturn}), "") << "Alt+Return switches the screen mode only";
    Manager().KeyUp(Zest::KeyAlt);
    // The menu is taken down and the only player removed, so the menu opened next has no player.
    Manager().RemoveWidget(menu.get());
    menu.reset();
    context.profiles.RemovePlayer(0);
    context.SetCurrentProfile(nullptr);
    Open(false);
    EXPECT_EQ(After({KeyReturn}), "") << "no play without a player, and never close unseen";
    // With no player, the first Tab shows the ring on close, and Return then quits.
    EXPECT_EQ(After({KeyTab, KeyReturn}), "quit") << "the ring on close, seen";
}

}  // namespace
}  // namespace Vantro::Test
