#pragma once

#include "MediaTree.h"
#include "Typeface.h"

namespace MediaGen {

// The four bitmap fonts (BabyKruffy12, 14, 17 and 20): one glyph atlas PNG and one descriptor
// each, in the game's font descriptor language. Two layers: a dark outline drawn under all the
// letters of a text, then the fill, which takes the colour the text is drawn in. Widths and
// kerning come from the typeface.
void MakeBitmapFonts(MediaTree& tree, const Typeface& face);

}  // namespace MediaGen
