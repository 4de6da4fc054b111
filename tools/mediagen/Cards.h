#pragma once

#include "MediaTree.h"
#include "Paint.h"
#include "Typeface.h"

namespace MediaGen {

// The 52 card faces, the shared corner mask, the back, the flip picture and the rollover frame.
void MakeCards(MediaTree& tree, const Typeface& face);

// The picture name of a card, without extension: suits 1-3 pad the rank to two digits.
std::string CardName(int suit, int rank);

// Draws one suit symbol centred on (cx, cy), about size pixels tall; suit 0-3.
void DrawSuit(cairo_t* cr, int suit, double cx, double cy, double size);

// The colour a suit is drawn in.
Rgb SuitColor(int suit);

}  // namespace MediaGen
