/*
 * Drives EditWidget with key strokes and mouse clicks sent through the widget manager, using a
 * fake font of fixed-width characters so that cursor positions map to pixels. Char, Key and Ctrl
 * build strokes, and Send wraps the key in Shift or Control presses when asked. A logging listener
 * records entered text and can veto single characters or whole resulting texts. The platform is
 * started once per suite because the clipboard tests need it.
 */
#include "framework/widgets/EditWidget.h"

#include "framework/platform/Clipboard.h"
#include "framework/platform/KeyCodes.h"
#include "framework/platform/Platform.h"
#include "framework/widgets/EditListener.h"
#include "tests/graphics/FakeFont.h"
#include "tests/widgets/WidgetScreen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Zest {
namespace {

// AllowChar refuses the digits 0 to 9 only while noDigits is set; AllowText refuses a text exactly
// equal to refused.
class EditLog : public EditListener {
public:
    void EditWidgetText(int, const std::string& text) override { entered.push_back(text); }
    bool AllowChar(int, unsigned char character) override { return !noDigits || character < '0' || character > '9'; }
    bool AllowText(int, const std::string& text) override { return text != refused; }
    std::vector<std::string> entered;
    bool noDigits = false;
    std::string refused = "<none>";
};

// A key press as the platform delivers it: the key, then its character when it has one.
struct Stroke {
    int key;
    unsigned char character = 0;
    bool shift = false;
    bool ctrl = false;
};

Stroke Char(unsigned char c)
{
    // A lower-case letter gets its upper-case key, e.g. 'a' (97) becomes key 65; capitals keep
    // their own code; every other character gets key 0.
    const int key = c >= 'a' && c <= 'z' ? c - 32 : (c >= 'A' && c <= 'Z' ? c : 0);
    return {key, c};
}
Stroke Key(int key, bool shift = false, bool ctrl = false)
{
    // Backspace and Return also carry their key code as their character; other keys carry none.
    const unsigned char character = key == KeyBack || key == KeyReturn ? static_cast<unsigned char>(key) : 0;
    return {key, character, shift, ctrl};
}
// Ctrl+letter arrives as the letter key and the control code letter - 64.
Stroke Ctrl(char letter)
{
    // E.g. Ctrl('Z') sends key 'Z' (90) with character 26.
    return {letter, static_cast<unsigned char>(letter - 64), false, true};
}

// A 100 x 20 field at (20, 20) with a font of 10-pixel characters: 9 characters fit in its
// 92-pixel text area.
class EditWidgetTest : public ::testing::Test, public Zest::Test::WidgetScreen {
protected:
    static void SetUpTestSuite()
    {
        std::string error;
        ASSERT_TRUE(PlatformStartup(error)) << error;  // the clipboard needs the platform
    }
    static void TearDownTestSuite() { PlatformShutdown(); }

    EditWidgetTest()
    {
        edit.SetFont(&font);
        edit.Resize(20, 20, 100, 20);
        manager.AddWidget(&edit);
        // Focus is given up front so every key goes to the edit widget.
        manager.SetFocus(&edit);
    }
    void Send(const Stroke& stroke)
    {
        // Modifiers go down before the key and come up after it in reverse order, so the widget
        // sees them held while it handles the key.
        if (stroke.shift)
            manager.KeyDown(KeyShift);
        if (stroke.ctrl)
            manager.KeyDown(KeyControl);
        Type(stroke.key, stroke.character);
        if (stroke.ctrl)
            manager.KeyUp(KeyControl);
        if (stroke.shift)
            manager.KeyUp(KeyShift);
    }
    void TypeText(const std::string& text)
    {
        for (const char c : text)
            Send(Char(static_cast<unsigned char>(c)));
    }

    Zest::Test::FakeFont font;
    EditLog listener;
    // Declared after the font and the listener it uses, so both are built first.
    EditWidget edit{9, &listener};
};

TEST_F(EditWidgetTest, KeysEditTheTextAndMoveTheCursor)
{
    struct Case {
        const char* what;
        std::string start;  // typed first
        std::vector<Stroke> strokes;
        std::string text;
        int cursor;
        int hilite;
    };
    // Word moves treat underscores and digits as word characters: from the end of "ab cd_e1" the
    // first Ctrl+Left stops at 3 and the second at 0. In the selection cases hilitePos keeps the
    // anchor and cursorPos the moving end, e.g. three Shift+Left from 5 give cursor 2 and anchor
    // 5.
    const Case cases[] = {
        {"typing", "abc", {}, "abc", 3, -1},
        {"an accented letter", "caf", {Char(0xE9)}, "caf\xE9", 4, -1},
        {"control and delete characters are not typed", "ab", {Char(1), Char(127), Char(31)}, "ab", 2, -1},
        {"insert in the middle", "ac", {Key(KeyLeft), Char('b')}, "abc", 2, -1},
        {"backspace", "abcd", {Key(KeyBack), Key(KeyBack)}, "ab", 2, -1},
        {"backspace at the start", "ab", {Key(KeyHome), Key(KeyBack)}, "ab", 0, -1},
        {"delete", "abcd", {Key(KeyHome), Key(KeyDelete)}, "bcd", 0, -1},
        {"delete at the end", "ab", {Key(KeyDelete)}, "ab", 2, -1},
        {"shift+left selects", "abcde", {Key(KeyLeft, true), Key(KeyLeft, true), Key(KeyLeft, true)}, "abcde", 2, 5},
        {"left collapses to the selection's left end",
         "abcde",
         {Key(KeyLeft, true), Key(KeyLeft, true), Key(KeyLeft)},
         "abcde",
         3,
         -1},
        {"right collapses to its right end", "abcde", {Key(KeyHome), Key(KeyRight, true), Key(KeyRight, true), Key(KeyRight)}, "abcde", 2, -1},
        {"typing replaces the selection", "abcde", {Key(KeyHome), Key(KeyEnd, true), Char('x')}, "x", 1, -1},
        {"backspace deletes the selection", "abcde", {Key(KeyLeft, true), Key(KeyLeft, true), Key(KeyBack)}, "abc", 3, -1},
        {"ctrl+left to word starts", "ab cd_e1", {Key(KeyLeft, false, true), Key(KeyLeft, false, true)}, "ab cd_e1", 0, -1},
        {"ctrl+left from inside a word", "ab cd", {Key(KeyLeft), Key(KeyLeft, false, true)}, "ab cd", 3, -1},
        {"ctrl+right to the next word", "ab  cd", {Key(KeyHome), Key(KeyRight, false, true)}, "ab  cd", 4, -1},
        {"home and end", "abc", {Key(KeyHome), Char('x'), Key(KeyEnd), Char('y')}, "xabcy", 5, -1},
    };
    for (const Case& c : cases) {
        edit.SetText("");
        // All cases share one fixture, so the text and the selection are reset before each one.
        edit.hilitePos = -1;
        TypeText(c.start);
        for (const Stroke& stroke : c.strokes)
            Send(stroke);
        EXPECT_EQ(edit.text, c.text) << c.what;
        EXPECT_EQ(edit.cursorPos, c.cursor) << c.what;
        EXPECT_EQ(edit.hilitePos, c.hilite) << c.what;
    }
}

// A digit or a blank arrives as its key and then its character; the key alone must not end the
// selection the character is to replace.
TEST_F(EditWidgetTest, SetTextSelectsEverythingSoTypingReplacesIt)
{
    for (const unsigned char typed : {'x', '7', ' '}) {
        edit.SetText("abc", false);
        EXPECT_EQ(edit.cursorPos, 3);
        EXPECT_EQ(edit.hilitePos, 0);
        // Only the letter has a key distinct from its character; the digit and the blank use their
        // own code as key.
        Send({typed == 'x' ? 'X' : typed, typed});
        EXPECT_EQ(edit.text, std::string(1, static_cast<char>(typed)));
    }
}

TEST_F(EditWidgetTest, CapitalsTypedWithShiftHeldSelectNothing)
{
    // Shift is held only to type capitals, which must not start a selection the way Shift with an
    // arrow does.
    Send({'A', 'A', true});
    Send({'B', 'B', true});
    TypeText("cd");
    EXPECT_EQ(edit.text, "ABcd");
    EXPECT_EQ(edit.hilitePos, -1);
}

TEST_F(EditWidgetTest, LimitsInCharactersAndPixels)
{
    edit.maxChars = 8;
    TypeText("123456789");
    EXPECT_EQ(edit.text, "12345678");
    EXPECT_EQ(edit.cursorPos, 8);

    edit.SetText("");
    edit.maxChars = -1;
    edit.maxPixels = 50;
    // At 10 pixels each, 5 characters fill 50 pixels exactly and the sixth is refused, so the
    // pixel limit is inclusive.
    TypeText("abcdefg");
    EXPECT_EQ(edit.text, "abcde");

    // A width-check font measures the text on its own terms: here 20 pixels a character.
    class WideFont : public Zest::Test::FakeFont {
        int StringWidth(const std::string& text) const override { return 20 * static_cast<int>(text.size()); }
        std::unique_ptr<Font> Duplicate() const override { return std::make_unique<WideFont>(*this); }
    } wide;
    edit.SetText("");
    edit.AddWidthCheckFont(&wide, 60);
    // The width-check font measures 20 pixels a character, so 3 fit its 60-pixel limit and a
    // fourth would need 80.
    TypeText("abcdefg");
    EXPECT_EQ(edit.text, "abc");
}

TEST_F(EditWidgetTest, ARunOfTypingIsOneUndoStepAndUndoAgainRedoes)
{
    TypeText("ab ");
    edit.SetText("");  // not an edit: undo goes back past it
    TypeText("xyz");
    // Undo returns to the empty text SetText left, not to "ab "; the second Ctrl+Z goes back to
    // "xyz".
    Send(Ctrl('Z'));
    EXPECT_EQ(edit.text, "");
    Send(Ctrl('Z'));
    EXPECT_EQ(edit.text, "xyz");
    Send(Key(KeyBack));
    Send(Key(KeyBack));
    EXPECT_EQ(edit.text, "x");
    // The two backspaces form one step as well, so one undo restores both characters.
    Send(Ctrl('Z'));
    EXPECT_EQ(edit.text, "xyz");
}

TEST_F(EditWidgetTest, CutCopyAndPasteThroughTheClipboard)
{
    TypeText("hello world");
    Send(Key(KeyLeft, true));
    Send(Key(KeyLeft, true));
    Send(Ctrl('C'));
    EXPECT_EQ(GetClipboardText(), "ld");
    EXPECT_EQ(edit.hilitePos, 11) << "copying keeps the selection";
    Send(Ctrl('X'));
    EXPECT_EQ(edit.text, "hello wor");
    Send(Key(KeyHome));
    Send(Ctrl('V'));
    // Paste inserts at the cursor and leaves it after the pasted text, here at 2.
    EXPECT_EQ(edit.text, "ldhello wor");
    EXPECT_EQ(edit.cursorPos, 2);

    ASSERT_TRUE(SetClipboardText("one 1\r\ntwo"));
    edit.SetText("");
    listener.noDigits = true;
    Send(Ctrl('V'));
    EXPECT_EQ(edit.text, "one ") << "only the first line, without what the listener refuses";
}

TEST_F(EditWidgetTest, PasswordFieldShowsAndCopiesOnlyTheMask)
{
    edit.passwordChar = '*';
    // SetText with false selects the whole text, so the copy takes all six masked characters.
    edit.SetText("secret", false);
    EXPECT_EQ(edit.GetDisplayString(), "******");
    Send(Ctrl('C'));
    EXPECT_EQ(GetClipboardText(), "******");
    edit.SetFont(&font);
    auto* drawn = static_cast<Zest::Test::FakeFont*>(edit.font.get());
    manager.DrawScreen();
    ASSERT_FALSE(drawn->calls.empty());
    EXPECT_EQ(drawn->calls.front().text, "******");
}

TEST_F(EditWidgetTest, ReturnAndTheListenersVetoes)
{
    TypeText("ab1");
    Send(Key(KeyReturn));
    EXPECT_EQ(listener.entered, std::vector<std::string>{"ab1"});

    listener.noDigits = true;
    TypeText("2c");
    // With digits refused, '2' is dropped and 'c' goes in.
    EXPECT_EQ(edit.text, "ab1c");
    listener.refused = "ab1cd";
    // AllowText sees the text the keystroke would make, "ab1cd"; refusing it leaves both the text
    // and the cursor unchanged.
    Send(Char('d'));
    EXPECT_EQ(edit.text, "ab1c");
    EXPECT_EQ(edit.cursorPos, 4);
}

TEST_F(EditWidgetTest, CursorBlinksEvery41UpdatesOnlyWhileFocused)
{
    EXPECT_TRUE(edit.showingCursor);
    Updates(40);
    EXPECT_TRUE(edit.showingCursor);
    Updates(1);
    EXPECT_FALSE(edit.showingCursor);
    // The cursor toggles on each 41st update: hidden at update 41, shown again at 82.
    Updates(41);
    EXPECT_TRUE(edit.showingCursor);
    // Without the focus the cursor is hidden at once and stays hidden whatever the updates.
    manager.SetFocus(nullptr);
    EXPECT_FALSE(edit.showingCursor);
    Updates(100);
    EXPECT_FALSE(edit.showingCursor);
}

// Characters are 10 pixels wide from x = 4 in the field: a click lands in the gap nearest to it.
TEST_F(EditWidgetTest, ClicksPlaceTheCursorAndDoubleClicksSelectAWord)
{
    TypeText("ab_1 cd");
    const int left = 20;
    struct Case {
        int x, clicks, cursor, hilite;
    };
    // Gaps lie at x 4, 14, 24 and so on in the field. At 9 the gaps at 4 and 14 are equally near
    // and the result is 0; at 10 the gap at 14 is nearer, giving 1; at 38 the gap at 34 gives 3.
    // Double-clicking at 15 selects "ab_1" as 0 to 4; at 65 it selects "cd" as 5 to 7.
    const Case cases[] = {
        {left + 2, 1, 0, -1},  {left + 9, 1, 0, -1},   {left + 10, 1, 1, -1},
        {left + 38, 1, 3, -1}, {left + 95, 1, 7, -1},  // past the end: the end, not one beyond
        {left + 15, 2, 4, 0},  // in "ab_1": the word, not the blank after it
        {left + 65, 2, 7, 5},
    };
    for (const Case& c : cases) {
        Click(c.x, 30, c.clicks);
        EXPECT_EQ(edit.cursorPos, c.cursor) << "x " << c.x << " clicks " << c.clicks;
        EXPECT_EQ(edit.hilitePos, c.hilite) << "x " << c.x << " clicks " << c.clicks;
    }
}

TEST_F(EditWidgetTest, DraggingSelects)
{
    TypeText("abcdef");
    Press(20 + 15, 30);
    manager.MouseMove(20 + 45, 30);
    Release(20 + 45, 30);
    // The press at 15 lands in gap 1 and the release at 45 in gap 4; the press point becomes the
    // anchor.
    EXPECT_EQ(edit.hilitePos, 1);
    EXPECT_EQ(edit.cursorPos, 4);
    Click(20 + 45, 30);  // a click without a drag leaves no selection
    EXPECT_EQ(edit.hilitePos, -1);
}

TEST_F(EditWidgetTest, ScrollsToKeepTheCursorInView)
{
    TypeText("abcdefghijkl");
    // Twelve 10-pixel characters exceed the 92-pixel text area, so the view must have scrolled.
    EXPECT_GT(edit.leftPos, 0);
    EXPECT_LE(edit.leftPos, edit.cursorPos);
    EXPECT_LT((edit.cursorPos - edit.leftPos) * 10, 92);
    Send(Key(KeyHome));
    EXPECT_EQ(edit.leftPos, 0);
    Send(Key(KeyEnd));
    EXPECT_LT((edit.cursorPos - edit.leftPos) * 10, 92);
    EXPECT_LE(edit.leftPos, static_cast<int>(edit.text.size()));
}

// With boxes for glyphs: the selection shows its characters in colour 4 on a bar of colour 3
// while focused, and as plain text without the focus.
TEST_F(EditWidgetTest, SelectionDrawsInvertedOnlyWhileFocused)
{
    font.drawBoxes = true;
    edit.SetFont(&font);
    // SetText with false selects both characters, so the selection look shows while focused.
    edit.SetText("ab", false);
    const int glyphX = 20 + 4 + 2;  // inside the first character's box
    const int gapX = 20 + 4 + 9;  // between the two boxes
    const int rowY = 20 + 6;  // baseline (20 - 12) / 2 + 8 = 12; boxes from 4 to 11
    EXPECT_EQ(At(glyphX, rowY), Color::White);
    EXPECT_EQ(At(gapX, rowY), Color::Black);
    EXPECT_EQ(At(20, 20), Color::Black) << "outline";
    manager.SetFocus(nullptr);
    // Without the focus the colours reverse: the glyph box is black and the gap white.
    EXPECT_EQ(At(glyphX, rowY), Color::Black);
    EXPECT_EQ(At(gapX, rowY), Color::White);
}

}  // namespace
}  // namespace Zest
