/*
 * Test widget that logs handler calls. Most handlers call the Widget base first and then record,
 * so the base's own effects come before the entry. KeyDown records first and then calls the base.
 * MouseDown runs its hook only after both recording and the base call.
 */
#pragma once

#include "framework/widgets/Widget.h"

#include <functional>
#include <string>
#include <vector>

namespace Zest::Test {

// A widget that writes every event it gets into a shared log as "<name>:<event>", so a test
// can compare the whole sequence at once. `onUpdate`, `onMouseDown` and `onLostFocus` let a test
// act from inside a handler.
class RecordingWidget : public Widget {
public:
    // The rect is copied field by field into the base's position and size. The log is only pointed
    // to and must outlive the widget.
    RecordingWidget(std::string widgetName, std::vector<std::string>* sharedLog, Rect rect = Rect())
        : name(std::move(widgetName)), log(sharedLog)
    {
        x = rect.x;
        y = rect.y;
        width = rect.width;
        height = rect.height;
    }

    // Update records nothing, so frames do not flood the log. The hook runs after the base update.
    void Update() override
    {
        Widget::Update();
        if (onUpdate)
            onUpdate();
    }
    bool WantsFocus() const override { return wantsFocus; }
    void GotFocus() override
    {
        Widget::GotFocus();
        Record("GotFocus");
    }
    void LostFocus() override
    {
        Widget::LostFocus();
        Record("LostFocus");
        if (onLostFocus)
            onLostFocus();
    }
    // The character is logged as its number, so control and high bytes stay readable.
    void KeyChar(unsigned char character) override { Record("Char " + std::to_string(static_cast<int>(character))); }
    void KeyDown(int key) override
    {
        Record("KeyDown " + std::to_string(key));
        Widget::KeyDown(key);
    }
    void KeyUp(int key) override { Record("KeyUp " + std::to_string(key)); }
    void MouseEnter() override
    {
        Widget::MouseEnter();
        Record("Enter");
    }
    void MouseLeave() override
    {
        Widget::MouseLeave();
        Record("Leave");
    }
    void MouseMove(int mx, int my) override { Record("Move " + Pair(mx, my)); }
    void MouseDown(int mx, int my, int clickCount) override
    {
        Record("Down " + Pair(mx, my) + " " + std::to_string(clickCount));
        Widget::MouseDown(mx, my, clickCount);
        if (onMouseDown)
            onMouseDown();
    }
    // The four-argument overloads log only the button and count, as "Down4" and "Up4", and do not
    // call the base.
    void MouseDown(int, int, int buttonNum, int clickCount) override
    {
        Record("Down4 " + Pair(buttonNum, clickCount));
    }
    void MouseUp(int mx, int my, int clickCount) override
    {
        Record("Up " + Pair(mx, my) + " " + std::to_string(clickCount));
        Widget::MouseUp(mx, my, clickCount);
    }
    void MouseUp(int, int, int buttonNum, int clickCount) override { Record("Up4 " + Pair(buttonNum, clickCount)); }
    void MouseDrag(int mx, int my) override { Record("Drag " + Pair(mx, my)); }
    void MouseWheel(int delta) override { Record("Wheel " + std::to_string(delta)); }
    // The hole is in local coordinates. Points inside it report not visible, so the pointer passes
    // through to what lies below.
    bool IsPointVisible(int mx, int my) const override { return !hole.Contains(mx, my); }
    void RemovedFromManager(WidgetManager* manager) override
    {
        Widget::RemovedFromManager(manager);
        Record("Removed");
    }

    std::string name;
    std::vector<std::string>* log;
    // Read by WantsFocus, so a test can turn focus-taking on or off at any time.
    bool wantsFocus = false;
    Rect hole{0, 0, 0, 0};  // local area the pointer sees through
    std::function<void()> onUpdate;
    std::function<void()> onMouseDown;
    std::function<void()> onLostFocus;

private:
    static std::string Pair(int a, int b) { return std::to_string(a) + "," + std::to_string(b); }
    // Dereferences the log, so the pointer given to the constructor must be non-null.
    void Record(const std::string& event) { log->push_back(name + ":" + event); }
};

}  // namespace Zest::Test
