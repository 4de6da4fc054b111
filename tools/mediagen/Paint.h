#pragma once

#include "Picture.h"
#include "Typeface.h"

#include <cairo.h>

#include <cstdint>
#include <string>

namespace MediaGen {

// A colour with components 0-1.
struct Rgb {
    double r, g, b, a = 1.0;
};

// 0xRRGGBB to a colour.
Rgb Hex(uint32_t rgb, double alpha = 1.0);
Rgb Mix(const Rgb& a, const Rgb& b, double t);
Rgb Lighter(const Rgb& c, double t);
Rgb Darker(const Rgb& c, double t);

void SetColor(cairo_t* cr, const Rgb& c);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
// Sets a vertical linear gradient from top colour at y0 to bottom colour at y1 as the source.
void VerticalGradient(cairo_t* cr, double y0, double y1, const Rgb& top, const Rgb& bottom);
void RadialGlow(cairo_t* cr, double cx, double cy, double r, const Rgb& inner, const Rgb& outer);
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double rotation = 0.0);
void FillEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, const Rgb& c);

enum class Align { Left, Centre, Right };

// Lettering in the game's typeface. (x, y) is the baseline point the alignment refers to.
// An outline wider than 0 is stroked first with round joins, then the letters are filled.
struct TextStyle {
    double size = 16;
    Rgb fill = {1, 1, 1};
    Rgb outline = {0, 0, 0};
    double outlineWidth = 0;
    Align align = Align::Centre;
    double shadow = 0;  // offset of a soft dark copy below right, 0 for none
};

void DrawText(cairo_t* cr, const Typeface& face, const std::string& text, double x, double y,
              const TextStyle& style);
double TextWidth(cairo_t* cr, const Typeface& face, const std::string& text, double size);
// The largest size up to maxSize at which text fits in width.
double FitSize(cairo_t* cr, const Typeface& face, const std::string& text, double width,
               double maxSize);
// Draws text centred in the box (x, y, w, h), vertically centred on the capitals.
void DrawTextCentred(cairo_t* cr, const Typeface& face, const std::string& text, double x,
                     double y, double w, double h, const TextStyle& style);

}  // namespace MediaGen

namespace MediaGen {

// Draws text broken into lines no wider than width, first baseline at y; returns the baseline
// after the last line.
double DrawWrapped(cairo_t* cr, const Typeface& face, const std::string& text, double x, double y,
                   double width, double lineHeight, const TextStyle& style);

}  // namespace MediaGen
