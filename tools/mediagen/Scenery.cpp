/*
 * Draws the scenery pieces with cairo: every piece builds a path and fills or strokes it at once,
 * so the path on cr is empty when it returns. Sizes and offsets are fractions of the size argument
 * s, measured from the given point with y growing downward, so one piece scales to any size.
 * Colours come from Paint's Hex, Darker and Lighter, and round blobs are drawn with FillEllipse.
 * PalmTree, Cactus and PineTree leave line cap, join or width changed on cr, while JungleLeaf,
 * Snowflake and Waves wrap their work in cairo_save/cairo_restore. Cactus uses Flower for its
 * bloom.
 */
#include "Scenery.h"

#include <cmath>

namespace MediaGen {

// Builds the ellipse as 720 straight segments, adding it to the current path without filling or
// stroking, so the caller chooses fill, stroke or dash; rx and ry are the horizontal and vertical
// radii.
void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry)
{
    // A new sub-path has no current point, so the first cairo_line_to acts as a move and no line
    // joins any earlier point on the path.
    cairo_new_sub_path(cr);
    // Steps of π/360 (a quarter degree) run from 0 to just under 2π; for example i = 180 gives a =
    // π/2, the point (cx, cy + ry), the lowest point on screen.
    for (int i = 0; i < 720; ++i) {
        const double a = i * M_PI / 360;
        cairo_line_to(cr, cx + rx * std::cos(a), cy + ry * std::sin(a));
    }
    // Joins the last point, a quarter degree short of a full turn, back to the start at angle 0.
    cairo_close_path(cr);
}

// The crown sits at (x + s·lean, y − 0.78s), so lean shifts it sideways in units of s; the trunk
// curve, bark ticks, six fronds and two coconuts are painted in that order, each over the last.
void PalmTree(cairo_t* cr, double x, double y, double s, double lean)
{
    const double topX = x + s * lean, topY = y - s * 0.78;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x, y);
    // The control points bend the trunk gently toward the leaning crown: the first starts the lean
    // low down, the second comes up from 0.2s under the crown.
    cairo_curve_to(cr, x + s * lean * 0.2, y - s * 0.4, topX - s * 0.05, topY + s * 0.2, topX, topY);
    SetColor(cr, Hex(0x9A6532));
    cairo_set_line_width(cr, s * 0.07);
    cairo_stroke(cr);
    // Six short ticks climb the trunk, all stroked together by the cairo_stroke below: step t =
    // 0.055s·i puts tick i at height 2.2t and shifts it by 1.5·lean·t; with s = 100 and lean =
    // 0.15 the top tick (i = 5) is 60.5 px up and about 6.2 px across.
    for (int i = 0; i < 6; ++i) {
        const double t = s * 0.055 * i;
        cairo_move_to(cr, x + s * lean * (t / s) * 1.5 - s * 0.035, y - t * 2.2);
        cairo_line_to(cr, x + s * lean * (t / s) * 1.5 + s * 0.035, y - t * 2.2 - s * 0.02);
    }
    SetColor(cr, Hex(0x7A4A22));
    cairo_set_line_width(cr, s * 0.015);
    cairo_stroke(cr);
    // Angles in radians measured from the crown; negative sines point upward on screen, so the
    // fronds fan from up-left round to slightly down-right.
    const double angles[] = {-2.8, -2.2, -1.6, -0.9, -0.3, 0.3};
    for (double a : angles) {
        // The tip is pulled 0.12s downward from the plain ellipse point so fronds droop; for a =
        // −1.6 with s = 100 the tip is about 1 px left and 13 px above the crown.
        const double ex = topX + std::cos(a) * s * 0.42, ey = topY + std::sin(a) * s * 0.25 + s * 0.12;
        cairo_move_to(cr, topX, topY);
        cairo_curve_to(cr, topX + std::cos(a) * s * 0.2, topY + std::sin(a) * s * 0.2 - s * 0.08,
                       ex - std::cos(a) * s * 0.05, ey - s * 0.1, ex, ey);
        cairo_curve_to(cr, ex - std::cos(a) * s * 0.12, ey - s * 0.02, topX + std::cos(a) * s * 0.15,
                       topY + std::sin(a) * s * 0.1, topX, topY + s * 0.02);
        // The second curve returns to just under the crown, so each frond is a closed leaf shape
        // that can be filled and then outlined.
        cairo_close_path(cr);
        SetColor(cr, Hex(0x2FA84F));
        cairo_fill_preserve(cr);
        SetColor(cr, Hex(0x1E7A37));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    // Coconuts are drawn after the fronds so they sit on top of them.
    FillEllipse(cr, topX - s * 0.03, topY + s * 0.04, s * 0.04, s * 0.04, Hex(0x6B4220));
    FillEllipse(cr, topX + s * 0.04, topY + s * 0.05, s * 0.04, s * 0.04, Hex(0x7B5028));
}

// Trunk first, then three triangles from the top down, each wider and lower: tier tops at 1.0s,
// 0.78s and 0.56s above the base with half-widths 0.2s, 0.28s and 0.36s, so each lower tier covers
// the bottom of the one above.
void PineTree(cairo_t* cr, double x, double y, double s, bool snowy)
{
    cairo_rectangle(cr, x - s * 0.05, y - s * 0.16, s * 0.1, s * 0.16);
    SetColor(cr, Hex(0x7A4D2A));
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
        const double top = y - s * (1.0 - i * 0.22), bottom = y - s * (0.48 - i * 0.17);
        const double half = s * (0.2 + i * 0.08);
        cairo_move_to(cr, x, top);
        cairo_line_to(cr, x + half, bottom);
        cairo_line_to(cr, x - half, bottom);
        cairo_close_path(cr);
        // Alternating the shade by tier parity keeps overlapping tiers apart visually.
        SetColor(cr, i % 2 ? Hex(0x1F7A45) : Hex(0x249052));
        cairo_fill(cr);
        // The snow cap is a jagged shape inside the top half of each tier, drawn before the next
        // tier so the lower tier covers any overlap.
        if (snowy) {
            cairo_move_to(cr, x, top);
            cairo_line_to(cr, x + half * 0.5, top + (bottom - top) * 0.5);
            cairo_line_to(cr, x + half * 0.15, top + (bottom - top) * 0.42);
            cairo_line_to(cr, x - half * 0.2, top + (bottom - top) * 0.55);
            cairo_line_to(cr, x - half * 0.5, top + (bottom - top) * 0.5);
            cairo_close_path(cr);
            SetColor(cr, Hex(0xF4FAFF));
            cairo_fill(cr);
        }
    }
}

// The trunk is 0.4s tall; the crown is a large darker disc centred 0.62s up (reaching 0.96s) with
// two mid-tone blobs and a lighter highlight painted over it, back to front.
void RoundTree(cairo_t* cr, double x, double y, double s, const Rgb& leaves)
{
    cairo_rectangle(cr, x - s * 0.06, y - s * 0.4, s * 0.12, s * 0.4);
    SetColor(cr, Hex(0x8A5A32));
    cairo_fill(cr);
    FillEllipse(cr, x, y - s * 0.62, s * 0.34, s * 0.34, Darker(leaves, 0.2));
    FillEllipse(cr, x - s * 0.14, y - s * 0.7, s * 0.22, s * 0.22, leaves);
    FillEllipse(cr, x + s * 0.12, y - s * 0.58, s * 0.2, s * 0.2, leaves);
    FillEllipse(cr, x - s * 0.05, y - s * 0.82, s * 0.15, s * 0.13, Lighter(leaves, 0.25));
}

// All parts are round-capped strokes: the 0.2s-wide stem, two L-shaped arms and a thin lighter
// highlight, with a flower on top; round caps extend each stroke by half its width past its ends.
void Cactus(cairo_t* cr, double x, double y, double s)
{
    const Rgb green = Hex(0x3E9E4A);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColor(cr, green);
    cairo_set_line_width(cr, s * 0.2);
    cairo_move_to(cr, x, y - s * 0.05);
    cairo_line_to(cr, x, y - s * 0.88);
    cairo_stroke(cr);
    cairo_set_line_width(cr, s * 0.13);
    cairo_move_to(cr, x - s * 0.08, y - s * 0.38);
    cairo_line_to(cr, x - s * 0.3, y - s * 0.38);
    cairo_line_to(cr, x - s * 0.3, y - s * 0.62);
    // The move starts a second arm inside the same path, so both arms share one stroke without a
    // line between them.
    cairo_move_to(cr, x + s * 0.08, y - s * 0.5);
    cairo_line_to(cr, x + s * 0.27, y - s * 0.5);
    cairo_line_to(cr, x + s * 0.27, y - s * 0.72);
    cairo_stroke(cr);
    SetColor(cr, Lighter(green, 0.3));
    cairo_set_line_width(cr, s * 0.035);
    cairo_move_to(cr, x - s * 0.04, y - s * 0.1);
    cairo_line_to(cr, x - s * 0.04, y - s * 0.85);
    cairo_stroke(cr);
    // 0.94s up puts the flower just over the stem's rounded top, which ends at 0.98s.
    Flower(cr, x, y - s * 0.94, s * 0.12, Hex(0xFF5FA2));
}

// The cap's straight bottom comes from closing the curve at 0.5s; the curve's peak is 0.25·0.5s +
// 0.75·1.05s ≈ 0.91s above the base, since both control points sit at 1.05s.
void Mushroom(cairo_t* cr, double x, double y, double s)
{
    RoundedRect(cr, x - s * 0.14, y - s * 0.55, s * 0.28, s * 0.55, s * 0.08);
    SetColor(cr, Hex(0xFBF1DC));
    cairo_fill(cr);
    cairo_move_to(cr, x - s * 0.5, y - s * 0.5);
    cairo_curve_to(cr, x - s * 0.45, y - s * 1.05, x + s * 0.45, y - s * 1.05, x + s * 0.5, y - s * 0.5);
    cairo_close_path(cr);
    SetColor(cr, Hex(0xE23B3B));
    cairo_fill(cr);
    FillEllipse(cr, x - s * 0.2, y - s * 0.7, s * 0.07, s * 0.06, Hex(0xFFFFFF));
    FillEllipse(cr, x + s * 0.15, y - s * 0.78, s * 0.08, s * 0.06, Hex(0xFFFFFF));
    FillEllipse(cr, x + s * 0.3, y - s * 0.6, s * 0.05, s * 0.04, Hex(0xFFFFFF));
}

// Unlike most pieces this is centred on (cx, cy): five petals 72° apart, their centres 0.32s out
// with radius 0.27s, then the centre disc painted over them.
void Flower(cairo_t* cr, double cx, double cy, double s, const Rgb& petals)
{
    for (int i = 0; i < 5; ++i) {
        const double a = i * 2 * M_PI / 5;
        FillEllipse(cr, cx + std::cos(a) * s * 0.32, cy + std::sin(a) * s * 0.32, s * 0.27, s * 0.27,
                    petals);
    }
    FillEllipse(cr, cx, cy, s * 0.2, s * 0.2, Hex(0xFFD93B));
}

// Works in a frame moved to (x, y) and turned by angle, so the leaf always lies along the local x
// axis for length s; restore undoes the transform, colour and line width.
void JungleLeaf(cairo_t* cr, double x, double y, double s, double angle, const Rgb& color)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, s * 0.3, -s * 0.28, s * 0.8, -s * 0.25, s, 0);
    cairo_curve_to(cr, s * 0.8, s * 0.25, s * 0.3, s * 0.28, 0, 0);
    SetColor(cr, color);
    cairo_fill(cr);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, s * 0.95, 0);
    SetColor(cr, Darker(color, 0.3));
    // The midrib keeps at least 1 px width so small leaves still show it.
    cairo_set_line_width(cr, std::max(1.0, s * 0.03));
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Flat-bottomed: closing the path draws the straight base from the right end back to (cx − 0.5s,
// cy); the light ellipse is painted after as a highlight.
void Rock(cairo_t* cr, double cx, double cy, double s, const Rgb& color)
{
    cairo_move_to(cr, cx - s * 0.5, cy);
    cairo_curve_to(cr, cx - s * 0.5, cy - s * 0.5, cx - s * 0.1, cy - s * 0.6, cx + s * 0.15, cy - s * 0.5);
    cairo_curve_to(cr, cx + s * 0.45, cy - s * 0.4, cx + s * 0.55, cy - s * 0.15, cx + s * 0.5, cy);
    cairo_close_path(cr);
    SetColor(cr, color);
    cairo_fill(cr);
    FillEllipse(cr, cx - s * 0.12, cy - s * 0.35, s * 0.15, s * 0.07, Lighter(color, 0.3));
}

// Three balls from the bottom up, then hat, brim, nose and scarf; the scarf is painted last so it
// covers the join between the middle ball and the head. The hat top reaches 1.06s.
void Snowman(cairo_t* cr, double x, double y, double s)
{
    FillEllipse(cr, x, y - s * 0.22, s * 0.24, s * 0.22, Hex(0xFFFFFF));
    FillEllipse(cr, x, y - s * 0.58, s * 0.17, s * 0.16, Hex(0xFFFFFF));
    FillEllipse(cr, x, y - s * 0.85, s * 0.12, s * 0.12, Hex(0xFFFFFF));
    cairo_rectangle(cr, x - s * 0.12, y - s * 1.06, s * 0.24, s * 0.12);
    SetColor(cr, Hex(0x26263A));
    cairo_fill(cr);
    cairo_rectangle(cr, x - s * 0.17, y - s * 0.96, s * 0.34, s * 0.04);
    // The brim reuses the hat colour still set on cr.
    cairo_fill(cr);
    cairo_move_to(cr, x, y - s * 0.84);
    cairo_line_to(cr, x + s * 0.14, y - s * 0.82);
    cairo_line_to(cr, x, y - s * 0.8);
    SetColor(cr, Hex(0xFF8A1F));
    cairo_fill(cr);
    cairo_rectangle(cr, x - s * 0.15, y - s * 0.74, s * 0.3, s * 0.05);
    SetColor(cr, Hex(0xE3342F));
    cairo_fill(cr);
}

void Cloud(cairo_t* cr, double cx, double cy, double s)
{
    const Rgb white = Hex(0xFFFFFF, 0.92);
    FillEllipse(cr, cx - s * 0.3, cy, s * 0.28, s * 0.2, white);
    FillEllipse(cr, cx + s * 0.05, cy - s * 0.1, s * 0.32, s * 0.26, white);
    FillEllipse(cr, cx + s * 0.35, cy + s * 0.02, s * 0.25, s * 0.18, white);
}

// RadialGlow provides the source that the following fill paints over a disc of radius 2r; the
// solid core of radius r is drawn on top.
void Sun(cairo_t* cr, double cx, double cy, double r)
{
    RadialGlow(cr, cx, cy, r * 2, Hex(0xFFF3A0, 0.8), Hex(0xFFE066, 0.0));
    cairo_arc(cr, cx, cy, r * 2, 0, 2 * M_PI);
    cairo_fill(cr);
    FillEllipse(cr, cx, cy, r, r, Hex(0xFFD23F));
}

// Three strokes through the centre at 0°, 60° and 120° give six arms of length s/2; the line width
// stays at least 1 px.
void Snowflake(cairo_t* cr, double cx, double cy, double s, double alpha)
{
    cairo_save(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, alpha);
    cairo_set_line_width(cr, std::max(1.0, s * 0.12));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 3; ++i) {
        const double a = i * M_PI / 3;
        cairo_move_to(cr, cx - std::cos(a) * s / 2, cy - std::sin(a) * s / 2);
        cairo_line_to(cr, cx + std::cos(a) * s / 2, cy + std::sin(a) * s / 2);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Two humps, each s/2 wide, with control points s/5 above; a cubic with both controls at that
// height peaks at 0.75·s/5 = 0.15s, about 3.9 px for s = 26.
void Waves(cairo_t* cr, double cx, double cy, double s)
{
    cairo_save(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, cx - s / 2, cy);
    cairo_curve_to(cr, cx - s / 4, cy - s / 5, cx, cy - s / 5, cx, cy);
    cairo_curve_to(cr, cx + s / 4, cy - s / 5, cx + s / 2, cy - s / 5, cx + s / 2, cy);
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace MediaGen
