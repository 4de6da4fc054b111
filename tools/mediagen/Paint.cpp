/*
 * Cairo drawing helpers for the picture generators: colour arithmetic on Rgb, path builders,
 * gradient sources and text in a given Typeface. Path builders only add a sub-path and gradient
 * helpers only set the source, so the caller builds a path, picks a source, then fills or strokes.
 * All text goes through SelectFace, which sets the face, the size and unhinted grey antialiasing.
 * This lets widths measured by TextWidth match what DrawText draws, and DrawTextCentred and
 * DrawWrapped are built on DrawText.
 */
#include "Paint.h"

#include <algorithm>
#include <cmath>

namespace MediaGen {

// Each byte of 0xRRGGBB is shifted down, masked and scaled to 0-1; for example, 0x336699 gives r
// 0.2, g 0.4, b 0.6.
Rgb Hex(uint32_t rgb, double alpha)
{
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0,
            alpha};
}

// Straight linear blend of every component, alpha included: t 0 gives a, t 1 gives b, and t
// outside 0-1 extrapolates.
Rgb Mix(const Rgb& a, const Rgb& b, double t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// Blends toward white and keeps c's alpha, so t 0.1 moves each colour component a tenth of the way
// to 1.
Rgb Lighter(const Rgb& c, double t)
{
    return Mix(c, {1, 1, 1, c.a}, t);
}

// Like Lighter but toward black, so only the colour darkens and the alpha stays.
Rgb Darker(const Rgb& c, double t)
{
    return Mix(c, {0, 0, 0, c.a}, t);
}

void SetColor(cairo_t* cr, const Rgb& c)
{
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    // The radius is clamped to half the shorter side, so the arcs never overlap; for example, w
    // 100, h 20, r 34 becomes r 10 and the short ends become semicircles.
    r = std::min({r, w / 2, h / 2});
    // A new sub-path keeps the outline from being joined to an earlier current point. The arcs run
    // clockwise from the top right, and Cairo draws the straight sides between them.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void VerticalGradient(cairo_t* cr, double y0, double y1, const Rgb& top, const Rgb& bottom)
{
    // The source keeps its own reference to the pattern, so the pattern can be released right
    // after it is set.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

void RadialGlow(cairo_t* cr, double cx, double cy, double r, const Rgb& inner, const Rgb& outer)
{
    // Runs from a zero-radius circle at the centre to radius r; past r, the default pad extend of
    // a gradient keeps the outer colour.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double rotation)
{
    cairo_new_sub_path(cr);
    // Gives 2 x points vertices half a point apart, switching between outer and inner radius and
    // starting straight up plus rotation; for example, 5 points give 10 vertices 36 degrees apart.
    for (int i = 0; i < points * 2; ++i) {
        const double a = rotation - M_PI / 2 + i * M_PI / points;
        const double r = (i % 2 == 0) ? outer : inner;
        // After cairo_new_sub_path there is no current point, so the first line_to acts as a
        // move_to.
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void FillEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, const Rgb& c)
{
    cairo_save(cr);
    // A unit circle is scaled into the ellipse. The path is stored in device space, so restoring
    // the matrix before the fill keeps the scale from reaching later drawing.
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    SetColor(cr, c);
    cairo_fill(cr);
}

namespace {

void SelectFace(cairo_t* cr, const Typeface& face, double size)
{
    cairo_set_font_face(cr, face.CairoFace());
    cairo_set_font_size(cr, size);
    cairo_font_options_t* options = cairo_font_options_create();
    // With hinting off for both outlines and metrics, advances scale with size, which lets FitSize
    // scale widths linearly.
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    // The context keeps its own copy of the options, so the local object is freed here.
    cairo_font_options_destroy(options);
}

}  // namespace

double TextWidth(cairo_t* cr, const Typeface& face, const std::string& text, double size)
{
    SelectFace(cr, face, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    // The advance, not the ink width, is used, so trailing spaces count and alignment follows the
    // pen position.
    return ext.x_advance;
}

double FitSize(cairo_t* cr, const Typeface& face, const std::string& text, double width,
               double maxSize)
{
    const double w = TextWidth(cr, face, text, maxSize);
    // Assumes width is proportional to size: text 200 wide at maxSize 40, fitted into 150, gets 40
    // x 150 / 200 = 30.
    return w <= width ? maxSize : maxSize * width / w;
}

void DrawText(cairo_t* cr, const Typeface& face, const std::string& text, double x, double y,
              const TextStyle& style)
{
    cairo_save(cr);
    const double width = TextWidth(cr, face, text, style.size);
    // Alignment only moves the start point: Centre moves it back half the advance and Right moves
    // it back the whole advance.
    if (style.align == Align::Centre)
        x -= width / 2;
    else if (style.align == Align::Right)
        x -= width;
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The shadow is stroked one unit wider than the outline and then filled, so it covers the
    // outlined letters' full footprint, shifted by shadow in both axes.
    if (style.shadow > 0) {
        cairo_move_to(cr, x + style.shadow, y + style.shadow);
        cairo_text_path(cr, text.c_str());
        cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
        cairo_set_line_width(cr, style.outlineWidth * 2 + 1);
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
    }
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text.c_str());
    if (style.outlineWidth > 0) {
        SetColor(cr, style.outline);
        // Half of the stroke falls inside the glyphs and is covered by the fill drawn after it, so
        // twice the width leaves outlineWidth showing outside.
        cairo_set_line_width(cr, style.outlineWidth * 2);
        cairo_stroke_preserve(cr);
    }
    SetColor(cr, style.fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

void DrawTextCentred(cairo_t* cr, const Typeface& face, const std::string& text, double x,
                     double y, double w, double h, const TextStyle& style)
{
    SelectFace(cr, face, style.size);
    cairo_text_extents_t ext;
    // The ink box of H gives the cap height. y_bearing is negative, so subtracting half of it puts
    // the baseline that far below the box middle; for example, box y 0, h 320 and cap height 200
    // give a baseline at 260.
    cairo_text_extents(cr, "H", &ext);
    TextStyle centred = style;
    centred.align = Align::Centre;
    DrawText(cr, face, text, x + w / 2, y + h / 2 - ext.y_bearing / 2, centred);
}

}  // namespace MediaGen

namespace MediaGen {

double DrawWrapped(cairo_t* cr, const Typeface& face, const std::string& text, double x, double y,
                   double width, double lineHeight, const TextStyle& style)
{
    std::string line;
    size_t start = 0;
    // Splits on single spaces. The loop runs while start is at most the size, so the last word is
    // always taken; it stops once start passes the end.
    while (start <= text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string word = text.substr(start, end - start);
        const std::string candidate = line.empty() ? word : line + " " + word;
        // A break happens only when line already holds something, so a word wider than width still
        // gets a line to itself.
        if (!line.empty() && TextWidth(cr, face, candidate, style.size) > width) {
            DrawText(cr, face, line, x, y, style);
            y += lineHeight;
            line = word;
        } else {
            line = candidate;
        }
        start = end + 1;
    }
    if (!line.empty()) {
        DrawText(cr, face, line, x, y, style);
        y += lineHeight;
    }
    // Empty text draws nothing and returns y unchanged.
    return y;
}

}  // namespace MediaGen
