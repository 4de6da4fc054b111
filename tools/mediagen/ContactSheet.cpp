/*
 * Lays out every picture the media tree has collected on one wide PNG. Pack walks the pictures in
 * tree order and gives each a top-left corner on shelves (rows) that wrap at the sheet width, and
 * it reports the total height through its out parameter. WriteContactSheet creates a sheet of that
 * height. For each picture it paints a checkerboard, draws the picture over it, and writes the
 * picture's path and pixel size beneath. Placements are matched to pictures by index, so both
 * passes rely on Pictures() being the same list.
 */
#include "ContactSheet.h"

#include "Paint.h"

#include <algorithm>
#include <cstdio>

namespace MediaGen {

namespace {

// Sheet width in pixels. A shelf wraps before a picture plus the right-hand gap would pass it.
constexpr int kSheetWidth = 1700;
constexpr int kGap = 14;
// Height kept free under each shelf for the two label lines, drawn 12 and 24 pixels below the
// picture.
constexpr int kLabel = 28;

struct Placement {
    int x, y;
};

// Shelf packing in tree order, so related pictures stay together.
std::vector<Placement> Pack(const MediaTree& tree, int& height)
{
    std::vector<Placement> out;
    // shelf tracks the tallest picture on the current row, which sets where the next row starts.
    int x = kGap, y = kGap, shelf = 0;
    for (const auto& entry : tree.Pictures()) {
        // Room for the label underneath (about 6.5 pixels a character at its size).
        const int w = std::max(entry.picture->Width(), static_cast<int>(entry.path.size() * 6.5) + 4);
        // Example: x = 1500 and w = 200 give 1500 + 200 + 14 = 1714 > 1700, so the picture moves
        // to a new shelf below the tallest picture, its labels and a gap.
        if (x + w + kGap > kSheetWidth) {
            x = kGap;
            y += shelf + kLabel + kGap;
            shelf = 0;
        }
        out.push_back({x, y});
        x += w + kGap;
        shelf = std::max(shelf, entry.picture->Height());
    }
    // The last shelf is never closed inside the loop, so its height is added here. An empty tree
    // gives 14 + 0 + 28 + 14 = 56.
    height = y + shelf + kLabel + kGap;
    return out;
}

// Paints light grey, then darker 8-pixel squares. The clip keeps squares that overhang the right
// or bottom edge inside the picture's area.
void Checkerboard(cairo_t* cr, int x, int y, int w, int h)
{
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 0.80, 0.80, 0.84);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.62, 0.62, 0.68);
    // Even rows start at column 0 and odd rows at column 1, stepping by two, so the dark squares
    // alternate in both directions.
    for (int j = 0; j * 8 < h; ++j)
        for (int i = (j % 2); i * 8 < w; i += 2)
            cairo_rectangle(cr, x + i * 8, y + j * 8, 8, 8);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace

bool WriteContactSheet(const MediaTree& tree, const Typeface& face, const std::string& file)
{
    int height = 0;
    // Pack must run first because the sheet's height comes from it.
    const std::vector<Placement> places = Pack(tree, height);
    Picture sheet(kSheetWidth, height);
    cairo_t* cr = sheet.Cr();
    cairo_set_source_rgb(cr, 0.16, 0.17, 0.2);
    cairo_paint(cr);
    TextStyle label;
    label.size = 11;
    label.align = Align::Left;
    label.fill = Hex(0xF0F0F0);
    for (size_t i = 0; i < places.size(); ++i) {
        const Picture& pic = *tree.Pictures()[i].picture;
        const Placement& at = places[i];
        Checkerboard(cr, at.x, at.y, pic.Width(), pic.Height());
        cairo_set_source_surface(cr, pic.Surface(), at.x, at.y);
        cairo_paint(cr);
        char size[32];
        std::snprintf(size, sizeof size, "%d x %d", pic.Width(), pic.Height());
        // Labels use the picture's stored path, so previews show their label instead of a file
        // path.
        DrawText(cr, face, tree.Pictures()[i].path, at.x, at.y + pic.Height() + 12, label);
        DrawText(cr, face, size, at.x, at.y + pic.Height() + 24, label);
    }
    return sheet.WritePng(file);
}

}  // namespace MediaGen
