#include "game/screens/FocusKeys.h"

#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetManager.h"

namespace Vantro {

bool ShortcutHeld(const Zest::Widget& screen)
{
    const Zest::WidgetManager* manager = screen.widgetManager;
    return manager && (manager->IsAltDown() || manager->IsCtrlDown());
}

void ApplyFocusKey(Zest::Widget& screen, Zest::KeyFocus& focus, int key, const std::function<void(int id)>& press,
                   const std::function<void()>& back)
{
    if (ShortcutHeld(screen)) return;
    const Zest::KeyFocus::Result result = focus.Key(key, screen.widgetManager && screen.widgetManager->IsShiftDown());
    switch (result.outcome) {
    case Zest::KeyFocus::Outcome::Moved: screen.MarkDirty(); break;
    case Zest::KeyFocus::Outcome::Press: press(result.id); break;
    case Zest::KeyFocus::Outcome::Back:
        if (back) back();
        break;
    case Zest::KeyFocus::Outcome::Ignored: break;
    }
}

}  // namespace Vantro
