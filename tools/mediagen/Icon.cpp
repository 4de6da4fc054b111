/*
 * Draws the program icon with cairo and stores it as several PNG sizes and one SVG. DrawIcon
 * scales a drawing laid out in 256 design units to the requested size. It paints a rounded green
 * tile, then two cards rotated about a shared pivot, then a chequered flag, so each later shape
 * covers the earlier ones. MakeIcons renders the icon onto a raster picture for each size, and
 * onto an SVG surface whose output a write callback collects into a string.
 */
#include "Icon.h"

#include "Paint.h"

#include <cairo-svg.h>

#include <memory>
#include <string>

namespace MediaGen {

namespace {

// The drawing is laid out on a 256-unit square and scaled to the size asked for.
constexpr double kDesignSize = 256.0;
// Each size becomes icons/vantro-<size>.png.
constexpr int kPixelSizes[] = {48, 128, 256};

void DrawCard(cairo_t* cr, double angle, const Rgb& pip)
{
    cairo_save(cr);
    // The pivot sits near the bottom centre. Both cards rotate about it, so they fan out from one
    // point.
    cairo_translate(cr, 128, 200);
    cairo_rotate(cr, angle);
    // The card spans y -150 to -4, so it stands just above the pivot before rotation.
    RoundedRect(cr, -52, -150, 104, 146, 12);
    SetColor(cr, Hex(0xFFFFFF));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 4);
    SetColor(cr, Hex(0x33333A));
    cairo_stroke(cr);
    // A diamond pip in the middle of the card.
    cairo_move_to(cr, 0, -116);
    cairo_line_to(cr, 28, -77);
    cairo_line_to(cr, 0, -38);
    cairo_line_to(cr, -28, -77);
    cairo_close_path(cr);
    SetColor(cr, pip);
    cairo_fill(cr);
    cairo_restore(cr);
}

void DrawFlag(cairo_t* cr)
{
    constexpr double cell = 14;
    constexpr double left = 170;
    constexpr double top = 178;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            cairo_rectangle(cr, left + column * cell, top + row * cell, cell, cell);
            // Cell colour follows the parity of row + column. Four 14-unit cells cover 56 units
            // from (170, 178).
            SetColor(cr, (row + column) % 2 ? Hex(0x1A1A1A) : Hex(0xFFFFFF));
            cairo_fill(cr);
        }
    }
    cairo_rectangle(cr, left, top, 4 * cell, 4 * cell);
    cairo_set_line_width(cr, 3);
    SetColor(cr, Hex(0x1A1A1A));
    cairo_stroke(cr);
}

// Stream callback that appends each chunk of SVG output to the std::string passed as closure.
cairo_status_t AppendToString(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

void DrawIcon(cairo_t* cr, double size)
{
    cairo_save(cr);
    cairo_scale(cr, size / kDesignSize, size / kDesignSize);
    RoundedRect(cr, 8, 8, 240, 240, 44);
    VerticalGradient(cr, 8, 248, Hex(0x2E9E4F), Hex(0x17602D));
    cairo_fill(cr);
    // The blue-pip card is drawn first, so the red-pip card overlaps it.
    DrawCard(cr, -0.30, Hex(0x2A62C9));
    DrawCard(cr, 0.18, Hex(0xD22B2B));
    DrawFlag(cr);
    cairo_restore(cr);
}

void MakeIcons(MediaTree& tree)
{
    for (const int size : kPixelSizes) {
        auto picture = std::make_unique<Picture>(size, size);
        DrawIcon(picture->Cr(), size);
        tree.SavePng("icons/vantro-" + std::to_string(size) + ".png", std::move(picture));
    }
    std::string svg;
    // The SVG page matches the design size, so DrawIcon's scale here is 1.
    cairo_surface_t* surface = cairo_svg_surface_create_for_stream(AppendToString, &svg, kDesignSize, kDesignSize);
    cairo_t* cr = cairo_create(surface);
    DrawIcon(cr, kDesignSize);
    cairo_destroy(cr);
    // Finishing flushes the remaining SVG output into svg; it must happen before the text is
    // saved.
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
    tree.SaveText("icons/vantro.svg", svg);
}

}  // namespace MediaGen
