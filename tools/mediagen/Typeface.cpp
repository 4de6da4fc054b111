/*
 * Finds a font file that matches a fontconfig pattern, opens it with FreeType and wraps it as a
 * cairo font face for drawing text. The constructor stops at the first step that fails. The
 * destructor releases, in reverse order, whichever handles it finds set.
 */
#include "Typeface.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>

namespace MediaGen {

namespace {

std::string FindFontFile(const std::string& pattern)
{
    std::string found;
    // Config and default substitution fill in unset properties before matching. The returned path
    // belongs to match, so it is copied before match is destroyed; the result stays empty when
    // there is no match.
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    FcChar8* path = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
        found = reinterpret_cast<const char*>(path);
    if (match)
        FcPatternDestroy(match);
    FcPatternDestroy(pat);
    return found;
}

}  // namespace

Typeface::Typeface(const std::string& pattern)
{
    file = FindFontFile(pattern);
    if (file.empty() || FT_Init_FreeType(&library) != 0)
        return;
    if (FT_New_Face(library, file.c_str(), 0, &face) != 0) {
        // Cleared so the destructor does not call FT_Done_Face on a face that failed to open.
        face = nullptr;
        return;
    }
    cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
}

Typeface::~Typeface()
{
    if (cairoFace)
        cairo_font_face_destroy(cairoFace);
    if (face)
        FT_Done_Face(face);
    if (library)
        FT_Done_FreeType(library);
}

}  // namespace MediaGen
