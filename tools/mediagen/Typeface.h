#pragma once

#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

namespace MediaGen {

// The game's one typeface (a rounded, friendly face from a Debian font package), opened with
// FreeType through fontconfig and shared with Cairo for the lettering on pictures.
class Typeface {
public:
    // Looks the face up with fontconfig; Ok() is false when no usable face was found.
    explicit Typeface(const std::string& pattern);
    ~Typeface();
    Typeface(const Typeface&) = delete;
    Typeface& operator=(const Typeface&) = delete;

    bool Ok() const { return face != nullptr; }
    const std::string& File() const { return file; }
    FT_Face Face() const { return face; }
    FT_Library Library() const { return library; }
    // Owned by the typeface; select it with cairo_set_font_face.
    cairo_font_face_t* CairoFace() const { return cairoFace; }

private:
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    cairo_font_face_t* cairoFace = nullptr;
    std::string file;
};

}  // namespace MediaGen
