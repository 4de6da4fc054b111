/*
 * Paints the menu backgrounds, the help page and the studio logo, and stores them through
 * MediaTree. MakeScreens calls one builder per screen; each creates its own Picture (800 × 600, or
 * 360 × 220 for the logo), draws into its cairo context and hands the unique_ptr to the tree's
 * save call. The builders share helpers for text styles, a sky-and-hills backdrop, the game logo,
 * fanned cards, translucent plates and a trophy, and use the track, car, card and scenery drawing
 * declared in the included headers. Every Rng has a fixed seed, so each run repeats the same
 * pictures. Several comments give rectangles that the drawn frames are placed around.
 */
#include "Screens.h"

#include "Buttons.h"
#include "Cards.h"
#include "RaceArt.h"
#include "Rng.h"
#include "Scenery.h"
#include "Widgets.h"

#include <cmath>

namespace MediaGen {

namespace {

// Outline and shadow grow with the size: Title(44) gives an outline of 44/12 + 1 ≈ 4.7 and a
// shadow of 44/14 ≈ 3.1.
TextStyle Title(double size)
{
    TextStyle s;
    s.size = size;
    s.fill = Hex(0xFFFFFF);
    s.outline = Palette::Ink;
    s.outlineWidth = size / 12 + 1;
    s.shadow = size / 14;
    return s;
}

// Left-aligned with a fixed 2 px outline, for running text such as the help paragraphs.
TextStyle Body(double size)
{
    TextStyle s;
    s.size = size;
    s.fill = Hex(0xFFFFFF);
    s.outline = Palette::Ink;
    s.outlineWidth = 2;
    s.align = Align::Left;
    return s;
}

// Sky, clouds and rolling green hills: the shared backdrop of the menus.
void Backdrop(cairo_t* cr, uint64_t seed, const Rgb& skyTop, const Rgb& skyBottom)
{
    // Each screen passes its own seed, so cloud placement differs between screens but repeats from
    // run to run.
    Rng rng(seed);
    // The gradient spans the full 600 px height; cairo_paint fills the whole picture with it.
    VerticalGradient(cr, 0, 600, skyTop, skyBottom);
    cairo_paint(cr);
    Sun(cr, 690, 90, 34);
    // Six clouds placed within x 40–760 and y 40–240, sized 70–130.
    for (int i = 0; i < 6; ++i)
        Cloud(cr, rng.Range(40, 760), rng.Range(40, 240), rng.Range(70, 130));
    const Rgb hills[] = {Hex(0x7ED36A), Hex(0x5BBE55), Hex(0x3FA848)};
    // Three hill layers with bases at 400, 455 and 510, painted back to front so nearer, lower
    // hills cover farther ones.
    for (int layer = 0; layer < 3; ++layer) {
        const double base = 400 + layer * 55;
        // Each layer is a polyline sampled every 10 px from the bottom-left corner to the
        // bottom-right; two sines give up to 42 px of rise and fall, and the seed shifts their
        // phase. For layer 0 with seed 1 the height at x = 0 is 400 − 28·sin 1 ≈ 376.
        cairo_move_to(cr, 0, 600);
        for (int x = 0; x <= 800; x += 10)
            cairo_line_to(cr, x, base - 28 * std::sin(x * 0.008 + layer * 2.1 + seed) -
                                     14 * std::sin(x * 0.021 + layer));
        cairo_line_to(cr, 800, 600);
        cairo_close_path(cr);
        SetColor(cr, hills[layer]);
        cairo_fill(cr);
    }
}

void Logo(cairo_t* cr, const Typeface& face, double cx, double y, double size)
{
    TextStyle s = Title(size);
    s.fill = Hex(0xFFD23F);
    // A thicker outline than Title's size/12 + 1 makes the name stand out; the subtitle is 0.3 of
    // the size and sits 0.42 of the size lower, e.g. 28.8 px text 40.3 px below for size 96.
    s.outlineWidth = size / 9;
    DrawText(cr, face, "Vantro", cx, y, s);
    TextStyle sub = Title(size * 0.3);
    sub.fill = Hex(0xFFFFFF);
    DrawText(cr, face, "the card racing game", cx, y + size * 0.42, sub);
}

// Five blank cards fan round a pivot at (cx, cy); each card is drawn 110 units above the pivot, so
// turning about the pivot spreads their tops apart.
void FannedCards(cairo_t* cr, const Typeface&, double cx, double cy, double scale)
{
    for (int i = 0; i < 5; ++i) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        // Turns run from −0.44 to +0.44 rad in 0.22 steps, with the middle card upright; the scale
        // is applied after the turn, so it sizes the card but not the pivot.
        cairo_rotate(cr, (i - 2) * 0.22);
        cairo_scale(cr, scale, scale);
        // Shadow first, offset 1 unit right and 2 down from the card drawn next.
        RoundedRect(cr, -30, -110, 61, 74, 6);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
        cairo_fill(cr);
        RoundedRect(cr, -31, -112, 61, 74, 6);
        SetColor(cr, Hex(0xFFFDF6));
        cairo_fill_preserve(cr);
        // Suits cycle with i % 4, so the first and fifth cards share suit 0.
        SetColor(cr, SuitColor(i % 4));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        DrawSuit(cr, i % 4, 0, -75, 30);
        cairo_restore(cr);
    }
}

// A translucent dark pill: the corner radius h/2.5 rounds the ends, e.g. 11.2 for h = 28.
void Plate(cairo_t* cr, double x, double y, double w, double h)
{
    RoundedRect(cr, x, y, w, h, h / 2.5);
    cairo_set_source_rgba(cr, 0.05, 0.08, 0.25, 0.55);
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0xFFFFFF, 0.5));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// Back to front: backdrop, road, dashed centre line, two cars, fanned cards, logo, and a plate at
// the lower left.
std::unique_ptr<Picture> MainMenu(const Typeface& face)
{
    auto pic = std::make_unique<Picture>(800, 600);
    cairo_t* cr = pic->Cr();
    Backdrop(cr, 1, Hex(0x58B8F5), Hex(0xBFE8FF));
    // A road curving across the hills with both cars on it.
    cairo_move_to(cr, -20, 470);
    cairo_curve_to(cr, 200, 380, 560, 520, 820, 420);
    cairo_set_line_width(cr, 54);
    SetColor(cr, Hex(0x5E5A66));
    cairo_stroke(cr);
    // The same curve is built again because cairo_stroke cleared the path after the road was
    // drawn.
    cairo_move_to(cr, -20, 470);
    cairo_curve_to(cr, 200, 380, 560, 520, 820, 420);
    const double dash[] = {22, 18};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_width(cr, 3);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_stroke(cr);
    // Clearing the dash keeps later strokes in this picture solid.
    cairo_set_dash(cr, nullptr, 0, 0);
    // The cars are placed on the road with slight upward headings to follow its rise.
    DrawCar(cr, 560, 452, -0.12, true);
    DrawCar(cr, 470, 462, -0.05, false);
    FannedCards(cr, face, 400, 330, 1.3);
    Logo(cr, face, 400, 118, 96);
    Plate(cr, 20, 503, 204, 38);
    return pic;
}

// Backdrop, title, an avatar disc with a person icon, two cars facing each other, then the framed
// player list.
std::unique_ptr<Picture> PlayerSelect(const Typeface& face)
{
    auto pic = std::make_unique<Picture>(800, 600);
    cairo_t* cr = pic->Cr();
    Backdrop(cr, 2, Hex(0x7A6CF0), Hex(0xC9C2FF));
    DrawText(cr, face, "Who is racing?", 400, 120, Title(56));
    cairo_arc(cr, 400, 218, 58, 0, 2 * M_PI);
    // The glow centre is offset up-left of the disc centre (385, 200 against 400, 218), giving an
    // off-centre highlight; the arc path is filled with it, then the rim is stroked.
    RadialGlow(cr, 385, 200, 80, Lighter(Palette::Action, 0.35), Darker(Palette::Action, 0.25));
    cairo_fill_preserve(cr);
    SetColor(cr, Palette::PanelRim);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    // Clipping to radius 55, inside the 5 px rim stroked on radius 58, keeps the icon within the
    // disc; restore removes the clip.
    cairo_save(cr);
    cairo_arc(cr, 400, 218, 55, 0, 2 * M_PI);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    DrawIcon(cr, Icon::Person, 400, 232, 84);
    cairo_restore(cr);
    DrawCar(cr, 300, 250, -0.5, true);
    // Heading π + 0.5 mirrors the first car's −0.5, so the two face each other.
    DrawCar(cr, 500, 250, M_PI + 0.5, false);
    // Frame round the player list (263, 347, 253 x 144) and its scrollbar (16 wide).
    DrawPanel(cr, 245, 318, 305, 216, 20, Palette::PanelTop, Palette::PanelBottom, Palette::PanelRim);
    TextStyle head = Title(18);
    head.shadow = 0;
    DrawText(cr, face, "Players", 400, 340, head);
    // The dark box spans x 260–535 and y 344–494, enclosing the list and scrollbar of the comment
    // above: 263 + 253 + 16 = 532 and 347 + 144 = 491.
    RoundedRect(cr, 260, 344, 275, 150, 6);
    SetColor(cr, Hex(0x063166));
    cairo_fill(cr);
    return pic;
}

void Trophy(cairo_t* cr, double cx, double top, double size)
{
    const Rgb gold = Hex(0xFFC928);
    // Handles are stroked first so the cup body painted after covers their inner halves; the right
    // arc sweeps −π/2 to π/2, the left π/2 to 3π/2.
    for (int side : {-1, 1}) {
        // Starting a new sub-path stops cairo joining the arc to the previous handle or to any
        // earlier current point.
        cairo_new_sub_path(cr);
        if (side > 0)
            cairo_arc(cr, cx + size * 0.38, top + size * 0.2, size * 0.14, -M_PI / 2, M_PI / 2);
        else
            cairo_arc(cr, cx - size * 0.38, top + size * 0.2, size * 0.14, M_PI / 2, 3 * M_PI / 2);
        SetColor(cr, Darker(gold, 0.15));
        cairo_set_line_width(cr, size * 0.055);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    // The body is one closed outline: rim across the top, the right side curving into the stem and
    // foot, then mirrored back up the left side.
    cairo_move_to(cr, cx - size * 0.4, top);
    cairo_line_to(cr, cx + size * 0.4, top);
    cairo_curve_to(cr, cx + size * 0.4, top + size * 0.55, cx + size * 0.15, top + size * 0.6, cx + size * 0.08, top + size * 0.65);
    cairo_line_to(cr, cx + size * 0.08, top + size * 0.8);
    cairo_line_to(cr, cx + size * 0.25, top + size * 0.88);
    cairo_line_to(cr, cx - size * 0.25, top + size * 0.88);
    cairo_line_to(cr, cx - size * 0.08, top + size * 0.8);
    cairo_line_to(cr, cx - size * 0.08, top + size * 0.65);
    cairo_curve_to(cr, cx - size * 0.15, top + size * 0.6, cx - size * 0.4, top + size * 0.55, cx - size * 0.4, top);
    cairo_close_path(cr);
    // The glow is centred up-left of the cup so the gold looks lit from that side.
    RadialGlow(cr, cx - size * 0.15, top + size * 0.2, size * 0.8, Lighter(gold, 0.6), Darker(gold, 0.3));
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0x8A5A0A));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The plinth starts at 0.88·size, where the foot ends.
    RoundedRect(cr, cx - size * 0.33, top + size * 0.88, size * 0.66, size * 0.16, 4);
    SetColor(cr, Hex(0x6B3E1E));
    cairo_fill(cr);
    StarPath(cr, cx, top + size * 0.28, size * 0.15, size * 0.065, 5);
    SetColor(cr, Hex(0xFFF6C0));
    cairo_fill(cr);
}

// Joins five fixed points with S-bends; each segment's control points sit 40 px left of the
// segment's midpoint x and 40 px below and above its ends, e.g. x = (88 + 133)/2 − 40 = 70.5 for
// the first.
void CourseMapRoad(cairo_t* cr)
{
    const double points[][2] = {{88, 125}, {133, 231}, {203, 335}, {272, 433}, {335, 531}};
    cairo_move_to(cr, points[0][0], points[0][1]);
    for (int i = 1; i < 5; ++i) {
        const double mx = (points[i - 1][0] + points[i][0]) / 2 - 40;
        cairo_curve_to(cr, mx, points[i - 1][1] + 40, mx, points[i][1] - 40, points[i][0], points[i][1]);
    }
    cairo_set_line_width(cr, 26);
    SetColor(cr, Hex(0xE9D3A0));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Preserving the path lets the dashed centre line reuse it; the round cap set above applies to
    // both strokes and stays set afterwards.
    cairo_stroke_preserve(cr);
    const double dash[] = {10, 12};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_width(cr, 4);
    SetColor(cr, Hex(0xB5894E));
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
}

// Sea gradient, land with a 14 px shore outline, waves, the road, the trophy island and its text,
// the titles, and finally the score plaques.
std::unique_ptr<Picture> SelectCourse(const Typeface& face)
{
    auto pic = std::make_unique<Picture>(800, 600);
    cairo_t* cr = pic->Cr();
    VerticalGradient(cr, 0, 600, Hex(0x8FD9F5), Hex(0x4FB1E8));
    cairo_paint(cr);
    // An island map: land in the lower left under the five courses, sea elsewhere.
    cairo_move_to(cr, 0, 40);
    cairo_curve_to(cr, 220, 10, 300, 200, 420, 330);
    cairo_curve_to(cr, 520, 430, 720, 470, 680, 600);
    cairo_line_to(cr, 0, 600);
    cairo_close_path(cr);
    SetColor(cr, Hex(0x86CF6A));
    cairo_fill_preserve(cr);
    // The shore is stroked on the land outline after the fill, so half its width lies over the
    // land and half over the sea.
    SetColor(cr, Hex(0xF4DFA0));
    cairo_set_line_width(cr, 14);
    cairo_stroke(cr);
    // A 3 × 3 grid with columns 470, 570, 670 and rows 240, 300, 360; odd i moves down 20 px, e.g.
    // i = 3 lands at (470, 320) and i = 4 at (570, 300).
    for (int i = 0; i < 9; ++i)
        Waves(cr, 470 + (i % 3) * 100, 240 + (i / 3) * 60 + (i % 2) * 20, 26);
    CourseMapRoad(cr);
    // A trophy island for the champion of all five courses.
    FillEllipse(cr, 640, 500, 110, 34, Hex(0xF4DFA0));
    FillEllipse(cr, 640, 494, 96, 26, Hex(0x86CF6A));
    PalmTree(cr, 570, 500, 70, 0.2);
    Trophy(cr, 650, 380, 110);
    TextStyle cup = Title(17);
    cup.shadow = 0;
    // On the island under the trophy, clear of the fifth course's score plaque.
    DrawText(cr, face, "Gold on all five wins the cup!", 650, 530, cup);
    DrawText(cr, face, "Choose a Course", 600, 90, Title(44));
    TextStyle hint = Title(19);
    hint.shadow = 0;
    DrawText(cr, face, "Win gold to open the next one!", 600, 130, hint);
    // Best-score plaques: the scores are written from (285, 170), (338, 272), (404, 371),
    // (477, 472) and (533, 568).
    const double scores[][2] = {{285, 170}, {338, 272}, {404, 371}, {477, 472}, {533, 568}};
    for (const auto& s : scores) {
        // Each plate runs from 30 px left of the score point to 86 px right and from 21 px above
        // to 7 px below, e.g. x 255–371 and y 149–177 for (285, 170); the star sits in the 30 px
        // left of the score.
        Plate(cr, s[0] - 30, s[1] - 21, 116, 28);
        StarPath(cr, s[0] - 15, s[1] - 7, 9, 4, 5);
        SetColor(cr, Hex(0xFFD23F));
        cairo_fill(cr);
    }
    return pic;
}

// The panel covers x 272–528 and y 300–586 behind the buttons; fanned cards stand at the left and
// a large pair of cars at the right.
std::unique_ptr<Picture> Options(const Typeface& face)
{
    auto pic = std::make_unique<Picture>(800, 600);
    cairo_t* cr = pic->Cr();
    Backdrop(cr, 3, Hex(0x3FA7E8), Hex(0xA9DEFF));
    DrawText(cr, face, "Options", 400, 120, Title(64));
    // Behind the five option buttons at x 304, y 353-567.
    DrawPanel(cr, 272, 300, 256, 286, 24, Palette::PanelTop, Palette::PanelBottom, Palette::PanelRim);
    TextStyle head = Title(22);
    head.shadow = 0;
    DrawText(cr, face, "Settings", 400, 336, head);
    FannedCards(cr, face, 150, 330, 1.0);
    // Scaling 2.2 about (640, 300) enlarges both cars; the second car's (−10, 36) becomes (−22,
    // 79.2) px, and restore undoes the transform.
    cairo_save(cr);
    cairo_translate(cr, 640, 300);
    cairo_scale(cr, 2.2, 2.2);
    DrawCar(cr, 0, 0, -0.4, true);
    DrawCar(cr, -10, 36, -0.3, false);
    cairo_restore(cr);
    return pic;
}

// Backdrop, logo, heading, then a dark translucent box x 12–788, y 306–538 that surrounds the text
// rectangle (24–776, 322–531) with at least 7 px all round.
std::unique_ptr<Picture> Credits(const Typeface& face)
{
    auto pic = std::make_unique<Picture>(800, 600);
    cairo_t* cr = pic->Cr();
    Backdrop(cr, 4, Hex(0xF08AC8), Hex(0xFFD6EC));
    Logo(cr, face, 400, 130, 80);
    DrawText(cr, face, "Credits", 400, 260, Title(44));
    // The credits text is written into (24, 322, 752, 209).
    RoundedRect(cr, 12, 306, 776, 232, 20);
    cairo_set_source_rgba(cr, 0.08, 0.06, 0.25, 0.72);
    cairo_fill(cr);
    return pic;
}

// Backdrop, logo, fanned cards and caption, then a 56 px road band at y 512–568 with kerbs, a
// dashed centre line and a chequered flag at the right end.
std::unique_ptr<Picture> Loading(const Typeface& face)
{
    auto pic = std::make_unique<Picture>(800, 600);
    cairo_t* cr = pic->Cr();
    Backdrop(cr, 5, Hex(0x4FB3F0), Hex(0xC4EAFF));
    Logo(cr, face, 400, 190, 110);
    FannedCards(cr, face, 400, 430, 0.9);
    DrawText(cr, face, "Loading...", 400, 490, Title(30));
    // The progress car drives along y 540 from x 49 to 751.
    cairo_rectangle(cr, 0, 512, 800, 56);
    SetColor(cr, Hex(0x5E5A66));
    cairo_fill(cr);
    // Kerb strips at the band's top (512) and bottom (565). Each 24 px cell holds two 12 px pieces
    // whose order flips cell by cell, so the colours run in 24 px blocks with 12 px pieces at the
    // ends.
    for (double y : {512.0, 565.0}) {
        for (int x = 0; x < 800; x += 24) {
            cairo_rectangle(cr, x, y, 12, 3);
            SetColor(cr, (x / 24) % 2 ? Hex(0xFFFFFF) : Hex(0xE53B3B));
            cairo_fill(cr);
            cairo_rectangle(cr, x + 12, y, 12, 3);
            SetColor(cr, (x / 24) % 2 ? Hex(0xE53B3B) : Hex(0xFFFFFF));
            cairo_fill(cr);
        }
    }
    const double dash[] = {20, 16};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_move_to(cr, 0, 540);
    cairo_line_to(cr, 800, 540);
    cairo_set_line_width(cr, 3);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    // Flag of 2 columns × 6 rows of 9 × 8.5 px squares covering x 758–776, y 515–566, coloured by
    // (i + j) parity; it starts past the car's end at 751.
    for (int j = 0; j < 6; ++j)
        for (int i = 0; i < 2; ++i) {
            cairo_rectangle(cr, 758 + i * 9, 515 + j * 8.5, 9, 8.5);
            if ((i + j) % 2)
                cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
            else
                cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_fill(cr);
        }
    return pic;
}

std::unique_ptr<Picture> Winner(const Typeface& face)
{
    auto pic = std::make_unique<Picture>(800, 600);
    cairo_t* cr = pic->Cr();
    VerticalGradient(cr, 0, 600, Hex(0x1B1F5E), Hex(0x4A2C8A));
    cairo_paint(cr);
    // One generator feeds the stars and then the confetti, so confetti positions depend on the 120
    // star draws before them.
    Rng rng(6);
    for (int i = 0; i < 120; ++i)
        FillEllipse(cr, rng.Range(0, 800), rng.Range(0, 600), 1.2, 1.2, Hex(0xFFFFFF, rng.Range(0.3, 0.9)));
    // Confetti in the night sky round the track.
    const Rgb confetti[] = {Hex(0xFF5A5F), Hex(0xFFD23F), Hex(0x3DDC5A), Hex(0x2E86EA), Hex(0xFF8AD8)};
    // Confetti falls on the corners only: a point inside the ellipse with half-axes 405 × 305
    // round the centre is skipped, yet it still uses up its draws.
    for (int i = 0; i < 220; ++i) {
        const double x = rng.Range(0, 800), y = rng.Range(0, 600);
        // Examples: (20, 20) gives 0.88 + 0.84 = 1.72 and is kept; (400, 5) gives 0 + 0.94 and is
        // skipped. Since 405 exceeds 400, every point on the middle row is skipped.
        const double dx = (x - 400) / 405, dy = (y - 300) / 305;
        if (dx * dx + dy * dy < 1.0)
            continue;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, rng.Range(0, M_PI));
        cairo_rectangle(cr, -4, -1.6, 8, 3.2);
        SetColor(cr, confetti[rng.Below(5)]);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // The green ellipse (326 × 226) is filled after the track, covering its centre as the infield.
    DrawTrack(cr, Hex(0x57536A));
    EllipsePath(cr, 400, 300, 326, 226);
    SetColor(cr, Hex(0x3FA848));
    cairo_fill(cr);
    // The trophy spans y 150 to about 348, between the title above and the lines at 400 and 440.
    Trophy(cr, 400, 150, 190);
    DrawText(cr, face, "Champion!", 400, 130, Title(60));
    TextStyle sub = Title(24);
    sub.fill = Hex(0xFFE066);
    DrawText(cr, face, "Gold on every course!", 400, 400, sub);
    TextStyle small = Title(18);
    small.shadow = 0;
    DrawText(cr, face, "You are the Vantro card racing star", 400, 440, small);
    return pic;
}

// --- Help page --------------------------------------------------------------------------------

void HelpDemo(cairo_t* cr, const Typeface& face)
{
    // The table corner where the demo card (a 6) slides from (442, 339) onto the pile at (586, 237).
    RoundedRect(cr, 420, 198, 362, 236, 22);
    // A green table area (x 420–782, y 198–434) with a wooden rim; the outline drawn next marks
    // where the demo card starts.
    SetColor(cr, Hex(0x16806F));
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0xB77B3F));
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    RoundedRect(cr, 444.5, 341.5, 56, 69, 6);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The pile card: a 7.
    cairo_save(cr);
    cairo_translate(cr, 586, 237);
    // Working in a frame moved to the pile at (586, 237): the 0.5 offsets put the 1 px border on
    // pixel centres so it stays sharp.
    RoundedRect(cr, 0.5, 0.5, 60, 73, 6);
    VerticalGradient(cr, 0, 74, Hex(0xFFFFFF), Hex(0xF3EEE2));
    cairo_fill_preserve(cr);
    SetColor(cr, SuitColor(0));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // Suit marks go in the top-left and bottom-right corners of the 61 × 74 card; the rank is
    // centred in the card's box.
    DrawSuit(cr, 0, 11.5, 12.5, 11);
    DrawSuit(cr, 0, 49.5, 61.5, 11);
    TextStyle rank;
    rank.size = 40;
    rank.fill = SuitColor(0);
    rank.outline = Darker(SuitColor(0), 0.55);
    rank.outlineWidth = 1.3;
    DrawTextCentred(cr, face, "7", 0, 1, 61, 73, rank);
    cairo_restore(cr);
    // A dashed arrow path from the empty slot toward the pile card.
    cairo_move_to(cr, 505, 350);
    cairo_curve_to(cr, 540, 330, 560, 320, 580, 300);
    const double dash[] = {8, 6};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_width(cr, 3);
    cairo_set_source_rgb(cr, 1, 1, 0.6);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    TextStyle note = Body(17);
    note.fill = Hex(0xFFE066);
    DrawText(cr, face, "A 6 goes on a 7!", 660, 340, note);
    DrawText(cr, face, "(or on a 5)", 672, 362, note);
}

// Border, title, three wrapped rules, the demo table, the flip card with its text, the medal row
// with labels, and a closing line.
std::unique_ptr<Picture> Help(const Typeface& face)
{
    auto pic = std::make_unique<Picture>(800, 600);
    cairo_t* cr = pic->Cr();
    VerticalGradient(cr, 0, 600, Hex(0x3A5FD0), Hex(0x1E2E7A));
    cairo_paint(cr);
    RoundedRect(cr, 8, 8, 784, 584, 26);
    SetColor(cr, Hex(0xFFD23F));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    DrawText(cr, face, "How to Race", 400, 62, Title(46));
    TextStyle body = Body(17);
    const char* lines[] = {
        "Drag your cards onto the two middle piles. A card must be one higher or one lower "
        "than the top card. Ace and King are neighbours.",
        "Be quick: the computer plays on the same piles! Every card you lay speeds up your red car.",
        "Empty your hand before the computer does to win the lap.",
    };
    // Each paragraph starts 10 px below the y that DrawWrapped returned for the previous one.
    double y = 112;
    for (const char* line : lines)
        y = DrawWrapped(cr, face, line, 30, y, 370, 23, body) + 10;
    HelpDemo(cr, face);
    // The flip card, explained.
    cairo_save(cr);
    // Drawn in a frame moved to (30, 330); restore returns to page coordinates before the
    // explanation is wrapped beside it.
    cairo_translate(cr, 30, 330);
    RoundedRect(cr, 0, 0, 61, 74, 6);
    VerticalGradient(cr, 0, 74, Hex(0xFFE45C), Hex(0xFF9F1C));
    cairo_fill(cr);
    TextStyle tiny;
    tiny.size = 13.5;
    tiny.outline = Hex(0x9A2A00);
    tiny.outlineWidth = 2.2;
    DrawText(cr, face, "Click", 30.5, 44, tiny);
    DrawText(cr, face, "to flip", 30.5, 58, tiny);
    cairo_restore(cr);
    DrawWrapped(cr, face, "Stuck? When nobody can play, click a pile that says Click to flip "
                          "and new cards turn over.",
                106, 350, 300, 22, body);
    // Medals.
    const char* medalText[] = {"3 laps", "4 laps", "5 laps"};
    // Medals at x 40, 140, 240; each label's x, 64 + 100·tier, is 24 px (half the 48 passed to
    // DrawMedal) right of its medal's x.
    for (int tier = 0; tier < 3; ++tier) {
        DrawMedal(cr, tier, 40 + tier * 100, 436, 48, 64);
        TextStyle m = Body(16);
        m.align = Align::Centre;
        DrawText(cr, face, medalText[tier], 64 + tier * 100, 520, m);
    }
    DrawWrapped(cr, face, "Five laps make a course. Win gold to open the next course!", 30, 556,
                360, 22, body);
    return pic;
}

std::unique_ptr<Picture> StudioLogo(const Typeface& face)
{
    auto pic = std::make_unique<Picture>(360, 220);
    cairo_t* cr = pic->Cr();
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    const Rgb petals[] = {Hex(0xFF5A5F), Hex(0xFFB400), Hex(0x3DC46B), Hex(0x2E86EA), Hex(0x8A4FE0)};
    // Five petals 72° apart starting straight up (−π/2), centres 26 px from (180, 70); the white
    // disc and star are painted over their middle.
    for (int i = 0; i < 5; ++i) {
        const double a = -M_PI / 2 + i * 2 * M_PI / 5;
        FillEllipse(cr, 180 + std::cos(a) * 26, 70 + std::sin(a) * 26, 22, 22, petals[i]);
    }
    FillEllipse(cr, 180, 70, 18, 18, Hex(0xFFFFFF));
    StarPath(cr, 180, 71, 13, 5.5, 5);
    SetColor(cr, Hex(0xFFC928));
    cairo_fill(cr);
    TextStyle word;
    word.size = 64;
    word.fill = Hex(0x2B2F77);
    DrawText(cr, face, "Tavix", 180, 170, word);
    TextStyle sub;
    sub.size = 20;
    sub.fill = Hex(0x8A4FE0);
    DrawText(cr, face, "g a m e s", 180, 200, sub);
    return pic;
}

}  // namespace

// Builds and saves each picture once; the pictures don't depend on each other, so the order of
// these calls doesn't change their contents.
void MakeScreens(MediaTree& tree, const Typeface& face)
{
    tree.SaveJpeg("backgrounds/MainMenu.jpg", MainMenu(face));
    tree.SaveJpeg("backgrounds/PlayerSelect.jpg", PlayerSelect(face));
    tree.SaveJpeg("backgrounds/Selectcourse.jpg", SelectCourse(face));
    tree.SaveJpeg("backgrounds/OptionsScreen.jpg", Options(face));
    tree.SaveJpeg("backgrounds/Credits.jpg", Credits(face));
    tree.SaveJpeg("backgrounds/Loading.jpg", Loading(face));
    tree.SaveJpeg("backgrounds/Winner.jpg", Winner(face));
    tree.SavePng("UI/HelpScreen.png", Help(face));
    tree.SaveJpeg("game/TavixLogo.jpg", StudioLogo(face));
}

}  // namespace MediaGen
