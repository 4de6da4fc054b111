#pragma once

#include "Paint.h"

#include <cairo.h>

namespace MediaGen {

// Friendly scenery pieces shared by the course backgrounds, the course map and the menus.
// Each is drawn with its base (where it meets the ground) at (x, y), about size pixels tall.
void PalmTree(cairo_t* cr, double x, double y, double size, double lean = 0.15);
void PineTree(cairo_t* cr, double x, double y, double size, bool snowy);
void RoundTree(cairo_t* cr, double x, double y, double size, const Rgb& leaves);
void Cactus(cairo_t* cr, double x, double y, double size);
void Mushroom(cairo_t* cr, double x, double y, double size);
void Flower(cairo_t* cr, double cx, double cy, double size, const Rgb& petals);
void JungleLeaf(cairo_t* cr, double x, double y, double size, double angle, const Rgb& color);
void Rock(cairo_t* cr, double cx, double cy, double size, const Rgb& color);
void Snowman(cairo_t* cr, double x, double y, double size);
void Cloud(cairo_t* cr, double cx, double cy, double size);
void Sun(cairo_t* cr, double cx, double cy, double radius);
void Snowflake(cairo_t* cr, double cx, double cy, double size, double alpha);
// Short curved wave marks on water.
void Waves(cairo_t* cr, double cx, double cy, double size);
// A polyline ellipse path, so dashes keep their length all round.
void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);

}  // namespace MediaGen
