#pragma once

#include "MediaTree.h"

#include <cairo.h>

namespace MediaGen {

// The program's icon: two fanned cards on a rounded green table with a chequered flag corner.
// Drawn on a size x size area at the origin (pixels, or points for the vector copy).
void DrawIcon(cairo_t* cr, double size);

// Writes "icons/vantro-48.png", "-128" and "-256" and the vector "icons/vantro.svg" into the tree.
void MakeIcons(MediaTree& tree);

}  // namespace MediaGen
