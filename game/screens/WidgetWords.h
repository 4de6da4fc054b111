#pragma once

#include "framework/widgets/Widget.h"

namespace Vantro {

// The screens' words for a widget's two states: shown is visible and accepting the mouse,
// hidden is neither.
inline void ShowWidget(Zest::Widget& widget)
{
    widget.SetVisible(true);
    widget.mouseVisible = true;
}

inline void HideWidget(Zest::Widget& widget)
{
    widget.SetVisible(false);
    widget.mouseVisible = false;
}

}  // namespace Vantro
