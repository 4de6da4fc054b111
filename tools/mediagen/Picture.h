#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace MediaGen {

// One picture being drawn: a Cairo ARGB32 surface (premultiplied, as Cairo keeps it) with a
// drawing context on it. Written out as PNG (with alpha) or JPEG (opaque).
class Picture {
public:
    Picture(int width, int height);

    int Width() const { return width; }
    int Height() const { return height; }
    // The drawing context; owned by the picture, valid for its lifetime.
    cairo_t* Cr() const { return cr.get(); }
    cairo_surface_t* Surface() const { return surface.get(); }

    // Straight (not premultiplied) ARGB of one pixel; for tests and the contact sheet.
    uint32_t PixelArgb(int x, int y) const;
    // Rows of straight RGBA bytes, top to bottom.
    std::vector<uint8_t> StraightRgba() const;

    bool WritePng(const std::string& path) const;
    // Alpha is dropped; quality 0-100.
    bool WriteJpeg(const std::string& path, int quality) const;

private:
    struct SurfaceDeleter {
        void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
    };
    struct ContextDeleter {
        void operator()(cairo_t* c) const { cairo_destroy(c); }
    };
    int width;
    int height;
    std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface;
    std::unique_ptr<cairo_t, ContextDeleter> cr;
};

}  // namespace MediaGen
