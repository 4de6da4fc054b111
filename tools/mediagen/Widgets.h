#pragma once

#include "MediaTree.h"
#include "Typeface.h"

namespace MediaGen {

// Every button, toggle, label, medal, lock, course map badge and dialog picture of the menus
// and race dialogs, sized for the places the screens put them.
void MakeWidgets(MediaTree& tree, const Typeface& face);

// A medal of the given tier (0 bronze, 1 silver, 2 gold) in a w x h box at (x, y).
void DrawMedal(cairo_t* cr, int tier, double x, double y, double w, double h);

}  // namespace MediaGen
