/*
 * Draws the race-screen art and saves it through MediaTree from MakeRaceArt. This covers one 800 x
 * 600 background per course, the head-up display panels and buttons, the car sprite sheet, the
 * countdown strip, the paused panel, a firework spark and a plain transition image.
 * CourseBackground builds each background from one Theme in layers: ground, sky touches, speckles,
 * track, infield scenery, text plaques, table, then corner scenery, all from one Rng seeded from
 * the theme. The track and table constants are read by the placement tests that keep scenery off
 * the track, the table and the text plaques.
 */
#include "RaceArt.h"

#include "Buttons.h"
#include "Rng.h"
#include "Scenery.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace MediaGen {

namespace {

// Centre of the 800 x 600 background; every ellipse and placement test below is centred here.
constexpr double kCx = 400, kCy = 300;
// The lanes run on 354 x 254 (player) and 375 x 275 (computer); the band holds both cars.
constexpr double kInnerRx = 328, kInnerRy = 228;
// The asphalt band is 73 wide on both axes; at the far right it runs from x 728 to 801.
constexpr double kOuterRx = 401, kOuterRy = 301;
// The table holds every card place: x 190-637, y 160-434.
constexpr double kTableX = 174, kTableY = 140, kTableW = 480, kTableH = 312;

// One course's look: its course, the background file name, a colour for each layer, and the seed
// for its scattered pieces.
struct Theme {
    Course course;
    const char* file;
    Rgb outerTop, outerBottom;  // the ground beyond the track
    Rgb infield;
    Rgb asphalt;
    Rgb felt;
    Rgb rim;
    uint64_t seed;
};

// The per-course drawing below switches on course, not on row position; MakeRaceArt saves the
// backgrounds in this row order.
const Theme kThemes[] = {
    {Course::PalmIsland, "PalmIsland", Hex(0x3FD0E8), Hex(0x1E9FD0), Hex(0xF2DA94), Hex(0x6E6A74),
     Hex(0x159C8F), Hex(0xB77B3F), 11},
    {Course::WinterWonderland, "WinterWonderland", Hex(0xEAF6FF), Hex(0xC5DDF2), Hex(0xF4FAFF),
     Hex(0x7C8AA6), Hex(0x2D4DA8), Hex(0x9FC4E8), 12},
    {Course::ForestDeep, "ForestDeep", Hex(0x4E9A3A), Hex(0x2F6E2A), Hex(0x6DB548), Hex(0x5E5A58),
     Hex(0x1F7A3A), Hex(0x7A4E2A), 13},
    {Course::DestinationDesert, "DestinationDesert", Hex(0xF7C46A), Hex(0xE59A45), Hex(0xF3D08A),
     Hex(0x8A6A55), Hex(0xA8323C), Hex(0x6E4424), 14},
    {Course::JingleJungle, "JingleJungle", Hex(0x2FA05A), Hex(0x17703F), Hex(0x58B85A), Hex(0x5D5650),
     Hex(0x0F7A5E), Hex(0x8A5A2A), 15},
};

// Tests whether a point is inside an ellipse centred on the track centre by checking that its
// normalised squared distance is below 1. The point (728, 300) with rx 328 gives exactly 1, which
// counts as outside.
bool InTrackArea(double x, double y, double rx, double ry)
{
    const double dx = (x - kCx) / rx, dy = (y - kCy) / ry;
    return dx * dx + dy * dy < 1.0;
}

// Strict bounds around the table, widened by margin on every side; margin 10 accepts x strictly
// between 164 and 664.
bool NearTable(double x, double y, double margin)
{
    return x > kTableX - margin && x < kTableX + kTableW + margin && y > kTableY - margin &&
           y < kTableY + kTableH + margin;
}

// Places that show outside the track: the four corners and the infield round the table.
bool OuterSpot(double x, double y, double size)
{
    // The outer edge is grown by a fifth of the size plus 8, so larger pieces stand farther from
    // the track; size 50 must clear radii of 419 x 319.
    return !InTrackArea(x, y, kOuterRx + size * 0.2 + 8, kOuterRy + size * 0.2 + 8);
}

bool InfieldSpot(double x, double y, double size)
{
    // The ellipse test is made half a size above the foot, with the inner edge shrunk by 0.6 x
    // size + 6. Both the foot and a point one size above it keep that margin from the table. The
    // two boxes at x 280-520 keep pieces off the plaques at y 88 and 458.
    return InTrackArea(x, y - size / 2, kInnerRx - size * 0.6 - 6, kInnerRy - size * 0.6 - 6) &&
           !NearTable(x, y, size * 0.6 + 6) && !NearTable(x, y - size, size * 0.6 + 6) &&
           !(y > 86 && y < 150 && x > 280 && x < 520) && !(y > 452 && y < 520 && x > 280 && x < 520);
}

void Ground(cairo_t* cr, const Theme& t)
{
    // The outer gradient covers the whole canvas first, then the infield fills the inner ellipse;
    // the track drawn later covers the ring between them.
    VerticalGradient(cr, 0, 600, t.outerTop, t.outerBottom);
    cairo_paint(cr);
    EllipsePath(cr, kCx, kCy, kInnerRx, kInnerRy);
    VerticalGradient(cr, 70, 530, Lighter(t.infield, 0.1), Darker(t.infield, 0.08));
    cairo_fill(cr);
}

void Kerb(cairo_t* cr, double rx, double ry)
{
    // A solid white stroke is laid first, then red 14-on-14 dashes go over the same preserved
    // path, giving red and white blocks. The dash is cleared afterwards so later strokes stay
    // solid.
    EllipsePath(cr, kCx, kCy, rx, ry);
    cairo_set_line_width(cr, 5);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_stroke_preserve(cr);
    const double dash[] = {14, 14};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_source_rgb(cr, 0.9, 0.17, 0.15);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
}

void StartLine(cairo_t* cr)
{
    // At 280 degrees, with y growing downward, the line crosses the band a little right of the top
    // of the oval.
    const double a = 280 * M_PI / 180;
    const double c = std::cos(a), s = std::sin(a);
    const int rows = 8;
    // The line has 8 rows across the band and 2 columns 8 wide, which alternate dark and white in
    // a chequer. Each cell joins the band points at t0 and t1 with the same points moved 8 to the
    // right.
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < 2; ++j) {
            const double t0 = static_cast<double>(i) / rows, t1 = static_cast<double>(i + 1) / rows;
            auto point = [&](double t, double along) {
                // t 0 is the inner edge and t 1 is 2 inside the outer edge, with both radii
                // interpolated. along moves a point sideways: -8 for column 0 and 0 for column 1.
                const double rx = kInnerRx + (kOuterRx - 2 - kInnerRx) * t;
                const double ry = kInnerRy + (kOuterRy - 2 - kInnerRy) * t;
                return std::pair{kCx + c * rx + along, kCy + s * ry};
            };
            const auto p0 = point(t0, j * 8.0 - 8), p1 = point(t1, j * 8.0 - 8);
            cairo_move_to(cr, p0.first, p0.second);
            cairo_line_to(cr, p1.first, p1.second);
            cairo_line_to(cr, p1.first + 8, p1.second);
            cairo_line_to(cr, p0.first + 8, p0.second);
            cairo_close_path(cr);
            if ((i + j) % 2)
                cairo_set_source_rgb(cr, 0.1, 0.1, 0.12);
            else
                cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_fill(cr);
        }
    }
}

// The card table: a felt top in a rounded wooden rim, with faint outlines where cards go.
void Table(cairo_t* cr, const Theme& t)
{
    // The shadow is offset 4 right and 6 down, then the rim is drawn. The felt is inset 9 with a
    // radius 8 smaller, so the rim keeps an even width round the corners.
    RoundedRect(cr, kTableX + 4, kTableY + 6, kTableW, kTableH, 34);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
    cairo_fill(cr);
    RoundedRect(cr, kTableX, kTableY, kTableW, kTableH, 34);
    VerticalGradient(cr, kTableY, kTableY + kTableH, Lighter(t.rim, 0.15), Darker(t.rim, 0.2));
    cairo_fill(cr);
    RoundedRect(cr, kTableX + 9, kTableY + 9, kTableW - 18, kTableH - 18, 26);
    RadialGlow(cr, 413, 297, 300, Lighter(t.felt, 0.12), Darker(t.felt, 0.22));
    cairo_fill(cr);
    // Top-left corners of the 16 card places: two rows of five, two at the left, and a middle row
    // of four that leaves out x 393. Each 56 x 69 outline sits 2.5 inside its place.
    const int slots[][2] = {{271, 160}, {332, 160}, {393, 160}, {454, 160}, {515, 160},
                            {271, 360}, {332, 360}, {393, 360}, {454, 360}, {515, 360},
                            {190, 160}, {190, 360}, {271, 260}, {332, 260}, {454, 260},
                            {515, 260}};
    cairo_set_line_width(cr, 1.5);
    for (const auto& slot : slots) {
        RoundedRect(cr, slot[0] + 2.5, slot[1] + 2.5, 56, 69, 6);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.16);
        cairo_stroke(cr);
    }
}

// Two dark translucent boxes, 208 x 50 at x 296, one above and one below the table.
void TextPlaques(cairo_t* cr)
{
    for (double y : {88.0, 458.0}) {
        RoundedRect(cr, 296, y, 208, 50, 14);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.22);
        cairo_fill(cr);
    }
}

struct Spot {
    double x, y, size;
};

// Picks up to count places that pass the test, at least spacing x size apart, sorted from the
// back (top) to the front (bottom) so nearer pieces overlap farther ones.
template <typename Test>
std::vector<Spot> Scatter(Rng& rng, int count, double minSize, double maxSize, double spacing, Test ok)
{
    std::vector<Spot> spots;
    // At most 40 tries per wanted spot, so a strict test can return fewer than count. Candidates
    // reach a little past the canvas, so pieces can be cut off at its edges.
    for (int attempt = 0; attempt < count * 40 && static_cast<int>(spots.size()) < count; ++attempt) {
        const Spot s{rng.Range(-10, 810), rng.Range(0, 640), rng.Range(minSize, maxSize)};
        if (!ok(s))
            continue;
        bool crowded = false;
        for (const Spot& o : spots)
            crowded |= std::hypot(o.x - s.x, (o.y - s.y) * 1.4) < spacing * (o.size + s.size) / 2;
        if (!crowded)
            spots.push_back(s);
    }
    // Sorted by foot y, so later and lower pieces are drawn over higher ones.
    std::sort(spots.begin(), spots.end(), [](const Spot& a, const Spot& b) { return a.y < b.y; });
    return spots;
}

void CornerPiece(cairo_t* cr, const Theme& t, const Spot& s, Rng& rng)
{
    // Each branch draws from rng in its own pattern. Any added or removed call shifts every later
    // random value in the picture, including the snow.
    switch (t.course) {
    case Course::PalmIsland:
        // Below y 330, which is beach, palms are drawn with a lean whose sign flips at x 400;
        // above it, which is sea, waves are drawn instead.
        if (s.y > 330)
            PalmTree(cr, s.x, s.y, s.size * 1.3, s.x < 400 ? 0.22 : -0.22);
        else
            Waves(cr, s.x, s.y - s.size * 0.3, s.size * 0.45);
        break;
    case Course::WinterWonderland:
        if (rng.Chance(0.12))
            Snowman(cr, s.x, s.y, s.size * 0.85);
        else
            PineTree(cr, s.x, s.y, s.size * 1.25, true);
        break;
    case Course::ForestDeep:
        if (rng.Chance(0.55))
            PineTree(cr, s.x, s.y, s.size * 1.35, false);
        else
            RoundTree(cr, s.x, s.y, s.size * 1.3, rng.Chance(0.5) ? Hex(0x3F9B3A) : Hex(0x5AAE3A));
        break;
    case Course::DestinationDesert:
        if (rng.Chance(0.55))
            Cactus(cr, s.x, s.y, s.size * 1.05);
        else
            Rock(cr, s.x, s.y, s.size * 0.6, rng.Chance(0.5) ? Hex(0xC2703A) : Hex(0xB0603A));
        break;
    case Course::JingleJungle:
        for (int k = 0; k < 5; ++k)
            JungleLeaf(cr, s.x, s.y, s.size * 0.95, -M_PI / 2 + (k - 2) * 0.5 + rng.Range(-0.2, 0.2),
                       k % 2 ? Hex(0x2E9E3E) : Hex(0x4CC04A));
        if (rng.Chance(0.5))
            Flower(cr, s.x + rng.Range(-8, 8), s.y - s.size * 0.45, s.size * 0.28,
                   rng.Chance(0.5) ? Hex(0xFF4F8B) : Hex(0xFFB02E));
        break;
    }
}

void CornerScenery(cairo_t* cr, const Theme& t, Rng& rng)
{
    // Asks for 60 spots of size 30-62 at spacing 0.75. The foot and the point half a size up must
    // both clear the track, and the foot stays between y 25 and 625.
    const auto spots = Scatter(rng, 60, 30, 62, 0.75, [](const Spot& s) {
        return OuterSpot(s.x, s.y - s.size * 0.5, s.size) && OuterSpot(s.x, s.y, s.size) &&
               s.y < 625 && s.y > 25;
    });
    for (const Spot& s : spots)
        CornerPiece(cr, t, s, rng);
}

// Small touches on the ground round the table: tufts, pebbles, flowers, snow humps.
void GroundSpeckles(cairo_t* cr, const Theme& t, Rng& rng)
{
    // Points within 6 of either track edge, or on the band itself, are skipped, as are infield
    // points near the table, so speckles land only on open ground.
    for (int i = 0; i < 900; ++i) {
        const double x = rng.Range(0, 800), y = rng.Range(0, 600);
        const bool inside = InTrackArea(x, y, kInnerRx - 6, kInnerRy - 6);
        const bool outside = !InTrackArea(x, y, kOuterRx + 6, kOuterRy + 6);
        if ((!inside && !outside) || (inside && NearTable(x, y, 6)))
            continue;
        const Rgb base = inside ? t.infield : t.outerBottom;
        // On Palm Island, the outer ground above y 330 is sea and gets no speckles.
        if (t.course == Course::PalmIsland && outside && y < 330)
            continue;  // sea
        const double r = rng.Range(1.0, 2.6);
        // Flattened spots 1.6 times wider than tall, each darker or lighter than the ground colour
        // under it.
        FillEllipse(cr, x, y, r * 1.6, r, rng.Chance(0.5) ? Darker(base, 0.12) : Lighter(base, 0.15));
    }
}

void InfieldScenery(cairo_t* cr, const Theme& t, Rng& rng)
{
    // Asks for 14 smaller pieces (size 16-28) spaced at 1.6, wider than the corner pieces.
    const auto spots = Scatter(rng, 14, 16, 28, 1.6, [](const Spot& s) { return InfieldSpot(s.x, s.y, s.size); });
    for (const Spot& s : spots) {
        switch (t.course) {
        case Course::PalmIsland: Flower(cr, s.x, s.y, s.size * 0.5, Hex(0xFF6FA8)); break;
        case Course::WinterWonderland: PineTree(cr, s.x, s.y, s.size * 1.4, true); break;
        case Course::ForestDeep: Mushroom(cr, s.x, s.y, s.size * 0.8); break;
        case Course::DestinationDesert: Rock(cr, s.x, s.y, s.size * 0.7, Hex(0xC98A52)); break;
        case Course::JingleJungle: Flower(cr, s.x, s.y, s.size * 0.6, Hex(0xFFB02E)); break;
        }
    }
}

void Sky(cairo_t* cr, const Theme& t)
{
    if (t.course == Course::DestinationDesert)
        Sun(cr, 60, 58, 26);
    if (t.course == Course::DestinationDesert) {
        // Dune ridges in the corners, outside the track.
        cairo_save(cr);
        // The canvas rectangle plus the outer ellipse, under the even-odd rule, clips to
        // everything outside the oval. The clip keeps the rule it was made with, so winding is
        // restored straight after.
        cairo_rectangle(cr, 0, 0, 800, 600);
        EllipsePath(cr, kCx, kCy, kOuterRx, kOuterRy);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_clip(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        for (int i = 0; i < 8; ++i) {
            // Even i go left and odd i go right, while i mod 4 of 0-1 go near the top and 2-3 near
            // the bottom; i 0 gives (100, 60), i 1 gives (688, 74) and i 2 gives (124, 532).
            const double x = (i % 2) ? 700 - i * 12 : 100 + i * 12, y = (i % 4 < 2) ? 60 + i * 14 : 520 + i * 6;
            cairo_move_to(cr, x - 120, y + 30);
            cairo_curve_to(cr, x - 60, y - 25, x + 40, y - 25, x + 120, y + 30);
            cairo_set_line_width(cr, 3);
            SetColor(cr, Darker(t.outerTop, 0.12));
            cairo_stroke(cr);
        }
        cairo_restore(cr);
    }
    if (t.course == Course::PalmIsland) {
        // Sandy beaches in the lower corners, sea above.
        for (double x : {0.0, 800.0}) {
            // Centred below the bottom corners at y 640, so only the upper part of each ellipse
            // shows.
            FillEllipse(cr, x, 640, 240, 170, Hex(0xF4D891));
        }
    }
}

std::unique_ptr<Picture> CourseBackground(const Theme& t)
{
    auto pic = std::make_unique<Picture>(800, 600);
    cairo_t* cr = pic->Cr();
    Rng rng(t.seed);
    // The layer order sets the overlap: the track covers speckles on the band, the table covers
    // the plaques' surroundings, and corner pieces are drawn last so they can overhang the track
    // edge.
    Ground(cr, t);
    Sky(cr, t);
    GroundSpeckles(cr, t, rng);
    DrawTrack(cr, t.asphalt);
    InfieldScenery(cr, t, rng);
    TextPlaques(cr);
    Table(cr, t);
    CornerScenery(cr, t, rng);
    if (t.course == Course::WinterWonderland) {
        for (int i = 0; i < 160; ++i) {
            const double x = rng.Range(0, 800), y = rng.Range(0, 600);
            // Snowflakes keep 4 clear of the table so the card area stays readable.
            if (!NearTable(x, y, 4))
                Snowflake(cr, x, y, rng.Range(3, 7), rng.Range(0.5, 0.95));
        }
    }
    return pic;
}

// --- Head-up display --------------------------------------------------------------------------

void HudPanel(cairo_t* cr, double x, double y, double w, double h)
{
    DrawPanel(cr, x, y, w, h, 12, Hex(0x4A6FDC), Hex(0x243A8C), Hex(0xFFD23F));
}

TextStyle HudLabel()
{
    TextStyle s;
    s.size = 15;
    s.fill = Hex(0xFFE066);
    s.outline = Hex(0x1B2456);
    s.outlineWidth = 2;
    s.align = Align::Left;
    return s;
}

std::unique_ptr<Picture> ScorePanel(const Typeface& face)
{
    auto pic = std::make_unique<Picture>(168, 38);
    // The panel starts at (-14, -14) in a 168 x 38 picture, so its top and left edges fall outside
    // and only its lower-right part shows.
    HudPanel(pic->Cr(), -14, -14, 182, 52);
    DrawText(pic->Cr(), face, "Score", 10, 25, HudLabel());
    return pic;
}

std::unique_ptr<Picture> TimePanel(const Typeface& face)
{
    auto pic = std::make_unique<Picture>(200, 38);
    // Starts 14 in from the left and reaches past the right and top edges of the 200 x 38 picture.
    HudPanel(pic->Cr(), 14, -14, 200, 52);
    DrawText(pic->Cr(), face, "Time", 28, 25, HudLabel());
    return pic;
}

std::unique_ptr<Picture> LapPanel(const Typeface& face)
{
    auto pic = std::make_unique<Picture>(196, 96);
    // Reaches past the left edge and the bottom edge (14 + 96 = 110), while its right edge meets
    // the picture edge at 196.
    HudPanel(pic->Cr(), -14, 14, 210, 96);
    TextStyle label = HudLabel();
    DrawText(pic->Cr(), face, "Lap", 14, 40, label);
    // A darker 50 x 48 box at the right end of the lap panel.
    RoundedRect(pic->Cr(), 138, 46, 50, 48, 10);
    cairo_set_source_rgba(pic->Cr(), 0, 0, 0, 0.2);
    cairo_fill(pic->Cr());
    return pic;
}

std::unique_ptr<Picture> PauseMenuPanel()
{
    auto pic = std::make_unique<Picture>(264, 40);
    // The 278 x 54 panel overruns the 264 x 40 picture on the right and at the bottom.
    HudPanel(pic->Cr(), 0, 0, 278, 54);
    cairo_t* cr = pic->Cr();
    // A little chequered flag at the left end.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j) {
            // A 4 x 3 chequer of 5-pixel squares from (12, 11), with a white pole down its left
            // side to y 33.
            cairo_rectangle(cr, 12 + i * 5, 11 + j * 5, 5, 5);
            if ((i + j) % 2)
                cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
            else
                cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_fill(cr);
        }
    cairo_move_to(cr, 12, 11);
    cairo_line_to(cr, 12, 33);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    return pic;
}

void MakeHud(MediaTree& tree, const Typeface& face)
{
    tree.SavePng("UI/Interface_Score.png", ScorePanel(face));
    tree.SavePng("UI/Interface_Time.png", TimePanel(face));
    tree.SavePng("UI/Interface_LapSound.png", LapPanel(face));
    tree.SavePng("UI/Interface_PauseandMenu.png", PauseMenuPanel());
    SaveButton(tree, face, "UI/Pause.png", "UI/Pause_over.png", 100, 32, "Pause",
               {Palette::Warm, Icon::Pause, 16});
    SaveButton(tree, face, "UI/Menu.png", "UI/Menu_over.png", 100, 32, "Menu",
               {Palette::Purple, Icon::Menu, 16});
    SaveButton(tree, face, "UI/speaker.png", "UI/speakerover.png", 40, 40, "",
               {Palette::Go, Icon::SpeakerOn, 16});
    SaveButton(tree, face, "UI/speakeroff.png", "UI/speakeroffover.png", 40, 40, "",
               {Palette::Stop, Icon::SpeakerOff, 16});
}

// --- Cars -------------------------------------------------------------------------------------

void MakeCars(MediaTree& tree)
{
    auto pic = std::make_unique<Picture>(768, 192);
    cairo_t* cr = pic->Cr();
    for (int who = 0; who < 2; ++who) {
        // Frame f is shown while the car heads about f x 360/32 degrees (frames 0-30).
        for (int f = 0; f < 31; ++f) {
            // Player frames use cells 0-30 and computer frames use cells 32-62 of a 16 x 4 grid of
            // 48-pixel cells. Computer frame 5 is cell 37, at column 5, row 2, centred on (264,
            // 120).
            const int frame = f + 32 * who;
            const double cx = (frame % 16) * 48 + 24, cy = (frame / 16) * 48 + 24;
            cairo_save(cr);
            cairo_rectangle(cr, cx - 24, cy - 24, 48, 48);
            // The clip keeps a rotated car from spilling into the next cell.
            cairo_clip(cr);
            DrawCar(cr, cx, cy, f * 2 * M_PI / 32, who == 0);
            cairo_restore(cr);
        }
    }
    tree.SavePng("game/Cars.png", std::move(pic));
}

// --- Countdown, paused, particle --------------------------------------------------------------

void CountdownCell(cairo_t* cr, const Typeface& face, const std::string& text, double x, double w,
                   const Rgb& color)
{
    TextStyle s;
    s.size = 330;
    // Starts at 330 and shrinks only as far as needed for the text to fit 60 inside the cell
    // width.
    s.size = FitSize(cr, face, text, w - 60, s.size);
    s.fill = color;
    s.outline = Hex(0x1D1240);
    s.outlineWidth = 13;
    s.shadow = 8;
    cairo_save(cr);
    // Limits this digit to its own cell, so the outline and shadow cannot reach the neighbouring
    // cell.
    cairo_rectangle(cr, x, 0, w, 320);
    cairo_clip(cr);
    DrawTextCentred(cr, face, text, x, 0, w, 320, s);
    TextStyle shine = s;
    shine.fill = Lighter(color, 0.35);
    shine.outlineWidth = 0;
    shine.shadow = 0;
    // The second clip intersects the cell clip, so the lighter fill, with no outline or shadow,
    // covers only the top 150 of the letters.
    cairo_rectangle(cr, x, 0, w, 150);
    cairo_clip(cr);
    DrawTextCentred(cr, face, text, x, 0, w, 320, shine);
    cairo_restore(cr);
}

void MakeCountdown(MediaTree& tree, const Typeface& face)
{
    // Three 320-wide cells for 3, 2 and 1 plus a 520-wide cell for GO! make 1480.
    auto pic = std::make_unique<Picture>(1480, 320);
    cairo_t* cr = pic->Cr();
    CountdownCell(cr, face, "3", 0, 320, Hex(0xFF4A3D));
    CountdownCell(cr, face, "2", 320, 320, Hex(0xFF9F1C));
    CountdownCell(cr, face, "1", 640, 320, Hex(0xFFD93B));
    CountdownCell(cr, face, "GO!", 960, 520, Hex(0x3DDC5A));
    tree.SavePng("game/321go.png", std::move(pic));
}

std::unique_ptr<Picture> PausedPicture(const Typeface& face)
{
    auto pic = std::make_unique<Picture>(340, 130);
    cairo_t* cr = pic->Cr();
    DrawPanel(cr, 0, 0, 340, 130, 22, Palette::PanelTop, Palette::PanelBottom, Palette::PanelRim);
    cairo_set_source_rgb(cr, 1, 1, 1);
    DrawIcon(cr, Icon::Pause, 58, 56, 44);
    TextStyle title;
    title.size = 52;
    title.outline = Palette::Ink;
    title.outlineWidth = 3;
    // The default Centre alignment centres the title on x 200 and the hint on x 170.
    DrawText(cr, face, "Paused", 200, 74, title);
    TextStyle hint;
    hint.size = 19;
    hint.fill = Hex(0xFFE066);
    hint.outline = Palette::Ink;
    hint.outlineWidth = 2;
    DrawText(cr, face, "Click to go on racing", 170, 110, hint);
    return pic;
}

// A firework spark, white (the game tints it with the burst's colour and adds it onto the sky):
// a small hot core in a soft halo that fades to nothing at the edge.
std::unique_ptr<Picture> Particle()
{
    constexpr int kSize = 12;
    constexpr double kCentre = kSize / 2.0;
    auto pic = std::make_unique<Picture>(kSize, kSize);
    cairo_t* cr = pic->Cr();
    cairo_pattern_t* glow = cairo_pattern_create_radial(kCentre, kCentre, 0, kCentre, kCentre, kCentre);
    // Pairs of offset and alpha along the 6-pixel radius: fully opaque to 22% of the radius, then
    // 0.55 and 0.18, reaching 0 at the edge.
    const double stops[][2] = {{0.0, 1.0}, {0.22, 1.0}, {0.45, 0.55}, {0.75, 0.18}, {1.0, 0.0}};
    for (const auto& [offset, alpha] : stops)
        cairo_pattern_add_color_stop_rgba(glow, offset, 1, 1, 1, alpha);
    cairo_set_source(cr, glow);
    // Painting covers the whole 12 x 12 picture; the pad extend gives the corners past the radius
    // alpha 0.
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    return pic;
}

std::unique_ptr<Picture> TransitionImage()
{
    // An 8 x 8 fully opaque black picture.
    auto pic = std::make_unique<Picture>(8, 8);
    cairo_set_source_rgb(pic->Cr(), 0, 0, 0);
    cairo_paint(pic->Cr());
    return pic;
}

}  // namespace

void DrawTrack(cairo_t* cr, const Rgb& asphalt)
{
    // A shadow ring that reaches 8 beyond both track edges, with the outer edge moved 3 right and
    // 4 down. The even-odd fill of the two ellipses leaves the middle clear.
    EllipsePath(cr, kCx + 3, kCy + 4, kOuterRx + 8, kOuterRy + 8);
    EllipsePath(cr, kCx, kCy, kInnerRx - 8, kInnerRy - 8);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.18);
    cairo_fill(cr);
    // The same even-odd pair fills only the band between the outer and inner edges with the
    // asphalt gradient.
    EllipsePath(cr, kCx, kCy, kOuterRx, kOuterRy);
    EllipsePath(cr, kCx, kCy, kInnerRx, kInnerRy);
    RadialGlow(cr, kCx, kCy - 40, 420, Lighter(asphalt, 0.1), Darker(asphalt, 0.12));
    cairo_fill(cr);
    // Winding is restored so the kerb and later fills are not drawn as rings.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // Each kerb runs 2 inside its edge, so its 5-wide stroke stays mostly on the asphalt.
    Kerb(cr, kOuterRx - 2, kOuterRy - 2);
    Kerb(cr, kInnerRx + 2, kInnerRy + 2);
    // Lane divider between the two cars' lanes.
    EllipsePath(cr, kCx, kCy, 364.5, 264.5);
    // The divider ellipse 364.5 x 264.5 lies midway between the lanes, at (354 + 375) / 2 and (254
    // + 275) / 2; its 18-on-16 dash is cleared after the stroke.
    const double dash[] = {18, 16};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_width(cr, 2.5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.75);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    // Drawn last, so the chequers lie over the kerbs and the divider.
    StartLine(cr);
}

void DrawCar(cairo_t* cr, double cx, double cy, double heading, bool player)
{
    // Drawn with its nose toward +x in a frame moved to (cx, cy) and turned by heading, so heading
    // 0 faces right. The body is 40 x 20 around the origin, with headlights at x 18.
    const Rgb body = player ? Hex(0xE8322B) : Hex(0x2A6FF0);
    const Rgb stripe = player ? Hex(0xFFFFFF) : Hex(0xFFD23F);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, heading);
    // The shadow is shifted 1 right and reaches 3 lower than the body, so it shows along one side.
    RoundedRect(cr, -19, -10, 40, 23, 8);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.28);
    cairo_fill(cr);
    for (double wx : {-12.0, 11.0})
        for (double wy : {-12.5, 8.5}) {
            // Four wheels, two per side at x -12 and 11, standing just outside the body's width.
            RoundedRect(cr, wx - 5, wy, 10, 4, 1.5);
            cairo_set_source_rgb(cr, 0.12, 0.12, 0.14);
            cairo_fill(cr);
        }
    RoundedRect(cr, -20, -10, 40, 20, 8);
    VerticalGradient(cr, -10, 10, Lighter(body, 0.2), Darker(body, 0.15));
    // fill_preserve keeps the body path, so the darker outline strokes exactly the shape that was
    // filled.
    cairo_fill_preserve(cr);
    SetColor(cr, Darker(body, 0.5));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_rectangle(cr, -20, -2.2, 40, 4.4);
    SetColor(cr, stripe);
    cairo_fill(cr);
    // Windscreen, roof and rear window.
    RoundedRect(cr, 2, -7.5, 7, 15, 2.5);
    SetColor(cr, Hex(0x9FD8FF));
    cairo_fill(cr);
    RoundedRect(cr, -8, -7, 10, 14, 3);
    SetColor(cr, Lighter(body, 0.1));
    cairo_fill(cr);
    cairo_rectangle(cr, -8, -2.2, 10, 4.4);
    SetColor(cr, stripe);
    cairo_fill(cr);
    RoundedRect(cr, -13, -6.5, 4, 13, 1.5);
    SetColor(cr, Hex(0x6FB6E8));
    cairo_fill(cr);
    cairo_rectangle(cr, -21, -9, 3, 18);
    SetColor(cr, Darker(body, 0.45));
    cairo_fill(cr);
    FillEllipse(cr, 18, -6, 1.8, 2.2, Hex(0xFFF7B0));
    FillEllipse(cr, 18, 6, 1.8, 2.2, Hex(0xFFF7B0));
    cairo_restore(cr);
}

void MakeRaceArt(MediaTree& tree, const Typeface& face)
{
    // Backgrounds are saved as JPEG, which drops alpha; the other art is saved as PNG.
    for (const Theme& t : kThemes)
        tree.SaveJpeg(std::string("backgrounds/") + t.file + ".jpg", CourseBackground(t));
    MakeHud(tree, face);
    MakeCars(tree);
    MakeCountdown(tree, face);
    tree.SavePng("game/Paused.png", PausedPicture(face));
    tree.SavePng("game/part.png", Particle());
    tree.SavePng("transitions/transimg.png", TransitionImage());
}

}  // namespace MediaGen
