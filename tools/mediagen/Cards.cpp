/*
 * Draws the card pictures, each 61 by 74 pixels, and saves them under cards/: 52 faces, a shape
 * mask, a back, the side pile's flip card and the rollover frame. A face is built from DrawFace,
 * two corner suit symbols and a big centred rank. The suit colour and suit shape both come from
 * suit & 3, so SuitColor and DrawSuit stay in step for any suit number.
 */
#include "Cards.h"

#include "Paint.h"

#include <cmath>
#include <cstdio>

namespace MediaGen {

namespace {

constexpr int kCardW = 61;
constexpr int kCardH = 74;
constexpr double kCorner = 6.0;

// Rank must be from 1 to 13; index 0 is the ace.
const char* RankText(int rank)
{
    static const char* names[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    return names[rank - 1];
}

void CardShape(cairo_t* cr)
{
    // The half-pixel inset puts a 1-pixel stroke on whole pixels, so the edge is crisp.
    RoundedRect(cr, 0.5, 0.5, kCardW - 1, kCardH - 1, kCorner);
}

// Each suit path is symmetric about cx and spans s in height, from cy - s/2 to cy + s/2.
void HeartPath(cairo_t* cr, double cx, double cy, double s)
{
    const double h = s / 2;
    cairo_move_to(cr, cx, cy + h);
    cairo_curve_to(cr, cx - h * 0.2, cy + h * 0.6, cx - h * 1.05, cy + h * 0.1, cx - h * 1.0, cy - h * 0.35);
    cairo_curve_to(cr, cx - h * 0.95, cy - h * 0.95, cx - h * 0.15, cy - h * 1.05, cx, cy - h * 0.45);
    cairo_curve_to(cr, cx + h * 0.15, cy - h * 1.05, cx + h * 0.95, cy - h * 0.95, cx + h * 1.0, cy - h * 0.35);
    cairo_curve_to(cr, cx + h * 1.05, cy + h * 0.1, cx + h * 0.2, cy + h * 0.6, cx, cy + h);
    cairo_close_path(cr);
}

void DiamondPath(cairo_t* cr, double cx, double cy, double s)
{
    const double h = s / 2;
    cairo_move_to(cr, cx, cy - h);
    cairo_curve_to(cr, cx + h * 0.3, cy - h * 0.45, cx + h * 0.55, cy - h * 0.2, cx + h * 0.78, cy);
    cairo_curve_to(cr, cx + h * 0.55, cy + h * 0.2, cx + h * 0.3, cy + h * 0.45, cx, cy + h);
    cairo_curve_to(cr, cx - h * 0.3, cy + h * 0.45, cx - h * 0.55, cy + h * 0.2, cx - h * 0.78, cy);
    cairo_curve_to(cr, cx - h * 0.55, cy - h * 0.2, cx - h * 0.3, cy - h * 0.45, cx, cy - h);
    cairo_close_path(cr);
}

void ClubPath(cairo_t* cr, double cx, double cy, double s)
{
    const double h = s / 2;
    const double r = h * 0.42;
    // new_sub_path keeps each circle and the stem from being joined to the previous point by a
    // line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy - h * 0.5, r, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx - h * 0.5, cy + h * 0.05, r, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx + h * 0.5, cy + h * 0.05, r, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx - h * 0.12, cy);
    cairo_curve_to(cr, cx - h * 0.1, cy + h * 0.5, cx - h * 0.25, cy + h * 0.85, cx - h * 0.45, cy + h);
    cairo_line_to(cr, cx + h * 0.45, cy + h);
    cairo_curve_to(cr, cx + h * 0.25, cy + h * 0.85, cx + h * 0.1, cy + h * 0.5, cx + h * 0.12, cy);
    cairo_close_path(cr);
}

void SpadePath(cairo_t* cr, double cx, double cy, double s)
{
    const double h = s / 2;
    cairo_move_to(cr, cx, cy - h);
    cairo_curve_to(cr, cx + h * 0.3, cy - h * 0.55, cx + h * 1.0, cy - h * 0.2, cx + h * 0.95, cy + h * 0.3);
    cairo_curve_to(cr, cx + h * 0.9, cy + h * 0.75, cx + h * 0.3, cy + h * 0.8, cx + h * 0.1, cy + h * 0.45);
    cairo_curve_to(cr, cx + h * 0.15, cy + h * 0.75, cx + h * 0.3, cy + h * 0.9, cx + h * 0.45, cy + h);
    // The stem flares to a base 0.9 times the half-size wide before the path turns back up the
    // left side.
    cairo_line_to(cr, cx - h * 0.45, cy + h);
    cairo_curve_to(cr, cx - h * 0.3, cy + h * 0.9, cx - h * 0.15, cy + h * 0.75, cx - h * 0.1, cy + h * 0.45);
    cairo_curve_to(cr, cx - h * 0.3, cy + h * 0.8, cx - h * 0.9, cy + h * 0.75, cx - h * 0.95, cy + h * 0.3);
    cairo_curve_to(cr, cx - h * 1.0, cy - h * 0.2, cx - h * 0.3, cy - h * 0.55, cx, cy - h);
    cairo_close_path(cr);
}

// A light face with a soft vertical sheen and a coloured rim in the suit's colour.
void DrawFace(cairo_t* cr, const Rgb& rim)
{
    CardShape(cr);
    VerticalGradient(cr, 0, kCardH, Hex(0xFFFFFF), Hex(0xF3EEE2));
    cairo_fill_preserve(cr);
    SetColor(cr, Darker(rim, 0.2));
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    RoundedRect(cr, 3, 3, kCardW - 6, kCardH - 6, kCorner - 2.5);
    SetColor(cr, Mix(rim, Hex(0xFFFFFF), 0.55));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

std::unique_ptr<Picture> MakeCard(const Typeface& face, int suit, int rank)
{
    auto pic = std::make_unique<Picture>(kCardW, kCardH);
    cairo_t* cr = pic->Cr();
    const Rgb color = SuitColor(suit);
    DrawFace(cr, color);
    // The two suit symbols sit 11.5 and 12.5 pixels in from opposite corners.
    DrawSuit(cr, suit, 11.5, 12.5, 11);
    DrawSuit(cr, suit, kCardW - 11.5, kCardH - 12.5, 11);
    const std::string rank_text = RankText(rank);
    TextStyle big;
    // "10" starts smaller than single characters (33 against 40) and is then fitted to the card
    // width less 12.
    big.size = rank_text.size() > 1 ? 33 : 40;
    big.fill = color;
    big.outline = Darker(color, 0.55);
    big.outlineWidth = 1.3;
    if (rank_text.size() > 1)
        big.size = FitSize(cr, face, rank_text, kCardW - 12, big.size);
    DrawTextCentred(cr, face, rank_text, 0, 1, kCardW, kCardH - 1, big);
    return pic;
}

std::unique_ptr<Picture> MakeMask()
{
    auto pic = std::make_unique<Picture>(kCardW, kCardH);
    cairo_t* cr = pic->Cr();
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    // The white shape covers the full card with no inset, and everything outside it stays black.
    RoundedRect(cr, 0, 0, kCardW, kCardH, kCorner);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    return pic;
}

// Checkered racing flag pattern clipped to the card, with a starred badge in the middle.
std::unique_ptr<Picture> MakeBack()
{
    auto pic = std::make_unique<Picture>(kCardW, kCardH);
    cairo_t* cr = pic->Cr();
    CardShape(cr);
    VerticalGradient(cr, 0, kCardH, Hex(0x2F6FE4), Hex(0x1B3FA6));
    // The path is kept and becomes the clip, so the rotated pattern stays inside the card.
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    cairo_translate(cr, kCardW / 2.0, kCardH / 2.0);
    cairo_rotate(cr, -M_PI / 4);
    // A 16 by 16 grid of 7-pixel squares, 112 pixels across, reaches the corners of the card
    // (about 96 pixels diagonally) after the 45-degree turn.
    for (int i = -8; i < 8; ++i) {
        for (int j = -8; j < 8; ++j) {
            // For negative odd sums % gives -1, which is not 0, so squares are skipped in the same
            // alternating pattern across the whole grid.
            if ((i + j) % 2 == 0)
                continue;
            cairo_rectangle(cr, i * 7, j * 7, 7, 7);
        }
    }
    cairo_set_source_rgba(cr, 1, 1, 1, 0.13);
    cairo_fill(cr);
    // Restoring drops both the clip and the rotation before the rim and the badge are drawn.
    cairo_restore(cr);
    RoundedRect(cr, 3.5, 3.5, kCardW - 7, kCardH - 7, kCorner - 2);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The badge is a white disc of radius 15, a gold disc of 12.5, then a red five-pointed star.
    FillEllipse(cr, kCardW / 2.0, kCardH / 2.0, 15, 15, Hex(0xFFFFFF));
    FillEllipse(cr, kCardW / 2.0, kCardH / 2.0, 12.5, 12.5, Hex(0xFFC928));
    StarPath(cr, kCardW / 2.0, kCardH / 2.0 + 0.5, 10, 4.2, 5);
    SetColor(cr, Hex(0xE8402E));
    cairo_fill(cr);
    // The outer border is stroked last, so it lies over the pattern's edge.
    CardShape(cr);
    SetColor(cr, Hex(0x10245E));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    return pic;
}

void CurvedArrow(cairo_t* cr, double cx, double cy, double r)
{
    cairo_set_line_width(cr, 3.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The arc runs clockwise on screen from 0.15 pi to 1.55 pi, 252 degrees, and the triangle is
    // drawn at its starting end.
    cairo_arc(cr, cx, cy, r, M_PI * 0.15, M_PI * 1.55);
    cairo_stroke(cr);
    const double a = M_PI * 0.15;
    const double tx = cx + r * std::cos(a), ty = cy + r * std::sin(a);
    cairo_move_to(cr, tx + 5.5, ty - 3.5);
    cairo_line_to(cr, tx - 1.0, ty + 5.5);
    cairo_line_to(cr, tx - 5.0, ty - 4.0);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// The side pile when a flip is possible: a bright card that says what to do.
std::unique_ptr<Picture> MakeFlip(const Typeface& face)
{
    auto pic = std::make_unique<Picture>(kCardW, kCardH);
    cairo_t* cr = pic->Cr();
    CardShape(cr);
    VerticalGradient(cr, 0, kCardH, Hex(0xFFE45C), Hex(0xFF9F1C));
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0xB85C00));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    RoundedRect(cr, 3.5, 3.5, kCardW - 7, kCardH - 7, kCorner - 2);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    SetColor(cr, Hex(0xD2320F));
    // The arrow takes the source colour set just before it is called.
    CurvedArrow(cr, kCardW / 2.0, 24, 10);
    TextStyle words;
    words.size = 13.5;
    words.fill = Hex(0xFFFFFF);
    words.outline = Hex(0x9A2A00);
    words.outlineWidth = 2.2;
    DrawText(cr, face, "Click", kCardW / 2.0, 52, words);
    DrawText(cr, face, "to flip", kCardW / 2.0, 66, words);
    return pic;
}

// The frame drawn round the card under the mouse: a glowing golden outline, hollow inside.
std::unique_ptr<Picture> MakeRollover()
{
    auto pic = std::make_unique<Picture>(kCardW, kCardH);
    cairo_t* cr = pic->Cr();
    // The same path is stroked twice, first wider and translucent as a glow, then narrower and
    // bright; each stroke uses up the path, so it is built again.
    RoundedRect(cr, 1.5, 1.5, kCardW - 3, kCardH - 3, kCorner);
    cairo_set_source_rgba(cr, 1.0, 0.85, 0.1, 0.45);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    RoundedRect(cr, 1.5, 1.5, kCardW - 3, kCardH - 3, kCorner);
    cairo_set_source_rgba(cr, 1.0, 0.95, 0.35, 1.0);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    RoundedRect(cr, 4, 4, kCardW - 8, kCardH - 8, kCorner - 2);
    cairo_set_source_rgba(cr, 1.0, 1.0, 0.6, 0.12);
    cairo_fill(cr);
    return pic;
}

}  // namespace

Rgb SuitColor(int suit)
{
    static const uint32_t colors[] = {0xE0263A, 0xF06A00, 0x1E9A3C, 0x2450C8};
    // & 3 folds any suit number into the four colours; index 0 is the heart's colour, matching
    // DrawSuit.
    return Hex(colors[suit & 3]);
}

std::string CardName(int suit, int rank)
{
    char name[48];
    // Ranks below 10 get a zero pad except in suit 0: suit 2, rank 7 gives cards/Card207, while
    // suit 0, rank 7 gives cards/Card07.
    if (suit >= 1 && rank < 10)
        std::snprintf(name, sizeof name, "cards/Card%i0%i", suit, rank);
    else
        std::snprintf(name, sizeof name, "cards/Card%i%i", suit, rank);
    return name;
}

void DrawSuit(cairo_t* cr, int suit, double cx, double cy, double size)
{
    // The shape is chosen from suit & 3, and the fill colour comes from the same suit.
    switch (suit & 3) {
    case 0: HeartPath(cr, cx, cy, size); break;
    case 1: DiamondPath(cr, cx, cy, size); break;
    case 2: ClubPath(cr, cx, cy, size); break;
    default: SpadePath(cr, cx, cy, size); break;
    }
    SetColor(cr, SuitColor(suit));
    cairo_fill(cr);
}

void MakeCards(MediaTree& tree, const Typeface& face)
{
    // Every suit and rank is saved under its CardName with .png added.
    for (int suit = 0; suit < 4; ++suit)
        for (int rank = 1; rank <= 13; ++rank)
            tree.SavePng(CardName(suit, rank) + ".png", MakeCard(face, suit, rank));
    tree.SavePng("cards/_Card.png", MakeMask());
    tree.SavePng("cards/Back.png", MakeBack());
    tree.SavePng("cards/Flip.png", MakeFlip(face));
    tree.SavePng("cards/Rollover.png", MakeRollover());
}

}  // namespace MediaGen
