#pragma once

#include "MediaTree.h"
#include "Typeface.h"

namespace MediaGen {

// The menu screens' backgrounds (main menu, players, course map, options, credits, loading,
// winner), the help page and the studio logo.
void MakeScreens(MediaTree& tree, const Typeface& face);

}  // namespace MediaGen
