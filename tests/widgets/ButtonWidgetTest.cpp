/*
 * Checks ButtonWidget through a widget screen: mouse, focus and update events go through the
 * manager, and each test reads back the calls a logging listener heard, the widget's fields or
 * screen pixels. Table tests build a fresh ButtonRig per case, while ButtonWidgetTest makes the
 * rig the fixture itself.
 */
#include "framework/widgets/ButtonWidget.h"

#include "framework/fonts/SysFont.h"
#include "framework/widgets/ButtonListener.h"
#include "tests/graphics/FakeFont.h"
#include "tests/widgets/WidgetScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Zest {
namespace {

// Records each listener callback as a short word, so a case compares the whole ordered sequence at
// once; press entries carry the click count, negative ones included.
class LogListener : public ButtonListener {
public:
    void ButtonMouseEnter(int) override { log.push_back("enter"); }
    void ButtonMouseLeave(int) override { log.push_back("leave"); }
    void ButtonPress(int, int clickCount) override { log.push_back("press " + std::to_string(clickCount)); }
    void ButtonDepress(int) override { log.push_back("click"); }
    void ButtonDownTick(int) override { log.push_back("tick"); }
    std::vector<std::string> log;
};

constexpr Color kFace(212, 212, 212);
constexpr Color kShade(132, 132, 132);

// The button covers (50, 50)-(89, 69).
struct ButtonRig : Zest::Test::WidgetScreen {
    ButtonRig()
    {
        button.Resize(50, 50, 40, 20);
        manager.AddWidget(&button);
    }

    LogListener listener;
    // Declared after the listener, so the listener exists before the button takes its address.
    ButtonWidget button{7, &listener};
};

class ButtonWidgetTest : public ::testing::Test, public ButtonRig {};

enum class Step { Move, Down, Up, LoseFocus, Disable };
struct Action {
    Step step;
    // The default point (60, 60) lies inside the button; an x of 120 is past its right edge at 89.
    int x = 60;
    int y = 60;
    int clicks = 1;
};

// Disable goes through SetDisabled, unlike the bare flag written in the tick test, which the
// manager does not react to.
void Perform(ButtonRig& rig, const Action& action)
{
    switch (action.step) {
    case Step::Move: rig.manager.MouseMove(action.x, action.y); break;
    case Step::Down: rig.Press(action.x, action.y, action.clicks); break;
    case Step::Up: rig.Release(action.x, action.y, action.clicks); break;
    case Step::LoseFocus: rig.manager.LostFocus(); break;
    case Step::Disable: rig.button.SetDisabled(true); break;
    }
}

TEST(ButtonWidget, TellsItsListenerWhatTheMouseDoes)
{
    struct Case {
        const char* what;
        std::vector<Action> actions;
        std::vector<std::string> heard;
    };
    // Only a release over the button reports a click: released at x 120 the log ends with leave,
    // while after dragging back to (61, 61) it clicks. The double-click case has no release, so no
    // click; losing the focus or being disabled while held swallows the release; a disabled button
    // reports nothing, not even enter.
    const Case cases[] = {
        {"click", {{Step::Down}, {Step::Up}}, {"enter", "press 1", "click"}},
        {"press, drag off, release", {{Step::Down}, {Step::Up, 120}}, {"enter", "press 1", "leave"}},
        {"press, drag off and back, release",
         {{Step::Down}, {Step::Move, 120}, {Step::Up, 61, 61}},
         {"enter", "press 1", "leave", "enter", "click"}},
        {"right click", {{Step::Down, 60, 60, -1}, {Step::Up, 60, 60, -1}}, {"enter", "press -1", "click"}},
        {"left double-click", {{Step::Down, 60, 60, 2}}, {"enter", "press 2"}},
        {"released after the window lost the focus",
         {{Step::Down}, {Step::LoseFocus}, {Step::Up}},
         {"enter", "press 1"}},
        {"disabled", {{Step::Disable}, {Step::Down}, {Step::Up}}, {}},
        {"disabled while held", {{Step::Down}, {Step::Disable}, {Step::Up}}, {"enter", "press 1"}},
    };
    for (const Case& c : cases) {
        ButtonRig rig;
        for (const Action& action : c.actions)
            Perform(rig, action);
        EXPECT_EQ(rig.listener.log, c.heard) << c.what;
    }
}

TEST_F(ButtonWidgetTest, TicksEveryUpdateWhileHeldOverIt)
{
    // Expected: three ticks for three updates over it, none for the two while dragged off, one
    // after coming back and none after the flag is set.
    Press(60, 60);
    Updates(3);
    manager.MouseMove(120, 60);  // dragged off: no ticks
    Updates(2);
    manager.MouseMove(60, 60);
    Updates(1);
    // Disabled while held through the bare flag, as the scrollbar does to its arrows, so the
    // manager does not release it: still neither ticks nor counts as down.
    button.disabled = true;
    Updates(2);
    EXPECT_FALSE(button.IsButtonDown());
    EXPECT_EQ(listener.log,
              (std::vector<std::string>{"enter", "press 1", "tick", "tick", "tick", "leave", "enter", "tick"}));
}

// Steps of 0.1 and 0.05 do not add up to exactly 1 in doubles; each fade still takes 1 / speed
// updates, both ways.
TEST(ButtonWidget, HoverPictureFadesInAndOutAtItsSpeeds)
{
    struct Case {
        double fadeIn, fadeOut;
        int inUpdates, outUpdates;
    };
    const Case cases[] = {{0.1, 0.05, 10, 20}, {0.05, 0.1, 20, 10}};
    for (const Case& c : cases) {
        ButtonRig rig;
        ButtonWidget& button = rig.button;
        button.overAlphaFadeInSpeed = c.fadeIn;
        button.overAlphaSpeed = c.fadeOut;
        rig.manager.MouseMove(60, 60);
        // One update short, the alpha must still be short of its limit, and the next update must
        // reach it exactly, so the last step lands on 1.0 or 0.0 rather than on a rounded sum.
        rig.Updates(c.inUpdates - 1);
        EXPECT_LT(button.overAlpha, 1.0) << c.fadeIn;
        rig.Updates(1);
        EXPECT_EQ(button.overAlpha, 1.0) << c.fadeIn;
        rig.manager.MouseMove(120, 60);
        rig.Updates(c.outUpdates - 1);
        EXPECT_GT(button.overAlpha, 0.0) << c.fadeOut;
        rig.Updates(1);
        EXPECT_EQ(button.overAlpha, 0.0) << c.fadeOut;
    }
}

TEST_F(ButtonWidgetTest, HoverPictureVanishesAtOnceWithoutFadeSpeeds)
{
    // Forced to 0.5 first so that an instant drop to 0.0 is visible, on hover in and on hover out
    // alike.
    button.overAlpha = 0.5;
    manager.MouseMove(60, 60);
    EXPECT_EQ(button.overAlpha, 0.0);
    button.overAlpha = 0.5;
    manager.MouseMove(120, 60);
    EXPECT_EQ(button.overAlpha, 0.0);
}

TEST(ButtonWidget, LabelPositionCentresOnTheLettersAboveTheBaseline)
{
    struct Case {
        int width, height, labelWidth, ascent, justify;
        ButtonWidget::Point expected;
    };
    // Justify 0 centres x at (100 - 40) / 2 = 30, 1 puts it at 100 - 40 = 60, 2 at 0. In the last
    // case integer division gives x = (41 - 40) / 2 = 0 and y = (20 - 8 / 6 - 1 + 8) / 2 = (20 - 1
    // - 1 + 8) / 2 = 13.
    const Case cases[] = {
        {100, 30, 40, 12, 0, {30, 19}},  // y = (30 - 12 / 6 - 1 + 12) / 2
        {100, 30, 40, 12, 1, {60, 19}},
        {100, 30, 40, 12, 2, {0, 19}},
        {41, 20, 40, 8, 0, {0, 13}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ButtonWidget::LabelPosition(c.width, c.height, c.labelWidth, c.ascent, c.justify), c.expected)
            << c.width << "x" << c.height << " justify " << c.justify;
    }
}

TEST_F(ButtonWidgetTest, PlainButtonIsRaisedIdleAndSunkenWhilePressed)
{
    // Idle: a white top-left and black bottom-right border, with the shade one pixel inside the
    // right edge at x 88.
    EXPECT_EQ(At(60, 60), kFace);
    EXPECT_EQ(At(50, 50), Color::White);
    EXPECT_EQ(At(89, 69), Color::Black);
    EXPECT_EQ(At(88, 60), kShade);

    Press(60, 60);
    // Pressed: the border colours swap and the shade moves to the inner top-left corner at (51,
    // 51).
    EXPECT_EQ(At(50, 50), Color::Black);
    EXPECT_EQ(At(89, 69), Color::White);
    EXPECT_EQ(At(51, 51), kShade);

    manager.MouseMove(120, 60);  // held but off it: raised again
    EXPECT_EQ(At(50, 50), Color::White);
}

TEST_F(ButtonWidgetTest, InvertedButtonLooksPressedWhileIdle)
{
    // Inverted swaps the raised and sunken looks: black top-left when idle, white while pressed.
    button.inverted = true;
    EXPECT_EQ(At(50, 50), Color::Black);
    Press(60, 60);
    EXPECT_EQ(At(50, 50), Color::White);
}

TEST_F(ButtonWidgetTest, LabelColourFollowsHoverAndMovesWhenPressed)
{
    Zest::Test::FakeFont font;
    button.SetFont(&font);
    // Draw calls are read from the font the button holds after SetFont, not from the local one.
    auto* drawn = static_cast<Zest::Test::FakeFont*>(button.font.get());
    button.label = "Go";
    button.SetColor(ButtonWidget::kLabelColor, Color(10, 20, 30));
    button.SetColor(ButtonWidget::kLabelOverColor, Color(200, 0, 0));
    const auto lastLabel = [&] {
        manager.DrawScreen();
        return drawn->calls.back();
    };
    Zest::Test::FakeFont::Call call = lastLabel();
    EXPECT_EQ(call.color, Color(10, 20, 30));
    EXPECT_EQ(call.x, 10);  // (40 - 20) / 2, in the button's own coordinates
    EXPECT_EQ(call.y, 13);  // (20 - 8 / 6 - 1 + 8) / 2
    manager.MouseMove(60, 60);
    EXPECT_EQ(lastLabel().color, Color(200, 0, 0));
    manager.MouseDown(60, 60, 1);
    call = lastLabel();
    EXPECT_EQ(call.color, Color::Black);
    // Pressed: the label turns black and shifts one pixel right and down, from (10, 13) to (11,
    // 14).
    EXPECT_EQ(call.x, 11);
    EXPECT_EQ(call.y, 14);
}

TEST_F(ButtonWidgetTest, LabelWithoutAFontGetsTheSystemSansSerif)
{
    button.label = "OK";
    manager.DrawScreen();
    // No font was set, so drawing the label must have given the button a usable system font.
    auto* font = dynamic_cast<SysFont*>(button.font.get());
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(font->IsValid());
}

// Each look is a solid picture of its own colour; the centre pixel shows which one is drawn.
TEST_F(ButtonWidgetTest, ImageButtonShowsTheLookOfItsState)
{
    MemoryImage normal, over, down, off;
    const std::pair<MemoryImage*, Color> looks[] = {
        {&normal, Color(255, 0, 0)}, {&over, Color(0, 255, 0)}, {&down, Color(0, 0, 255)}, {&off, Color(90, 90, 90)}};
    for (const auto& [image, color] : looks) {
        image->CreateBlank(40, 20);
        image->FillRect(Rect(0, 0, 40, 20), color, 0);
    }
    const Color corner(255, 0, 255);  // marks where the hover look starts
    over.FillRect(Rect(0, 0, 1, 1), corner, 0);
    button.buttonImage = &normal;
    button.overImage = &over;
    button.disabledImage = &off;
    EXPECT_EQ(At(60, 60), Color(255, 0, 0));
    manager.MouseMove(60, 60);
    EXPECT_EQ(At(60, 60), Color(0, 255, 0));
    EXPECT_EQ(At(50, 50), corner);
    manager.MouseDown(60, 60, 1);
    // With no pressed look, the hover look's marker moves from (50, 50) to (51, 51).
    EXPECT_EQ(At(51, 51), corner) << "no pressed look: the hover one, one pixel down";
    button.downImage = &down;
    // The look is assigned straight to the field, so the button is marked dirty to be drawn again
    // with it.
    button.MarkDirty();
    EXPECT_EQ(At(50, 50), Color(0, 0, 255));
    manager.MouseUp(60, 60, 1);
    manager.MouseMove(120, 120);
    button.SetDisabled(true);
    EXPECT_EQ(At(60, 60), Color(90, 90, 90));
}

TEST_F(ButtonWidgetTest, LooksCutFromOneSheetByTheirRectangles)
{
    MemoryImage sheet;
    sheet.CreateBlank(80, 20);
    sheet.FillRect(Rect(0, 0, 40, 20), Color(255, 0, 0), 0);
    sheet.FillRect(Rect(40, 0, 40, 20), Color(0, 255, 0), 0);
    button.buttonImage = &sheet;
    button.normalRect = Rect(0, 0, 40, 20);
    button.overRect = Rect(40, 0, 40, 20);
    // Pixel (85, 60) is 35 pixels into the button: red from the sheet's left half while idle,
    // green from its right half when hovered, so each cut rectangle is drawn at the button's
    // origin.
    EXPECT_EQ(At(85, 60), Color(255, 0, 0));
    manager.MouseMove(60, 60);
    EXPECT_EQ(At(85, 60), Color(0, 255, 0));
}

}  // namespace
}  // namespace Zest
