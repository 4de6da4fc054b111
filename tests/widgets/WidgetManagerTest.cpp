/*
 * Drives WidgetManager through RecordingWidget instances that each append "Name:Event args"
 * strings to one shared log, then checks the log, the manager's public state or both. The fixture
 * owns every widget it creates and sizes the manager to 800 x 600, so the full-screen "Bottom"
 * widgets in later tests cover the whole area. Most tests add widgets bottom to top, feed pointer,
 * key or focus calls, and use TakeLog both to discard setup events and to compare the events that
 * follow. The sections cover update passes that edit the list mid-pass, mouse routing and hit
 * testing, focus and keys, and stacking order.
 */
#include "framework/widgets/WidgetManager.h"

#include "tests/widgets/RecordingWidget.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

namespace Zest {
namespace {

using Test::RecordingWidget;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

// Shared setup: widgets made here live in `owned` and are logged into `log`, and stay valid for
// the whole test even after the manager lets go of them.
class WidgetManagerTest : public ::testing::Test {
protected:
    WidgetManagerTest() { manager.Resize(800, 600); }

    // Creates a widget without listing it, for tests that need a stray widget or add it later (for
    // example, from inside a handler).
    RecordingWidget& Make(const std::string& name, Rect rect)
    {
        owned.push_back(std::make_unique<RecordingWidget>(name, &log, rect));
        return *owned.back();
    }
    // Lists the new widget with AddWidget; the stacking tests show that it then sits last in
    // GetWidgets, which is the top of the stack.
    RecordingWidget& Add(const std::string& name, Rect rect)
    {
        RecordingWidget& widget = Make(name, rect);
        manager.AddWidget(&widget);
        return widget;
    }
    // Swapping with an empty vector returns everything logged so far and leaves the log empty, so
    // each check sees only events since the previous call.
    std::vector<std::string> TakeLog()
    {
        std::vector<std::string> taken;
        taken.swap(log);
        return taken;
    }
    // Widget names in GetWidgets order, bottom first; the cast holds only because every listed
    // widget in the tests that call this is a RecordingWidget.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (Widget* widget : manager.GetWidgets())
            names.push_back(static_cast<RecordingWidget*>(widget)->name);
        return names;
    }

    // Every RecordingWidget created by this fixture, including those made inside the update-pass
    // test, writes its entries here.
    std::vector<std::string> log;
    std::vector<std::unique_ptr<RecordingWidget>> owned;  // outlive the manager
    WidgetManager manager;
};

// ---- Update passes ----

struct PassCase {
    // Label for SCOPED_TRACE, so a failing case names itself.
    const char* what;
    // Run from widget C's first update, with all five widgets in A..E order, so it acts halfway
    // through the pass.
    void (*act)(WidgetManager& manager, std::vector<Widget*>& abcde);
    std::vector<int> expectedUpdates;  // per widget A..E after one pass
    // Expected GetWidgets names after the pass, bottom first.
    std::vector<std::string> expectedOrder;
};

// "remove the next one" shows D, removed before its turn, getting 0 updates, while E still gets
// its 1; raising or sinking widgets mid-pass never updates any widget twice or skips one.
TEST_F(WidgetManagerTest, UpdatePassSurvivesRemovalAndReorderFromInsideAnUpdate)
{
    const PassCase cases[] = {
        {"remove itself", [](WidgetManager& m, std::vector<Widget*>& w) { m.RemoveWidget(w[2]); },
         {1, 1, 1, 1, 1}, {"A", "B", "D", "E"}},
        {"remove the next one", [](WidgetManager& m, std::vector<Widget*>& w) { m.RemoveWidget(w[3]); },
         {1, 1, 1, 0, 1}, {"A", "B", "C", "E"}},
        {"remove an earlier one", [](WidgetManager& m, std::vector<Widget*>& w) { m.RemoveWidget(w[0]); },
         {1, 1, 1, 1, 1}, {"B", "C", "D", "E"}},
        {"remove itself and the next", [](WidgetManager& m, std::vector<Widget*>& w) {
             m.RemoveWidget(w[2]);
             m.RemoveWidget(w[3]);
         },
         {1, 1, 1, 0, 1}, {"A", "B", "E"}},
        {"raise itself", [](WidgetManager& m, std::vector<Widget*>& w) { m.BringToFront(w[2]); },
         {1, 1, 1, 1, 1}, {"A", "B", "D", "E", "C"}},
        {"raise an earlier one", [](WidgetManager& m, std::vector<Widget*>& w) { m.BringToFront(w[0]); },
         {1, 1, 1, 1, 1}, {"B", "C", "D", "E", "A"}},
        {"sink a later one below the pass", [](WidgetManager& m, std::vector<Widget*>& w) { m.PutInFront(w[4], w[0]); },
         {1, 1, 1, 1, 1}, {"A", "E", "B", "C", "D"}},
    };
    for (const PassCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh manager per case keeps the cases apart and keeps the fixture's 800 x 600 manager
        // out of it; only the log is shared.
        WidgetManager pass;
        std::vector<std::unique_ptr<RecordingWidget>> five;
        std::vector<Widget*> abcde;
        for (const char* name : {"A", "B", "C", "D", "E"}) {
            five.push_back(std::make_unique<RecordingWidget>(name, &log, Rect(0, 0, 10, 10)));
            abcde.push_back(five.back().get());
            pass.AddWidget(five.back().get());
        }
        // Guards against C updating again in the same pass, for example after "raise itself" moves
        // it to the top, so the action runs only once.
        bool acted = false;
        five[2]->onUpdate = [&] {
            if (!acted)
                c.act(pass, abcde);
            acted = true;
        };
        pass.UpdateFrame();
        std::vector<int> updates;
        for (const auto& widget : five)
            updates.push_back(widget->updateCount);
        EXPECT_EQ(updates, c.expectedUpdates);
        std::vector<std::string> order;
        for (Widget* widget : pass.GetWidgets())
            order.push_back(static_cast<RecordingWidget*>(widget)->name);
        EXPECT_EQ(order, c.expectedOrder);
        // Takes every widget back out before `five` is destroyed; for widgets already removed by
        // the case, this relies on a second RemoveWidget doing nothing, as a later test shows.
        for (Widget* widget : abcde)
            pass.RemoveWidget(widget);
    }
}

// Late is listed during A's update and still gets its one update in this pass, while A, raised
// above Late in the same handler, is not updated a second time.
TEST_F(WidgetManagerTest, WidgetAddedDuringAPassIsUpdatedOnceInIt)
{
    RecordingWidget& a = Add("A", Rect(0, 0, 10, 10));
    RecordingWidget& late = Make("Late", Rect(0, 0, 10, 10));
    a.onUpdate = [&] {
        manager.AddWidget(&late);
        manager.BringToFront(&a);  // a now sits after the new one: must not run again
    };
    manager.UpdateFrame();
    EXPECT_EQ(a.updateCount, 1);
    EXPECT_EQ(late.updateCount, 1);
    // With the handler cleared, the second frame adds nothing new, so both counts reach exactly 2.
    a.onUpdate = nullptr;
    manager.UpdateFrame();
    EXPECT_EQ(a.updateCount, 2);
    EXPECT_EQ(late.updateCount, 2);
}

// UpdateFrame returns true only if some widget marked itself dirty during the frame; the widget's
// dirty flag is cleared first so that the first frame has nothing to report.
TEST_F(WidgetManagerTest, UpdateFrameReportsWhetherAnythingWasMarkedDirty)
{
    RecordingWidget& a = Add("A", Rect(0, 0, 10, 10));
    a.dirty = false;
    EXPECT_FALSE(manager.UpdateFrame());
    a.onUpdate = [&] { a.MarkDirty(); };
    EXPECT_TRUE(manager.UpdateFrame());
    // updateCount counts both calls, whatever each one returned.
    EXPECT_EQ(manager.updateCount, 2);
}

// ---- Mouse routing ----

TEST_F(WidgetManagerTest, HoverFollowsThePointerWithLocalCoordinates)
{
    // B overlaps A from (50,50); at (60,70) the pointer is inside both, and B, listed later, wins,
    // receiving local coordinates 60-50, 70-50 = 10,20.
    Add("A", Rect(0, 0, 100, 100));
    Add("B", Rect(50, 50, 100, 100));
    manager.MouseMove(10, 20);
    manager.MouseMove(11, 20);
    manager.MouseMove(60, 70);
    // MouseExit ends the hover, hence the final "B:Leave".
    manager.MouseExit(60, 70);
    EXPECT_THAT(TakeLog(), ElementsAre("A:Enter", "A:Move 10,20", "A:Move 11,20", "A:Leave", "B:Enter",
                                       "B:Move 10,20", "B:Leave"));
}

// While the left button is held, every move goes to A as a Drag, Enter and Leave still track A's
// own bounds, and B only learns of the pointer once the button comes up.
TEST_F(WidgetManagerTest, DragOffAndBackKeepsThePressOnTheWidget)
{
    Add("A", Rect(0, 0, 100, 100));
    Add("B", Rect(200, 0, 100, 100));
    manager.MouseMove(10, 10);
    manager.MouseDown(10, 10, 1);
    TakeLog();
    manager.MouseMove(150, 10);  // off
    manager.MouseMove(250, 10);  // over B, which must not notice
    manager.MouseMove(20, 20);   // back
    manager.MouseMove(150, 10);  // off again
    manager.MouseUp(250, 10, 1);
    // "Up4 0,1" reads as button index 0 (left) with one click; after the release, hover is
    // recomputed, and B gets Enter and Move at local 250-200 = 50,10.
    EXPECT_THAT(TakeLog(), ElementsAre("A:Drag 150,10", "A:Leave", "A:Drag 250,10", "A:Drag 20,20", "A:Enter",
                                       "A:Drag 150,10", "A:Leave", "A:Up 250,10 1", "A:Up4 0,1", "B:Enter",
                                       "B:Move 50,10"));
    EXPECT_FALSE(manager.HasHeldButton());
    EXPECT_EQ(manager.overWidget, manager.GetWidgets()[1]);
}

// While A holds the left button, a right press over B also goes to A; lastDownWidget stays A until
// the last held button is released.
TEST_F(WidgetManagerTest, SecondButtonGoesToTheHeldWidgetAndUpsArriveByButton)
{
    RecordingWidget& a = Add("A", Rect(0, 0, 100, 100));
    Add("B", Rect(200, 0, 100, 100));
    manager.MouseMove(10, 10);
    manager.MouseDown(10, 10, 1);
    manager.MouseMove(210, 10);
    manager.MouseDown(210, 10, -1);  // right press over B still belongs to A
    EXPECT_EQ(manager.downButtons, WidgetManager::kLeftButton | WidgetManager::kRightButton);
    TakeLog();
    manager.MouseUp(210, 10, 1);
    EXPECT_EQ(manager.lastDownWidget, &a);
    manager.MouseUp(210, 10, -1);
    EXPECT_EQ(manager.lastDownWidget, nullptr);
    // Only the first four events are checked, so any hover events that the final release triggers
    // over B are left out of the comparison.
    const auto events = TakeLog();
    EXPECT_THAT(std::vector<std::string>(events.begin(), events.begin() + 4),
                ElementsAre("A:Up 210,10 1", "A:Up4 0,1", "A:Up 210,10 -1", "A:Up4 1,1"));
}

// Each click count maps to a button index and a click count: 1 and 2 are left (bit 1) with 1 or 2
// clicks, -1 and -2 are right (bit 2), and 3 is middle (bit 4) with one click.
TEST_F(WidgetManagerTest, ClickCountsMapToButtonAndClicks)
{
    struct Row {
        int clickCount;
        const char* down4;
        int bit;
    };
    const Row rows[] = {{1, "A:Down4 0,1", 1}, {2, "A:Down4 0,2", 1}, {-1, "A:Down4 1,1", 2},
                        {-2, "A:Down4 1,2", 2}, {3, "A:Down4 2,1", 4}};
    RecordingWidget& a = Add("A", Rect(0, 0, 100, 100));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.clickCount);
        // Hover events from the move are discarded, so events[0] is the raw Down carrying the
        // click count and events[1] is the Down4 form.
        manager.MouseMove(5, 6);
        TakeLog();
        manager.MouseDown(5, 6, row.clickCount);
        EXPECT_EQ(manager.downButtons, row.bit);
        EXPECT_TRUE(a.isDown);
        manager.MouseUp(5, 6, row.clickCount);
        EXPECT_FALSE(a.isDown);
        const auto events = TakeLog();
        ASSERT_GE(events.size(), 2u);
        EXPECT_EQ(events[0], "A:Down 5,6 " + std::to_string(row.clickCount));
        EXPECT_EQ(events[1], row.down4);
    }
}

// Each row names the widget that GetWidgetAt should report, checked against the layers listed
// below.
TEST_F(WidgetManagerTest, HitTestingHonoursInsetsHolesAndMouseVisibility)
{
    RecordingWidget& bottom = Add("Bottom", Rect(0, 0, 800, 600));
    RecordingWidget& inset = Add("Inset", Rect(100, 100, 100, 100));
    // With 10-pixel insets, Inset takes only x and y from 110 to 189, so (105,105) and (190,150)
    // fall through to Bottom.
    inset.mouseInsets = {10, 10, 10, 10};
    RecordingWidget& holed = Add("Holed", Rect(300, 100, 100, 100));
    // The hole is in local coordinates: (310,110) is local (10,10), inside the hole, so it falls
    // through; (360,160) is local (60,60) and hits Holed.
    holed.hole = Rect(0, 0, 50, 50);
    RecordingWidget& ghost = Add("Ghost", Rect(500, 100, 100, 100));
    // A widget that is not mouse-visible lets the point at (550,150) reach Bottom.
    ghost.mouseVisible = false;
    RecordingWidget& hidden = Add("Hidden", Rect(600, 100, 100, 100));
    hidden.visible = false;
    hidden.disabled = true;  // hidden, so it blocks nothing

    struct Row {
        int px, py;
        Widget* expected;
    };
    const Row rows[] = {{105, 105, &bottom}, {110, 110, &inset}, {189, 189, &inset}, {190, 150, &bottom},
                        {310, 110, &bottom}, {360, 160, &holed}, {550, 150, &bottom}, {650, 150, &bottom}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.px << "," << row.py);
        EXPECT_EQ(manager.GetWidgetAt(row.px, row.py), row.expected);
    }
}

// A disabled widget makes GetWidgetAt return nullptr over its area, so neither it nor the Bottom
// beneath receives the move, press or release.
TEST_F(WidgetManagerTest, DisabledWidgetHidesEverythingBelowItFromTheMouse)
{
    Add("Bottom", Rect(0, 0, 800, 600));
    RecordingWidget& blocker = Add("Blocker", Rect(100, 100, 100, 100));
    blocker.SetDisabled(true);
    manager.MouseMove(150, 150);
    manager.MouseDown(150, 150, 1);
    manager.MouseUp(150, 150, 1);
    EXPECT_THAT(TakeLog(), IsEmpty());
    EXPECT_EQ(manager.GetWidgetAt(150, 150), nullptr);
    blocker.SetDisabled(false);  // the pointer lies inside: hover is re-evaluated at once
    EXPECT_THAT(TakeLog(), ElementsAre("Blocker:Enter", "Blocker:Move 50,50"));
}

// Disabling sends Leave, then Up and Up4 for the held button, then LostFocus, in that order;
// afterwards, the disabled widget still covers the pointer, so the later move and release reach
// nobody.
TEST_F(WidgetManagerTest, DisablingAHoveredPressedFocusedWidgetForgetsIt)
{
    RecordingWidget& a = Add("A", Rect(0, 0, 100, 100));
    a.wantsFocus = true;
    manager.MouseMove(10, 10);
    manager.MouseDown(10, 10, 1);
    TakeLog();
    a.SetDisabled(true);
    EXPECT_THAT(TakeLog(), ElementsAre("A:Leave", "A:Up 10,10 1", "A:Up4 0,1", "A:LostFocus"));
    manager.MouseMove(20, 20);
    manager.MouseUp(20, 20, 1);
    EXPECT_THAT(TakeLog(), IsEmpty());
}

// Setting a base modal at once takes hover, the held press and focus away from the Screen below
// the dialog, in the same order as disabling does.
TEST_F(WidgetManagerTest, BaseModalCutsOffEverythingBelowAtOnce)
{
    RecordingWidget& screen = Add("Screen", Rect(0, 0, 800, 600));
    screen.wantsFocus = true;
    RecordingWidget& dialog = Add("Dialog", Rect(100, 100, 200, 200));
    manager.MouseMove(10, 10);
    manager.MouseDown(10, 10, 1);
    EXPECT_EQ(manager.focusWidget, &screen);
    TakeLog();

    manager.SetBaseModal(&dialog);
    EXPECT_THAT(TakeLog(), ElementsAre("Screen:Leave", "Screen:Up 10,10 1", "Screen:Up4 0,1", "Screen:LostFocus"));
    EXPECT_EQ(manager.focusWidget, nullptr);

    // These events land on Screen's area, which is cut off, so only the move over the dialog is
    // logged, at local 150-100 = 50,50.
    manager.MouseUp(10, 10, 1);
    manager.MouseMove(20, 20);
    manager.MouseDown(20, 20, 1);
    manager.MouseUp(20, 20, 1);
    manager.MouseMove(150, 150);
    EXPECT_THAT(TakeLog(), ElementsAre("Dialog:Enter", "Dialog:Move 50,50"));

    manager.RemoveWidget(&dialog);  // forgetting the dialog lifts the restriction
    EXPECT_EQ(manager.baseModalWidget, nullptr);
    EXPECT_THAT(TakeLog(), ElementsAre("Dialog:Leave", "Dialog:Removed", "Screen:Enter", "Screen:Move 150,150"));
}

// RemoveWidget ends every tie to the widget (hover, press, focus, defaultTab, popupCommandWidget,
// its widgetManager) before sending Removed, then passes hover to the widget now under the
// pointer.
TEST_F(WidgetManagerTest, RemovingAWidgetForgetsEveryReferenceAndHoverMovesOn)
{
    Add("Bottom", Rect(0, 0, 800, 600));
    RecordingWidget& a = Add("A", Rect(0, 0, 100, 100));
    a.wantsFocus = true;
    manager.defaultTab = &a;
    manager.popupCommandWidget = &a;
    manager.MouseMove(10, 10);
    manager.MouseDown(10, 10, 1);
    TakeLog();
    manager.RemoveWidget(&a);
    EXPECT_THAT(TakeLog(), ElementsAre("A:Leave", "A:Up 10,10 1", "A:Up4 0,1", "A:LostFocus", "A:Removed",
                                       "Bottom:Enter", "Bottom:Move 10,10"));
    EXPECT_EQ(a.widgetManager, nullptr);
    EXPECT_EQ(manager.defaultTab, nullptr);
    EXPECT_EQ(manager.popupCommandWidget, nullptr);
    EXPECT_FALSE(manager.HasHeldButton());
    manager.RemoveWidget(&a);  // twice is harmless
    EXPECT_THAT(TakeLog(), IsEmpty());
}

// A plain Widget, deleted while still listed, leaves the list by itself: the count drops to 1,
// focus and press are cleared, and hover moves to Bottom.
TEST_F(WidgetManagerTest, DeletingAListedWidgetTakesItOutOfTheList)
{
    Add("Bottom", Rect(0, 0, 800, 600));
    auto doomed = std::make_unique<Widget>();
    doomed->Resize(0, 0, 100, 100);
    manager.AddWidget(doomed.get());
    manager.SetFocus(doomed.get());
    manager.MouseMove(10, 10);
    manager.MouseDown(10, 10, 1);
    doomed.reset();
    EXPECT_EQ(manager.widgetCount, 1);
    EXPECT_EQ(manager.focusWidget, nullptr);
    EXPECT_EQ(manager.lastDownWidget, nullptr);
    EXPECT_EQ(manager.overWidget, manager.GetWidgets()[0]);
}

// Removing itself from inside its own MouseDown handler means A gets neither the later move nor
// the release; Bottom receives only the move, having never been pressed.
TEST_F(WidgetManagerTest, WidgetRemovingItselfOnMouseDownGetsNothingMore)
{
    Add("Bottom", Rect(0, 0, 800, 600));
    RecordingWidget& a = Add("A", Rect(0, 0, 100, 100));
    a.onMouseDown = [&] { manager.RemoveWidget(&a); };
    manager.MouseMove(10, 10);
    manager.MouseDown(10, 10, 1);
    TakeLog();
    manager.MouseMove(12, 12);
    manager.MouseUp(12, 12, 1);
    EXPECT_THAT(TakeLog(), ElementsAre("Bottom:Move 12,12"));
}

// A press inside the popup keeps it; a press elsewhere removes it, clears popupCommandWidget, and
// the same press still reaches Bottom.
TEST_F(WidgetManagerTest, PopupCommandWidgetGoesAwayOnAPressOutsideIt)
{
    Add("Bottom", Rect(0, 0, 800, 600));
    RecordingWidget& popup = Add("Popup", Rect(100, 100, 50, 50));
    manager.popupCommandWidget = &popup;
    manager.MouseDown(120, 120, 1);
    EXPECT_TRUE(manager.HasWidget(&popup));
    manager.MouseUp(120, 120, 1);
    manager.MouseDown(10, 10, 1);
    EXPECT_FALSE(manager.HasWidget(&popup));
    EXPECT_EQ(manager.popupCommandWidget, nullptr);
    EXPECT_EQ(manager.lastDownWidget, manager.GetWidgets()[0]);
}

// Buttons pressed middle, right, then left are released in the order left, right, middle, each at
// the latest pointer position (30,40) with click counts 1, -1 and 3.
TEST_F(WidgetManagerTest, ReleaseHeldButtonsSendsUpsLeftRightMiddle)
{
    Add("A", Rect(0, 0, 100, 100));
    manager.MouseMove(10, 10);
    manager.MouseDown(10, 10, 3);
    manager.MouseDown(10, 10, -1);
    manager.MouseDown(10, 10, 1);
    manager.MouseMove(30, 40);
    TakeLog();
    manager.ReleaseHeldButtons();
    EXPECT_THAT(TakeLog(), ElementsAre("A:Up 30,40 1", "A:Up4 0,1", "A:Up 30,40 -1", "A:Up4 1,1", "A:Up 30,40 3",
                                       "A:Up4 2,1"));
    EXPECT_EQ(manager.downButtons, 0);
    EXPECT_EQ(manager.lastDownWidget, nullptr);
}

// Moving or hiding a widget re-evaluates hover at once, without waiting for the next pointer move.
TEST_F(WidgetManagerTest, RehupMouseAfterGeometryChanges)
{
    RecordingWidget& a = Add("A", Rect(0, 0, 100, 100));
    manager.MouseMove(50, 50);
    TakeLog();
    a.Move(200, 0);  // slides away from under the pointer
    EXPECT_THAT(TakeLog(), ElementsAre("A:Leave"));
    a.Move(0, 0);
    EXPECT_THAT(TakeLog(), ElementsAre("A:Enter", "A:Move 50,50"));
    a.SetVisible(false);
    EXPECT_THAT(TakeLog(), ElementsAre("A:Leave"));
}

// ---- Focus and keys ----

TEST_F(WidgetManagerTest, WheelGoesToTheFocusedWidgetNotTheOneUnderThePointer)
{
    // The wheel goes to the focused List, even though the pointer rests over Other.
    RecordingWidget& list = Add("List", Rect(0, 0, 100, 100));
    Add("Other", Rect(200, 0, 100, 100));
    manager.SetFocus(&list);
    manager.MouseMove(250, 50);
    TakeLog();
    manager.MouseWheel(-2);
    EXPECT_THAT(TakeLog(), ElementsAre("List:Wheel -2"));
}

// Tab follows tabNext, Shift+Tab follows tabPrev, and a missing link leaves focus where it is.
TEST_F(WidgetManagerTest, TabMovesFocusAlongTheChainAndCtrlTabGoesToTheDefault)
{
    RecordingWidget& a = Add("A", Rect(0, 0, 10, 10));
    RecordingWidget& b = Add("B", Rect(0, 0, 10, 10));
    RecordingWidget& fallback = Add("Default", Rect(0, 0, 10, 10));
    a.tabNext = &b;
    b.tabPrev = &a;
    manager.defaultTab = &fallback;
    manager.SetFocus(&a);
    manager.KeyDown(WidgetManager::kTabKey);
    EXPECT_EQ(manager.focusWidget, &b);
    manager.KeyUp(WidgetManager::kTabKey);
    manager.KeyDown(WidgetManager::kTabKey);  // b has no tabNext: focus stays
    EXPECT_EQ(manager.focusWidget, &b);
    manager.KeyDown(WidgetManager::kShiftKey);
    manager.KeyDown(WidgetManager::kTabKey);
    EXPECT_EQ(manager.focusWidget, &a);
    manager.KeyUp(WidgetManager::kShiftKey);
    TakeLog();

    // With Ctrl held, the tab character goes to defaultTab, while the Ctrl key itself and the
    // later 'x' still go to the focused A.
    manager.KeyDown(WidgetManager::kCtrlKey);
    manager.KeyChar('\t');
    manager.KeyUp(WidgetManager::kTabKey);
    manager.KeyChar('x');
    EXPECT_THAT(TakeLog(), ElementsAre("A:KeyDown 17", "Default:Char 9", "A:Char 120"));
}

// Focusing an already focused widget sends nothing, and focusing a widget that is not listed drops
// the old focus without giving any focus.
TEST_F(WidgetManagerTest, SetFocusSwapsAndIgnoresWidgetsOutsideTheList)
{
    RecordingWidget& a = Add("A", Rect(0, 0, 10, 10));
    RecordingWidget& stray = Make("Stray", Rect(0, 0, 10, 10));
    manager.SetFocus(&a);
    manager.SetFocus(&a);
    manager.SetFocus(&stray);
    EXPECT_THAT(TakeLog(), ElementsAre("A:GotFocus", "A:LostFocus"));
    EXPECT_EQ(manager.focusWidget, nullptr);
}

// The handler's SetFocus(&c) runs inside SetFocus(&b), and C ends up holding focus; B is never
// told it got focus.
TEST_F(WidgetManagerTest, AFocusLostHandlerThatMovesTheFocusOnHasTheLastWord)
{
    RecordingWidget& a = Add("A", Rect(0, 0, 10, 10));
    RecordingWidget& b = Add("B", Rect(0, 0, 10, 10));
    RecordingWidget& c = Add("C", Rect(0, 0, 10, 10));
    manager.SetFocus(&a);
    a.onLostFocus = [&] { manager.SetFocus(&c); };
    TakeLog();
    manager.SetFocus(&b);
    EXPECT_THAT(TakeLog(), ElementsAre("A:LostFocus", "C:GotFocus"));
    EXPECT_EQ(manager.focusWidget, &c);
    EXPECT_TRUE(c.hasFocus);
    EXPECT_FALSE(b.hasFocus);
}

// On losing application focus, the focused widget gets KeyUp for each held key (Shift 16 before
// 'A' 65), then LostFocus, and the key state is cleared.
TEST_F(WidgetManagerTest, LosingTheApplicationFocusReleasesEveryHeldKey)
{
    RecordingWidget& a = Add("A", Rect(0, 0, 10, 10));
    RecordingWidget& b = Add("B", Rect(0, 0, 10, 10));
    manager.SetFocus(&a);
    manager.KeyDown(WidgetManager::kShiftKey);
    manager.KeyDown('A');
    manager.KeyDown(300);  // forwarded, but not recorded
    EXPECT_TRUE(manager.IsShiftDown());
    TakeLog();

    manager.LostFocus();
    EXPECT_THAT(TakeLog(), ElementsAre("A:KeyUp 16", "A:KeyUp 65", "A:LostFocus"));
    EXPECT_FALSE(manager.IsShiftDown());
    EXPECT_FALSE(manager.keyDown['A']);

    // A is told it lost focus at once, while B's GotFocus waits until the application regains
    // focus.
    manager.SetFocus(&b);  // no GotFocus while the application is in the background
    manager.GotFocus();
    EXPECT_THAT(TakeLog(), ElementsAre("A:LostFocus", "B:GotFocus"));
}

// A press on a widget that wants focus moves focus to it; a press on the plain widget leaves focus
// on Field.
TEST_F(WidgetManagerTest, PressingAWidgetThatWantsFocusGivesItFocus)
{
    RecordingWidget& field = Add("Field", Rect(0, 0, 100, 100));
    field.wantsFocus = true;
    RecordingWidget& plain = Add("Plain", Rect(200, 0, 100, 100));
    manager.MouseDown(10, 10, 1);
    manager.MouseUp(10, 10, 1);
    manager.MouseDown(210, 10, 1);
    EXPECT_EQ(manager.focusWidget, &field);
    EXPECT_TRUE(field.hasFocus);
    EXPECT_FALSE(plain.hasFocus);
    manager.MouseUp(210, 10, 1);

    // The old focus's handler takes the pressed widget away: the press goes nowhere.
    RecordingWidget& doomed = Add("Doomed", Rect(400, 0, 100, 100));
    doomed.wantsFocus = true;
    // If the old focus's LostFocus handler removes the widget being pressed, the press is dropped
    // and focus ends up with nobody.
    field.onLostFocus = [&] { manager.RemoveWidget(&doomed); };
    TakeLog();
    manager.MouseDown(410, 10, 1);
    EXPECT_THAT(TakeLog(), Not(Contains("Doomed:Down 10,10 1")));
    EXPECT_EQ(manager.focusWidget, nullptr);
}

// ---- Stacking ----

TEST_F(WidgetManagerTest, StackingOperations)
{
    // BringToFront moves a widget to the end of the list, and PutInFront(x, y) places x just above
    // y.
    RecordingWidget& a = Add("A", Rect(0, 0, 10, 10));
    RecordingWidget& b = Add("B", Rect(0, 0, 10, 10));
    RecordingWidget& c = Add("C", Rect(0, 0, 10, 10));
    manager.BringToFront(&a);
    EXPECT_EQ(Names(), (std::vector<std::string>{"B", "C", "A"}));
    manager.PutInFront(&a, &b);
    EXPECT_EQ(Names(), (std::vector<std::string>{"B", "A", "C"}));
    RecordingWidget& stray = Make("Stray", Rect());
    // When the reference widget is not listed, the widget goes to the top.
    manager.PutInFront(&b, &stray);
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "C", "B"}));
    manager.AddWidget(&c);  // already listed: stays where it is
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "C", "B"}));
    EXPECT_TRUE(manager.IsBelow(&a, &b));
    EXPECT_FALSE(manager.IsBelow(&b, &a));
    // IsBelow is false for a widget that is not listed, and the stray is not counted in
    // widgetCount.
    EXPECT_FALSE(manager.IsBelow(&stray, &b));
    EXPECT_EQ(manager.widgetCount, 3);
}

// The cursor widget stays last in the list when widgets are added after it or raised, and it
// follows the pointer, offset by its hot spot.
TEST_F(WidgetManagerTest, CursorWidgetStaysOnTop)
{
    manager.showCursorWidget = true;
    manager.AddWidget(manager.cursorWidget.get());
    RecordingWidget& a = Add("A", Rect(0, 0, 10, 10));
    EXPECT_EQ(manager.GetWidgets().back(), manager.cursorWidget.get());
    RecordingWidget& b = Add("B", Rect(0, 0, 10, 10));
    manager.BringToFront(&a);
    EXPECT_EQ(manager.GetWidgets().back(), manager.cursorWidget.get());
    EXPECT_EQ(manager.GetWidgets()[1], &a);
    (void)b;
    manager.MouseMove(40, 30);
    EXPECT_EQ(manager.cursorWidget->x, 40 - manager.cursorWidget->HotSpotX());
    EXPECT_EQ(manager.cursorWidget->y, 30 - manager.cursorWidget->HotSpotY());
    // The cursor widget belongs to the manager, so the test removes it from the list itself before
    // the test ends.
    manager.RemoveWidget(manager.cursorWidget.get());
}

}  // namespace
}  // namespace Zest
