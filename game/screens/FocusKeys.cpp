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
    const Zest::WidgetManager* manager = screen.widgetManager;
    const Zest::KeyFocus::Result result = focus.Key(key, manager && manager->IsShiftDown());
    // A held key may walk the ring on, but presses once: a held Return that opened a
    // confirmation must not answer it too.
    if (manager && manager->LastKeyRepeated() && result.outcome != Zest::KeyFocus::Outcome::Moved) return;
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
