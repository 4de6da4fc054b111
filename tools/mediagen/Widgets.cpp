/*
 * Draws the pictures for the menus and race dialogs and hands each one to the MediaTree under a
 * buttons/, UI/ or course/ path: rollover button pairs, option toggles, the pause panel, small
 * message dialogs, the end-of-course panel, the name entry, course badges, a lock and medals.
 * MakeWidgets runs the private builders one after another. Builders that draw directly create a
 * Picture, draw through its cairo context and then move it into the tree with SavePng or SaveJpeg,
 * so the picture is not touched after saving. kCourses is shared by the badge and course-button
 * builders. The same index into it also picks each badge's scenery.
 */
#include "Widgets.h"

#include "Buttons.h"
#include "Cards.h"
#include "Scenery.h"

#include <cmath>

namespace MediaGen {

namespace {

// file is the name stem for both the course/ badge files and the UI/ button files. title is the
// button label, and color tints both the badge and the button.
struct CourseInfo {
    const char* file;
    const char* title;
    Rgb color;
};

// Entry order matters: MapBadge's switch draws scenery for indexes 0 to 3 and the jungle for
// anything else, and CourseButtons loops over exactly five entries.
const CourseInfo kCourses[] = {
    {"PalmIsland", "Palm Island", Hex(0x12A8C4)},
    {"WinterWonderland", "Winter Wonderland", Hex(0x5B7FE0)},
    {"ForestDeep", "Forest Deep", Hex(0x2E9A46)},
    {"DestinationDesert", "Destination Desert", Hex(0xE0822A)},
    {"JingleJungle", "Jingle Jungle", Hex(0x1E9E6E)},
};

// White letters with an ink outline whose width grows with the size. For example, size 28 gives
// 28/14+1 = 3 and size 22 gives about 2.57.
TextStyle Title(double size)
{
    TextStyle s;
    s.size = size;
    s.fill = Hex(0xFFFFFF);
    s.outline = Palette::Ink;
    s.outlineWidth = size / 14 + 1;
    return s;
}

// Each SaveButton call names a normal and a rollover file, the picture width and height, a label,
// and a brace triple holding a colour, an icon and a number. The x button passes an empty label.
void MenuButtons(MediaTree& tree, const Typeface& face)
{
    SaveButton(tree, face, "buttons/Play.png", "buttons/PlayRollover.png", 222, 64, "Play!",
               {Palette::Go, Icon::Play, 34});
    SaveButton(tree, face, "buttons/ChangePlayer.png", "buttons/ChangePlayerRollover.png", 180, 44,
               "Change Player", {Palette::Action, Icon::Person, 18});
    SaveButton(tree, face, "UI/OptionsNormal.png", "UI/OptionsRollover.png", 120, 48, "Options",
               {Palette::Purple, Icon::Gear, 18});
    SaveButton(tree, face, "UI/x.png", "UI/xrollover.png", 98, 36, "", {Palette::Stop, Icon::Cross, 18});
    SaveButton(tree, face, "UI/Ok.png", "UI/Okrollover.png", 98, 36, "OK", {Palette::Go, Icon::Tick, 20});
    SaveButton(tree, face, "UI/select.png", "UI/selectrollover.png", 90, 40, "Select",
               {Palette::Action, Icon::Tick, 17});
    SaveButton(tree, face, "UI/add.png", "UI/addrollover.png", 90, 40, "Add", {Palette::Go, Icon::Plus, 17});
    SaveButton(tree, face, "UI/delete.png", "UI/deleterollover.png", 90, 40, "Delete",
               {Palette::Stop, Icon::Bin, 17});
}

void OptionButtons(MediaTree& tree, const Typeface& face)
{
    // h is shared by the toggles, but the three difficulty buttons pass a taller 44. The Off
    // toggles use a fixed grey instead of a palette colour.
    const int w = 192, h = 34;
    SaveButton(tree, face, "UI/Easy.png", "UI/EasyOver.png", w, 44, "Difficulty: Easy", {Palette::Go, Icon::None, 19});
    SaveButton(tree, face, "UI/Normal.png", "UI/NormalOver.png", w, 44, "Difficulty: Normal", {Palette::Warm, Icon::None, 19});
    SaveButton(tree, face, "UI/Hard.png", "UI/HardOver.png", w, 44, "Difficulty: Hard", {Palette::Stop, Icon::None, 19});
    SaveButton(tree, face, "UI/SoundOn.png", "UI/SoundOnOver.png", w, h, "Sound: On", {Palette::Teal, Icon::SpeakerOn, 17});
    SaveButton(tree, face, "UI/SoundOff.png", "UI/SoundOffOver.png", w, h, "Sound: Off", {Hex(0x7A7F99), Icon::SpeakerOff, 17});
    SaveButton(tree, face, "UI/MusicOn.png", "UI/MusicOnOver.png", w, h, "Music: On", {Palette::Teal, Icon::SpeakerOn, 17});
    SaveButton(tree, face, "UI/MusicOff.png", "UI/MusicOffOver.png", w, h, "Music: Off", {Hex(0x7A7F99), Icon::SpeakerOff, 17});
    SaveButton(tree, face, "UI/Windowed.png", "UI/WindowedOver.png", w, h, "Windowed", {Palette::Action, Icon::None, 17});
    SaveButton(tree, face, "UI/FullScreen.png", "UI/FullScreenOver.png", w, h, "Full Screen", {Palette::Action, Icon::None, 17});
    SaveButton(tree, face, "UI/Credits.png", "UI/CreditsOver.png", w, h, "Credits", {Palette::Purple, Icon::None, 17});
    // The Keys button stands left of the settings panel; the Keys page's Defaults beside its table.
    SaveButton(tree, face, "UI/Keys.png", "UI/KeysOver.png", 160, h, "Keys", {Palette::Teal, Icon::None, 17});
    SaveButton(tree, face, "UI/Defaults.png", "UI/DefaultsOver.png", 160, h, "Defaults", {Palette::Warm, Icon::None, 17});
}

void PauseMenu(MediaTree& tree, const Typeface& face)
{
    const int w = 206, h = 38;
    SaveButton(tree, face, "UI/retrylap.png", "UI/retrylapover.png", w, h, "Retry Lap", {Palette::Warm, Icon::None, 19});
    SaveButton(tree, face, "UI/retrycourse.png", "UI/retrycourseover.png", w, h, "Retry Course", {Palette::Warm, Icon::None, 19});
    SaveButton(tree, face, "UI/optionsmenu.png", "UI/optionsmenuover.png", w, h, "Options", {Palette::Purple, Icon::Gear, 19});
    SaveButton(tree, face, "UI/exittomenu.png", "UI/exittomenuover.png", w, h, "Exit to Menu", {Palette::Action, Icon::None, 19});
    // The panel stands centred in the window behind the buttons at x 297, y 205-417.
    auto pic = std::make_unique<Picture>(260, 318);
    cairo_t* cr = pic->Cr();
    DrawPanel(cr, 0, 0, 260, 318, 24, Palette::PanelTop, Palette::PanelBottom, Palette::PanelRim);
    DrawText(cr, face, "Race Menu", 130, 40, Title(28));
    tree.SavePng("UI/menuback.png", std::move(pic));
}

// Returns the picture rather than saving it, so the caller chooses the path.
std::unique_ptr<Picture> SmallDialog(const Typeface& face, const std::string& title, const Rgb& top,
                                     const Rgb& bottom, double size)
{
    auto pic = std::make_unique<Picture>(256, 96);
    cairo_t* cr = pic->Cr();
    DrawPanel(cr, 0, 0, 256, 96, 18, top, bottom, Palette::PanelRim);
    TextStyle t = Title(size);
    // FitSize gets a 230 px limit inside the 256 px picture and the requested size, so a long
    // title such as "Lap lost - keep going!" can come out smaller than asked.
    t.size = FitSize(cr, face, title, 230, size);
    DrawText(cr, face, title, 128, 40, t);
    return pic;
}

void Dialogs(MediaTree& tree, const Typeface& face)
{
    tree.SavePng("UI/AreYouSure.png",
                 SmallDialog(face, "Are you sure?", Palette::PanelTop, Palette::PanelBottom, 28));
    tree.SavePng("UI/wonlap.png",
                 SmallDialog(face, "You won the lap!", Hex(0x34C05A), Hex(0x17743A), 28));
    tree.SavePng("UI/LostLap.png",
                 SmallDialog(face, "Lap lost - keep going!", Hex(0xEE6A4A), Hex(0x9C2E2A), 26));
}

void EndCourse(MediaTree& tree, const Typeface& face)
{
    // The panel is 296 x 520, and the title is centred at x 148, half the width.
    auto pic = std::make_unique<Picture>(296, 520);
    cairo_t* cr = pic->Cr();
    DrawPanel(cr, 0, 0, 296, 520, 26, Palette::PanelTop, Palette::PanelBottom, Palette::PanelRim);
    DrawText(cr, face, "Course Complete!", 148, 44, Title(26));
    // The medal stands on a glowing disc with its bottom edge at y 200.
    RadialGlow(cr, 154, 158, 70, Hex(0xFFF3A0, 0.55), Hex(0xFFF3A0, 0.0));
    cairo_arc(cr, 154, 158, 70, 0, 2 * M_PI);
    cairo_fill(cr);
    FillEllipse(cr, 154, 203, 52, 9, Hex(0x000000, 0.25));
    TextStyle label;
    label.size = 19;
    label.fill = Hex(0xFFE066);
    label.outline = Palette::Ink;
    label.outlineWidth = 2;
    label.align = Align::Right;
    // Each y is a text baseline. The dark strip runs from y-24 to y+8, and the label is
    // right-aligned 10 px left of x. For example, "Time:" at y 254 gets a strip from 230 to 262,
    // with text ending at x 90.
    const struct {
        const char* text;
        double x, y;
    } rows[] = {{"Time:", 100, 254}, {"Score:", 113, 302}, {"Laps won:", 145, 351}, {"Laps lost:", 155, 401}};
    for (const auto& row : rows) {
        RoundedRect(cr, 16, row.y - 24, 264, 32, 10);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.2);
        cairo_fill(cr);
        DrawText(cr, face, row.text, row.x - 10, row.y, label);
    }
    // A lighter strip across almost the full width, from y 411 to 469, below the last row.
    RoundedRect(cr, 8, 411, 280, 58, 10);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.12);
    cairo_fill(cr);
    tree.SavePng("UI/EndCourseDialog.png", std::move(pic));
}

// The name entry: a JPEG picture (as the screen names it), drawn centred in the window; the
// edit field sits at (23, 45), 215 x 31, and the OK and cancel buttons at y 111.
void EnterName(MediaTree& tree, const Typeface& face)
{
    auto pic = std::make_unique<Picture>(262, 160);
    cairo_t* cr = pic->Cr();
    // A JPEG has no transparency, so whatever lies outside a rounded rim would show as dark
    // corners over the menu: the panel keeps only a slight rounding.
    cairo_set_source_rgb(cr, 0.08, 0.1, 0.25);
    cairo_paint(cr);
    DrawPanel(cr, 0, 0, 262, 160, 3, Palette::PanelTop, Palette::PanelBottom, Palette::PanelRim);
    DrawText(cr, face, "Enter your name", 131, 33, Title(22));
    // This frame surrounds the edit field with a 4 px border on each side: 19+4 = 23, 41+4 = 45,
    // 223-8 = 215 and 39-8 = 31.
    RoundedRect(cr, 19, 41, 223, 39, 8);
    SetColor(cr, Hex(0x0F1A55));
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0xFFFFFF, 0.8));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    TextStyle hint;
    hint.size = 13;
    hint.fill = Hex(0xCFE0FF);
    DrawText(cr, face, "Type it and press OK", 131, 100, hint);
    tree.SaveJpeg("UI/EnterName.jpg", std::move(pic));
}

// index goes straight into kCourses without a check, so it must be 0 to 4. over adds a yellow ring
// of radius 39.5 behind the disc and brightens the glow from 0.35 to 0.55. The saved name is, for
// example, course/PalmIslandRollover.png or course/PalmIslandNoRollover.png.
void MapBadge(MediaTree& tree, int index, bool over)
{
    const CourseInfo& c = kCourses[index];
    auto pic = std::make_unique<Picture>(80, 80);
    cairo_t* cr = pic->Cr();
    if (over) {
        cairo_arc(cr, 40, 40, 39.5, 0, 2 * M_PI);
        SetColor(cr, Hex(0xFFE14D));
        cairo_fill(cr);
    }
    cairo_arc(cr, 40, 40, 36, 0, 2 * M_PI);
    RadialGlow(cr, 34, 30, 46, Lighter(c.color, over ? 0.55 : 0.35), Darker(c.color, 0.2));
    cairo_fill_preserve(cr);
    SetColor(cr, over ? Hex(0xFFF6C0) : Hex(0xFFFFFF));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The radius-34 clip keeps the scenery inside the 36 px rim, and cairo_restore removes the
    // clip again.
    cairo_save(cr);
    cairo_arc(cr, 40, 40, 34, 0, 2 * M_PI);
    cairo_clip(cr);
    switch (index) {
    case 0:
        FillEllipse(cr, 40, 74, 40, 16, Hex(0xF4D891));
        PalmTree(cr, 36, 66, 52, 0.2);
        break;
    case 1:
        FillEllipse(cr, 40, 78, 44, 20, Hex(0xFFFFFF));
        PineTree(cr, 28, 66, 42, true);
        Snowman(cr, 54, 68, 32);
        break;
    case 2:
        FillEllipse(cr, 40, 78, 44, 20, Hex(0x6DB548));
        RoundTree(cr, 28, 66, 46, Hex(0x3F9B3A));
        Mushroom(cr, 56, 68, 20);
        break;
    case 3:
        Sun(cr, 58, 24, 9);
        FillEllipse(cr, 40, 80, 46, 22, Hex(0xF3C070));
        Cactus(cr, 38, 68, 44);
        break;
    default:
        // Seven leaves fan out around straight up. k-3 runs from -3 to 3, so the angles spread
        // about ±1.14 rad in 0.38 steps, and the two greens alternate.
        for (int k = 0; k < 7; ++k)
            JungleLeaf(cr, 40, 74, 42, -M_PI / 2 + (k - 3) * 0.38, k % 2 ? Hex(0x2E9E3E) : Hex(0x5CCB4A));
        Flower(cr, 40, 46, 16, Hex(0xFF4F8B));
        break;
    }
    cairo_restore(cr);
    const std::string state = over ? "Rollover" : "NoRollover";
    tree.SavePng(std::string("course/") + c.file + state + ".png", std::move(pic));
}

void CourseButtons(MediaTree& tree, const Typeface& face)
{
    // The count of five must match the entries in kCourses. Each course gets two badges and one
    // labelled button.
    for (int i = 0; i < 5; ++i) {
        MapBadge(tree, i, false);
        MapBadge(tree, i, true);
        SaveButton(tree, face, std::string("UI/") + kCourses[i].file + ".png",
                   std::string("UI/") + kCourses[i].file + "Over.png", 156, 44, kCourses[i].title,
                   {kCourses[i].color, Icon::None, 19});
    }
}

void Lock(MediaTree& tree)
{
    auto pic = std::make_unique<Picture>(40, 48);
    cairo_t* cr = pic->Cr();
    // The shackle is the upper half circle from π to 2π (the top, since cairo's y points down),
    // carried down to y 24 on the right, plus a left leg from y 24 to 19. It is stroked twice,
    // first wide and dark and then narrow and light, which gives it an outline.
    cairo_arc(cr, 20, 19, 11, M_PI, 2 * M_PI);
    cairo_line_to(cr, 31, 24);
    cairo_move_to(cr, 9, 24);
    cairo_line_to(cr, 9, 19);
    SetColor(cr, Hex(0x3A3F55));
    cairo_set_line_width(cr, 5.5);
    cairo_stroke_preserve(cr);
    SetColor(cr, Hex(0xC9CEDD));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // A gold body with a gradient from its top at y 22 to its bottom at y 46. Then a keyhole is
    // drawn from a small circle and a 3 x 8 slot.
    RoundedRect(cr, 3, 22, 34, 24, 6);
    VerticalGradient(cr, 22, 46, Hex(0xFFD23F), Hex(0xD9921A));
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0x7A4A10));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    FillEllipse(cr, 20, 31, 4, 4, Hex(0x5A3408));
    cairo_rectangle(cr, 18.5, 32, 3, 8);
    cairo_fill(cr);
    tree.SavePng("course/lock.png", std::move(pic));
}

void Medals(MediaTree& tree)
{
    // The names run from tier 0 to 2, matching the bronze, silver and gold order of DrawMedal's
    // metal table.
    const char* names[] = {"UI/bronzemedal.png", "UI/silvermedal.png", "UI/goldmedal.png"};
    for (int tier = 0; tier < 3; ++tier) {
        auto pic = std::make_unique<Picture>(48, 64);
        DrawMedal(pic->Cr(), tier, 0, 0, 48, 64);
        tree.SavePng(names[tier], std::move(pic));
    }
}

}  // namespace

void DrawMedal(cairo_t* cr, int tier, double x, double y, double w, double h)
{
    // tier indexes this table without a check, so only 0 to 2 are valid.
    static const uint32_t metal[] = {0xCD7F32, 0xC8D0DC, 0xFFC928};
    const Rgb m = Hex(metal[tier]);
    // The disc sits 1.5 px above the bottom of the box. For a 48 x 64 box at the origin, r = 20.16
    // and cy = 64-20.16-1.5 = 42.34.
    const double cx = x + w / 2, r = w * 0.42, cy = y + h - r - 1.5;
    // Ribbon.
    cairo_move_to(cr, cx - w * 0.32, y);
    cairo_line_to(cr, cx - w * 0.05, y);
    cairo_line_to(cr, cx + w * 0.08, cy - r * 0.6);
    cairo_line_to(cr, cx - w * 0.12, cy - r * 0.6);
    cairo_close_path(cr);
    SetColor(cr, Hex(0xE53B3B));
    cairo_fill(cr);
    cairo_move_to(cr, cx + w * 0.32, y);
    cairo_line_to(cr, cx + w * 0.05, y);
    cairo_line_to(cr, cx - w * 0.08, cy - r * 0.6);
    cairo_line_to(cr, cx + w * 0.12, cy - r * 0.6);
    cairo_close_path(cr);
    SetColor(cr, Hex(0x2E6FE0));
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    // The gradient centre is shifted up and left to give a lit look. It is followed by a darker
    // rim, an inner ring at 0.72r and a lighter five-pointed star.
    RadialGlow(cr, cx - r * 0.35, cy - r * 0.4, r * 1.6, Lighter(m, 0.6), Darker(m, 0.3));
    cairo_fill_preserve(cr);
    SetColor(cr, Darker(m, 0.5));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, r * 0.72, 0, 2 * M_PI);
    SetColor(cr, Darker(m, 0.25));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    StarPath(cr, cx, cy + r * 0.05, r * 0.5, r * 0.22, 5);
    SetColor(cr, Lighter(m, 0.55));
    cairo_fill(cr);
}

// Lock and Medals draw only shapes, so they are not passed the typeface.
void MakeWidgets(MediaTree& tree, const Typeface& face)
{
    MenuButtons(tree, face);
    OptionButtons(tree, face);
    PauseMenu(tree, face);
    Dialogs(tree, face);
    EndCourse(tree, face);
    EnterName(tree, face);
    CourseButtons(tree, face);
    Lock(tree);
    Medals(tree);
}

}  // namespace MediaGen
