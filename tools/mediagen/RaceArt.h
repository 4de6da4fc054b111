#pragma once

#include "MediaTree.h"
#include "Paint.h"
#include "Typeface.h"

namespace MediaGen {

// The race: five course backgrounds with their track and card table, the head-up panels and
// their buttons, the cars sheet, the countdown strip, the paused picture, the firework spark
// and the transition image.
void MakeRaceArt(MediaTree& tree, const Typeface& face);

// The courses in their course-selection order.
enum class Course { PalmIsland, WinterWonderland, ForestDeep, DestinationDesert, JingleJungle };

// Draws the race track (both lanes) round the centre of an 800 x 600 picture, with the start
// line; used by the course backgrounds and the winner screen.
void DrawTrack(cairo_t* cr, const Rgb& asphalt);

// Draws one car seen from above, centred on (cx, cy), nose pointing along heading (radians,
// 0 = right, growing clockwise on screen).
void DrawCar(cairo_t* cr, double cx, double cy, double heading, bool player);

}  // namespace MediaGen
