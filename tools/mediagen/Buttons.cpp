/*
 * Draws the game's button pictures, icons and panels with cairo. ButtonPicture builds one pill: an
 * optional gold ring for rollover, a gradient body with a rim, a gloss band, then an icon and a
 * fitted label centred together. DrawIcon draws any icon in the caller's current source colour and
 * restores the cairo state afterwards. SaveButton stores the normal and rollover pictures at the
 * same size.
 */
#include "Buttons.h"

#include <cmath>

namespace MediaGen {

namespace {

// A speaker box joined to a cone; its narrow left part and the cone's wide right edge at cx give
// the speaker shape, filled in the current colour.
void SpeakerBody(cairo_t* cr, double cx, double cy, double s)
{
    cairo_move_to(cr, cx - s * 0.45, cy - s * 0.15);
    cairo_line_to(cr, cx - s * 0.25, cy - s * 0.15);
    cairo_line_to(cr, cx, cy - s * 0.4);
    cairo_line_to(cr, cx, cy + s * 0.4);
    cairo_line_to(cr, cx - s * 0.25, cy + s * 0.15);
    cairo_line_to(cr, cx - s * 0.45, cy + s * 0.15);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// Two diagonal strokes across an s by s square, stroked with the caller's line width.
void Cross(cairo_t* cr, double cx, double cy, double s)
{
    cairo_move_to(cr, cx - s / 2, cy - s / 2);
    cairo_line_to(cr, cx + s / 2, cy + s / 2);
    cairo_move_to(cr, cx + s / 2, cy - s / 2);
    cairo_line_to(cr, cx - s / 2, cy + s / 2);
    cairo_stroke(cr);
}

// Three filled rectangles from bottom to top: the body, the wider lid and the small handle.
void Bin(cairo_t* cr, double cx, double cy, double s)
{
    cairo_rectangle(cr, cx - s * 0.32, cy - s * 0.25, s * 0.64, s * 0.7);
    cairo_fill(cr);
    cairo_rectangle(cr, cx - s * 0.42, cy - s * 0.42, s * 0.84, s * 0.12);
    cairo_fill(cr);
    cairo_rectangle(cr, cx - s * 0.12, cy - s * 0.52, s * 0.24, s * 0.12);
    cairo_fill(cr);
}

// An eight-pointed star with radii 0.5s and 0.36s, filled together with a central disc.
void Gear(cairo_t* cr, double cx, double cy, double s)
{
    StarPath(cr, cx, cy, s * 0.5, s * 0.36, 8);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, s * 0.34, 0, 2 * M_PI);
    cairo_fill(cr);
}

void Person(cairo_t* cr, double cx, double cy, double s)
{
    cairo_arc(cr, cx, cy - s * 0.22, s * 0.2, 0, 2 * M_PI);
    cairo_fill(cr);
    // With y pointing down, the arc from pi to 2 pi is the upper half circle, a dome for the
    // shoulders whose top is at cy + 0.07s.
    cairo_arc(cr, cx, cy + s * 0.45, s * 0.38, M_PI, 2 * M_PI);
    cairo_fill(cr);
}

}  // namespace

void DrawIcon(cairo_t* cr, Icon icon, double cx, double cy, double s)
{
    // Save and restore keep the round caps, joins and line widths set here from reaching the
    // caller.
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, s * 0.2);
    switch (icon) {
    case Icon::Cross: Cross(cr, cx, cy, s * 0.7); break;
    case Icon::Tick:
        cairo_move_to(cr, cx - s * 0.38, cy);
        cairo_line_to(cr, cx - s * 0.1, cy + s * 0.3);
        cairo_line_to(cr, cx + s * 0.4, cy - s * 0.32);
        cairo_stroke(cr);
        break;
    case Icon::Pause:
        cairo_rectangle(cr, cx - s * 0.32, cy - s * 0.38, s * 0.22, s * 0.76);
        cairo_rectangle(cr, cx + s * 0.1, cy - s * 0.38, s * 0.22, s * 0.76);
        cairo_fill(cr);
        break;
    case Icon::Menu:
        // Three bars at -0.3s, 0 and +0.3s, stroked together at a narrower width.
        for (int i = -1; i <= 1; ++i) {
            cairo_move_to(cr, cx - s * 0.36, cy + i * s * 0.3);
            cairo_line_to(cr, cx + s * 0.36, cy + i * s * 0.3);
        }
        cairo_set_line_width(cr, s * 0.16);
        cairo_stroke(cr);
        break;
    case Icon::Play:
        cairo_move_to(cr, cx - s * 0.3, cy - s * 0.42);
        cairo_line_to(cr, cx + s * 0.42, cy);
        cairo_line_to(cr, cx - s * 0.3, cy + s * 0.42);
        cairo_close_path(cr);
        cairo_fill(cr);
        break;
    case Icon::SpeakerOn:
        SpeakerBody(cr, cx - s * 0.05, cy, s);
        cairo_set_line_width(cr, s * 0.1);
        for (int i = 1; i <= 2; ++i) {
            // Two arcs with radii 0.30s and 0.46s, each about 56 degrees either side of
            // horizontal.
            cairo_arc(cr, cx, cy, s * (0.14 + 0.16 * i), -M_PI / 3.2, M_PI / 3.2);
            cairo_stroke(cr);
        }
        break;
    case Icon::SpeakerOff:
        SpeakerBody(cr, cx - s * 0.12, cy, s);
        cairo_set_line_width(cr, s * 0.11);
        Cross(cr, cx + s * 0.28, cy, s * 0.3);
        break;
    case Icon::Person: Person(cr, cx, cy, s); break;
    case Icon::Plus:
        cairo_move_to(cr, cx - s * 0.35, cy);
        cairo_line_to(cr, cx + s * 0.35, cy);
        cairo_move_to(cr, cx, cy - s * 0.35);
        cairo_line_to(cr, cx, cy + s * 0.35);
        cairo_stroke(cr);
        break;
    case Icon::Bin: Bin(cr, cx, cy, s); break;
    case Icon::Gear: Gear(cr, cx, cy, s); break;
    case Icon::None: break;
    }
    cairo_restore(cr);
}

void DrawPanel(cairo_t* cr, double x, double y, double w, double h, double radius, const Rgb& top,
               const Rgb& bottom, const Rgb& rim)
{
    // Insetting by 1.5 keeps the 3-pixel rim stroke, which is centred on the path, inside the
    // given rectangle.
    RoundedRect(cr, x + 1.5, y + 1.5, w - 3, h - 3, radius);
    VerticalGradient(cr, y, y + h, top, bottom);
    // fill_preserve keeps the path so that the rim can be stroked along the same outline.
    cairo_fill_preserve(cr);
    SetColor(cr, rim);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The gloss band is 40% of the height but never taller than 40 pixels.
    RoundedRect(cr, x + 5, y + 5, w - 10, std::min(h * 0.4, 40.0), radius * 0.7);
    VerticalGradient(cr, y + 5, y + 5 + std::min(h * 0.4, 40.0), {1, 1, 1, 0.22}, {1, 1, 1, 0.0});
    cairo_fill(cr);
}

std::unique_ptr<Picture> ButtonPicture(const Typeface& face, int w, int h, const std::string& label,
                                       const ButtonLook& look, bool over)
{
    auto pic = std::make_unique<Picture>(w, h);
    cairo_t* cr = pic->Cr();
    // Half the pill's height as the radius makes its ends fully round.
    const double r = (h - 4) / 2.0;
    const Rgb base = over ? Lighter(look.color, 0.22) : look.color;
    if (over) {
        // The gold ring fills almost the whole picture; the pill drawn next covers it, leaving
        // only the margin showing gold.
        RoundedRect(cr, 1, 1, w - 2, h - 2, r + 1);
        SetColor(cr, Hex(0xFFE14D));
        cairo_fill(cr);
    }
    RoundedRect(cr, 2.5, 2.5, w - 5, h - 5, r);
    VerticalGradient(cr, 2, h - 2, Lighter(base, 0.25), Darker(base, 0.25));
    cairo_fill_preserve(cr);
    SetColor(cr, over ? Hex(0xFFF3B0) : Darker(look.color, 0.5));
    cairo_set_line_width(cr, over ? 1.6 : 1.4);
    cairo_stroke(cr);
    RoundedRect(cr, 6, 4.5, w - 12, (h - 8) * 0.45, r * 0.8);
    VerticalGradient(cr, 4, 4 + (h - 8) * 0.45, {1, 1, 1, 0.45}, {1, 1, 1, 0.08});
    cairo_fill(cr);

    const double iconSize = std::min(h * 0.55, 24.0);
    TextStyle text;
    text.size = look.textSize;
    text.outline = Darker(look.color, 0.62);
    text.outlineWidth = 1.8;
    // The label's room is the width less 16 pixels, less the icon and its 6-pixel gap when an icon
    // is present.
    const double room = w - 16 - (look.icon != Icon::None ? iconSize + 6 : 0);
    if (!label.empty())
        text.size = FitSize(cr, face, label, room, look.textSize);
    const double textW = label.empty() ? 0 : TextWidth(cr, face, label, text.size);
    // The icon and label are centred as one group: at w 120 and h 40 the icon is 22 pixels, so a
    // 50-pixel label gives a total of 78, starting at x 21.
    const double total = textW + (look.icon != Icon::None ? iconSize + (label.empty() ? 0 : 6) : 0);
    double x = (w - total) / 2;
    if (look.icon != Icon::None) {
        cairo_set_source_rgb(cr, 1, 1, 1);
        DrawIcon(cr, look.icon, x + iconSize / 2, h / 2.0, iconSize);
        x += iconSize + 6;
    }
    if (!label.empty())
        DrawTextCentred(cr, face, label, x, 0, textW, h, text);
    return pic;
}

void SaveButton(MediaTree& tree, const Typeface& face, const std::string& normalPath,
                const std::string& overPath, int w, int h, const std::string& label,
                const ButtonLook& look)
{
    tree.SavePng(normalPath, ButtonPicture(face, w, h, label, look, false));
    tree.SavePng(overPath, ButtonPicture(face, w, h, label, look, true));
}

}  // namespace MediaGen
