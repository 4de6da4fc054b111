/*
 * Random stress test for WidgetManager. A World owns the manager, a seeded mt19937 and twelve
 * ChaosWidgets. Each widget may call World::Mutate from inside its own handlers, so list changes
 * happen in the middle of dispatch. RunChaos mixes update frames, mutations, draws and input for
 * 20000 steps and checks the manager's invariants after each step. The number of seeds comes from
 * CHAOS_SEEDS and defaults to 4.
 */
#include "framework/widgets/WidgetManager.h"

#include "framework/graphics/MemoryImage.h"
#include "framework/widgets/Widget.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

namespace Zest {
namespace {

// Random input and list changes, many of them made from inside the widgets' own handlers, must
// leave the manager consistent: it refers only to listed widgets, hover and focus flags agree
// with it, and an update pass reaches every widget exactly once.
class ChaosWidget;

struct World {
    WidgetManager manager;
    std::vector<std::unique_ptr<ChaosWidget>> pool;
    std::mt19937 random;
    // Counts Update calls that came more than once in the same update pass.
    int doubleUpdates = 0;

    // Returns a value in [0, n), so n must be positive.
    int Roll(int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); }
    void Mutate();
};

class ChaosWidget : public Widget {
public:
    explicit ChaosWidget(World* owner) : world(owner) {}

    // A second call within one pass finds lastPass already equal to the manager's updateCount.
    // This needs widgetManager to be set whenever Update runs.
    void Update() override
    {
        if (lastPass == widgetManager->updateCount)
            ++world->doubleUpdates;
        lastPass = widgetManager->updateCount;
        Widget::Update();
        MaybeMutate();
    }
    bool WantsFocus() const override { return wantsFocus; }
    void MouseEnter() override
    {
        Widget::MouseEnter();
        MaybeMutate();
    }
    void MouseLeave() override
    {
        Widget::MouseLeave();
        MaybeMutate();
    }
    void MouseDown(int mx, int my, int clickCount) override
    {
        Widget::MouseDown(mx, my, clickCount);
        MaybeMutate();
    }
    void MouseUp(int mx, int my, int clickCount) override
    {
        Widget::MouseUp(mx, my, clickCount);
        MaybeMutate();
    }
    // Drag skips the base handler and only maybe mutates.
    void MouseDrag(int, int) override { MaybeMutate(); }
    void LostFocus() override
    {
        Widget::LostFocus();
        MaybeMutate();
    }

    World* world;
    bool wantsFocus = false;
    // Starts at -1, so the first pass can never count as a repeat.
    int lastPass = -1;
    // Depth is kept per widget. A mutation started here can still set off a nested mutation in
    // another widget's handler, but not in this one's.
    int depth = 0;

private:
    // While this widget is already mutating it does nothing. Otherwise it mutates one time in
    // four.
    void MaybeMutate()
    {
        if (depth > 0 || world->Roll(4) != 0)
            return;
        ++depth;
        world->Mutate();
        --depth;
    }
};

// Picks two widgets, which may be the same one. PutInFront is therefore also tried with a widget
// in front of itself.
void World::Mutate()
{
    ChaosWidget* w = pool[static_cast<std::size_t>(Roll(static_cast<int>(pool.size())))].get();
    ChaosWidget* other = pool[static_cast<std::size_t>(Roll(static_cast<int>(pool.size())))].get();
    switch (Roll(9)) {
    case 0: manager.AddWidget(w); break;
    case 1: manager.RemoveWidget(w); break;
    case 2: manager.BringToFront(w); break;
    case 3: manager.PutInFront(w, other); break;
    case 4: w->SetVisible(!w->visible); break;
    case 5: w->SetDisabled(!w->disabled); break;
    // The new position runs from -10 to 109, so widgets may sit partly off the 100-pixel screen.
    case 6: w->Move(Roll(120) - 10, Roll(120) - 10); break;
    case 7: manager.SetFocus(w); break;
    // Roll(9) leaves only 8 for this case. One time in three it makes w the base modal widget, and
    // otherwise it clears it.
    default: manager.SetBaseModal(Roll(3) == 0 ? w : nullptr); break;
    }
}

// Eight of the ten cases move the pointer to a random place in 0..109: two before a button and two
// plain moves.
void Input(World& world)
{
    WidgetManager& m = world.manager;
    const int px = world.Roll(110);
    const int py = world.Roll(110);
    const int clicks[] = {1, 2, -1, -2, 3};
    switch (world.Roll(10)) {
    // As the application sends them: every button message comes after a move to its place.
    case 0:
        m.MouseMove(px, py);
        m.MouseDown(px, py, clicks[world.Roll(5)]);
        break;
    case 1:
        m.MouseMove(px, py);
        m.MouseUp(px, py, clicks[world.Roll(5)]);
        break;
    case 2: m.MouseExit(px, py); break;
    // One key in three is 9. The rest are random from 0 to 255.
    case 3: m.KeyDown(world.Roll(3) == 0 ? 9 : world.Roll(256)); break;
    case 4: m.KeyUp(world.Roll(256)); break;
    case 5: m.LostFocus(); break;
    case 6: m.GotFocus(); break;
    case 7: m.ReleaseHeldButtons(); break;
    default: m.MouseMove(px, py); break;
    }
}

// Uses ASSERT inside a void function, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the
// run.
void ExpectConsistent(World& world)
{
    WidgetManager& m = world.manager;
    // (The base modal widget is only ever compared, so it may be one that is not listed.)
    const char* names[] = {"over", "down", "focus"};
    const Widget* held[] = {m.overWidget, m.lastDownWidget, m.focusWidget};
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(held[i] == nullptr || m.HasWidget(held[i])) << names[i];
    for (const auto& w : world.pool) {
        ASSERT_EQ(w->isOver, w.get() == m.overWidget);
        // A widget has focus only when it is the focus widget and the manager itself has focus.
        ASSERT_EQ(w->hasFocus, w.get() == m.focusWidget && m.hasFocus);
        ASSERT_EQ(w->widgetManager != nullptr, m.HasWidget(w.get()));
    }
    if (m.overWidget) {
        // The widget under the pointer must be visible, visible to the mouse and enabled.
        ASSERT_TRUE(m.overWidget->visible && m.overWidget->mouseVisible && !m.overWidget->disabled);
    }
}

void RunChaos(unsigned seed)
{
    World world;
    world.random.seed(seed);
    // A blank 100 x 100 image gives DrawScreen a place to draw.
    MemoryImage screen;
    screen.CreateBlank(100, 100);
    world.manager.Resize(100, 100);
    world.manager.SetScreenImage(&screen);
    for (int i = 0; i < 12; ++i) {
        auto widget = std::make_unique<ChaosWidget>(&world);
        widget->Resize(world.Roll(80), world.Roll(80), 10 + world.Roll(50), 10 + world.Roll(50));
        // Half the widgets want focus and a third have transparencies. tabNext is cleared on each.
        widget->wantsFocus = i % 2 == 0;
        widget->hasTransparencies = i % 3 == 0;
        widget->tabNext = nullptr;
        world.pool.push_back(std::move(widget));
        world.manager.AddWidget(world.pool.back().get());
    }
    for (int step = 0; step < 20000; ++step) {
        // A sixth of steps run a frame, a sixth mutate and a sixth draw. The other half send
        // input.
        switch (world.Roll(6)) {
        case 0: {
            world.manager.UpdateFrame();
            // After a frame every listed widget must carry the new updateCount, which means none
            // was skipped.
            for (Widget* listed : world.manager.GetWidgets())
                ASSERT_EQ(listed->lastUpdateCount, world.manager.updateCount) << "step " << step;
            break;
        }
        case 1: world.Mutate(); break;
        case 2: world.manager.DrawScreen(); break;
        default: Input(world); break;
        }
        ASSERT_EQ(world.doubleUpdates, 0) << "step " << step;
        ASSERT_NO_FATAL_FAILURE(ExpectConsistent(world)) << "step " << step;
    }
    // Every widget is taken out first, because the pool is declared after the manager and so is
    // destroyed before it.
    for (const auto& widget : world.pool)
        world.manager.RemoveWidget(widget.get());
}

TEST(WidgetManagerChaosTest, StaysConsistentUnderRandomInputAndListChanges)
{
    const char* many = std::getenv("CHAOS_SEEDS");
    // A value atoi cannot read gives 0 seeds. Seeds run from 1 up to that count, each named in
    // failure messages.
    const unsigned seeds = many ? static_cast<unsigned>(std::atoi(many)) : 4;
    for (unsigned seed = 1; seed <= seeds; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        ASSERT_NO_FATAL_FAILURE(RunChaos(seed));
    }
}

}  // namespace
}  // namespace Zest
