/*
 * Checks how marking a widget dirty spreads through a stack of widgets held by a WidgetManager.
 * Each case builds a fresh Stack, lets arrange change flags or geometry, clears all dirty flags
 * and the manager's anyDirty, then runs one action and compares the four flags as a string of
 * letters.
 */
#include "framework/widgets/WidgetManager.h"

#include "framework/widgets/Widget.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Zest {
namespace {

// Three widgets bottom to top: a full-screen backdrop, a panel and a small top widget, plus a
// far-away widget above them all that never overlaps anything.
struct Stack {
    Stack()
    {
        manager.Resize(800, 600);
        backdrop.Resize(0, 0, 800, 600);
        panel.Resize(100, 100, 300, 300);
        top.Resize(150, 150, 50, 50);
        far.Resize(700, 500, 50, 50);
        for (Widget* widget : {&backdrop, &panel, &top, &far})
            manager.AddWidget(widget);
        // Construction ends with every flag cleared, so an expectation counts only the marks its
        // own action makes.
        Clean();
    }
    void Clean()
    {
        for (Widget* widget : {&backdrop, &panel, &top, &far})
            widget->dirty = false;
    }
    std::string Dirty() const
    {
        // One character per widget in stacking order B P T F, a letter when dirty and a dash when
        // clean, e.g. "-PT-" when the panel and the top are dirty.
        std::string marks;
        marks += backdrop.dirty ? 'B' : '-';
        marks += panel.dirty ? 'P' : '-';
        marks += top.dirty ? 'T' : '-';
        marks += far.dirty ? 'F' : '-';
        return marks;
    }

    Widget backdrop, panel, top, far;
    // Declared after the widgets, so the manager is destroyed before any widget it holds.
    WidgetManager manager;
};

struct SpreadCase {
    const char* what;
    void (*arrange)(Stack& s);  // may change flags and geometry before the stack is cleaned
    void (*act)(Stack& s);
    const char* expected;  // dirty marks B P T F
};

TEST(DirtyMarkingTest, ChangesSpreadUpAlwaysAndDownUntilAnOpaqueCover)
{
    // In the partial-cover case the top spans x 380 to 430 while the panel ends at 400, so the
    // walk goes on down to the backdrop. In the screen-edge case the top spans -20 to 30, and only
    // its on-screen part, 0 to 30, is tested against the panel at 0 to 300, which covers it.
    const SpreadCase cases[] = {
        {"opaque top changes: only itself", [](Stack&) {}, [](Stack& s) { s.top.MarkDirty(); }, "--T-"},
        {"panel changes: what lies above it too", [](Stack&) {}, [](Stack& s) { s.panel.MarkDirty(); }, "-PT-"},
        {"transparent top: the opaque panel covering it stops the walk",
         [](Stack& s) { s.top.hasTransparencies = true; }, [](Stack& s) { s.top.MarkDirty(); }, "-PT-"},
        {"panel with alpha is no cover", [](Stack& s) { s.top.hasTransparencies = true; s.panel.hasAlpha = true; },
         [](Stack& s) { s.top.MarkDirty(); }, "BPTF"},
        {"panel covering only part is no cover",
         [](Stack& s) { s.top.hasTransparencies = true; s.top.Resize(380, 150, 50, 50); },
         [](Stack& s) { s.top.MarkDirty(); }, "BPTF"},
        {"hidden panel is no cover", [](Stack& s) { s.top.hasTransparencies = true; s.panel.visible = false; },
         [](Stack& s) { s.top.MarkDirty(); }, "B-TF"},
        {"cover is judged on the part inside the screen",
         [](Stack& s) { s.top.hasTransparencies = true; s.panel.Resize(0, 0, 300, 300); s.top.Resize(-20, -20, 50, 50); },
         [](Stack& s) { s.top.MarkDirty(); }, "-PT-"},
        {"hiding the top redraws what it uncovers", [](Stack&) {}, [](Stack& s) { s.top.SetVisible(false); }, "-PT-"},
        {"showing the panel redraws it and what lies above", [](Stack& s) { s.panel.SetVisible(false); },
         [](Stack& s) { s.panel.SetVisible(true); }, "-PT-"},
        // The new place is caught up when the screen is drawn (the top was already dirty).
        {"moving the top redraws its old place", [](Stack&) {}, [](Stack& s) { s.top.Move(720, 520); }, "-PT-"},
        {"raising the panel redraws it over what now lies below", [](Stack&) {},
         [](Stack& s) { s.manager.BringToFront(&s.panel); }, "-P--"},
        {"removal redraws what it covered", [](Stack&) {}, [](Stack& s) { s.manager.RemoveWidget(&s.top); }, "-PT-"},
        {"overlay marks only itself", [](Stack& s) { s.panel.isOverlay = true; }, [](Stack& s) { s.panel.MarkDirtyFull(); },
         "-P--"},
        {"an already dirty widget does not spread again", [](Stack&) {},
         [](Stack& s) {
             // Set by hand, which spreads nothing, so MarkDirty on the already dirty panel adds no
             // further marks.
             s.panel.dirty = true;
             s.panel.MarkDirty();
         },
         "-P--"},
    };
    for (const SpreadCase& c : cases) {
        SCOPED_TRACE(c.what);
        Stack s;
        c.arrange(s);
        // Cleaning after arrange wipes marks made by the arranging itself, such as hiding the
        // panel.
        s.Clean();
        s.manager.anyDirty = false;
        c.act(s);
        EXPECT_EQ(s.Dirty(), c.expected);
        // Every action must also raise the manager's flag, which was reset just before it.
        EXPECT_TRUE(s.manager.anyDirty);
    }
}

TEST(DirtyMarkingTest, MarkAllDirtyAndWidgetsWithoutManager)
{
    Stack s;
    s.manager.MarkAllDirty();
    EXPECT_EQ(s.Dirty(), "BPTF");
    Widget loose;
    loose.dirty = false;
    // A widget with no manager still marks itself.
    loose.MarkDirtyFull();
    EXPECT_TRUE(loose.dirty);
}

}  // namespace
}  // namespace Zest
