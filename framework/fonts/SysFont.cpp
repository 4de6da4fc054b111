/*
 * Resolves a face name to an installed font file through fontconfig, opens it with FreeType at a
 * pixel height derived from points, and draws 8-bit text by blending cached antialiased coverage
 * bitmaps into 32-bit ARGB pixels. Each SysFont owns its own FreeType face and a 256-entry glyph
 * cache, which fills lazily as characters are first measured or drawn. Every FreeType call, from
 * opening a face to destroying it, runs under one process-wide lock. Text drawn into a recording
 * is deferred until the recording is replayed onto a real destination.
 */
#include "framework/fonts/SysFont.h"

#include "framework/graphics/DDImage.h"
#include "framework/graphics/DrawRecording.h"
#include "framework/graphics/Graphics.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cstdint>
#include <mutex>
#include <vector>

namespace Zest {

namespace {

// FreeType's library object and faces are not safe to use from two threads at once.
std::mutex gFreeTypeLock;
FT_Library gLibrary = nullptr;

// Initialised on first use. A failed init leaves it null and is tried again on the next call;
// callers hold gFreeTypeLock.
FT_Library Library()
{
    if (!gLibrary && FT_Init_FreeType(&gLibrary) != 0) gLibrary = nullptr;
    return gLibrary;
}

// Text is 8-bit Windows-1252; 0x80-0x9F hold its extra characters.
char32_t ToUnicode(unsigned char c)
{
    static constexpr char16_t kHigh[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    // Bytes outside 0x80-0x9F stand for themselves.
    return c >= 0x80 && c < 0xA0 ? kHigh[c - 0x80] : c;
}

// The generic names desktop programs use, in fontconfig's words.
std::string FamilyFor(const std::string& faceName)
{
    if (faceName == "SansSerif" || faceName == "Dialog") return "sans-serif";
    if (faceName == "Serif") return "serif";
    if (faceName == "Monospaced") return "monospace";
    // Any other name is passed to fontconfig unchanged.
    return faceName;
}

// Sets file and index only on success, and index falls back to 0 when the match names none.
bool ResolveFace(const std::string& faceName, bool bold, bool italic, std::string& file, int& index)
{
    if (!FcInit()) return false;
    FcPattern* pattern = FcPatternCreate();
    const std::string family = FamilyFor(faceName);
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Configuration and default substitutions fill in the pattern before matching, as FcFontMatch
    // expects.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    FcChar8* path = nullptr;
    const bool found = match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch;
    if (found) {
        // path points into match, so it is copied before match is destroyed below.
        file = reinterpret_cast<const char*>(path);
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
    }
    if (match) FcPatternDestroy(match);
    return found;
}

// Pixel-aligned 26.6 values: FreeType's hinted metrics are whole pixels.
int Ceil26(FT_Pos v)
{
    // Rounds up to whole pixels: 640 (10.0 px) gives 10, and 641 gives 11.
    return static_cast<int>((v + 63) >> 6);
}

// Coverage a (1-255) of colour rgb over pixel d, as a normal alpha blend.
std::uint32_t BlendCoverage(std::uint32_t d, std::uint32_t rgb, std::uint32_t a)
{
    const std::uint32_t da = d >> 24;
    // Onto nothing (or fully covered) the colour is exact; the blend below would lose a step.
    if (a >= 255 || da == 0) return (a << 24) | rgb;
    // Example: da 128 and a 128 give outA = 128 + 127 * 128 / 255 = 191 and w = 128 * 255 / 191 =
    // 170, so each channel takes about 170/256 of the source.
    const std::uint32_t outA = da + (255 - da) * a / 255;
    const std::uint32_t w = a * 255 / outA;
    std::uint32_t out = outA << 24;
    for (int shift = 0; shift <= 16; shift += 8) {
        const std::uint32_t dc = (d >> shift) & 0xFF;
        const std::uint32_t sc = (rgb >> shift) & 0xFF;
        out |= (((dc * (256 - w)) >> 8) + ((sc * w) >> 8)) << shift;
    }
    return out;
}

}  // namespace

// A rendered glyph kept for reuse: its coverage bitmap and placement.
struct CachedGlyph {
    // Set before loading is tried, so a glyph that fails is attempted once and then stays empty.
    bool loaded = false;
    int advance = 0;
    int left = 0;  // from the pen to the bitmap's left column
    int top = 0;   // from the baseline up to the bitmap's top row
    int width = 0;
    int rows = 0;
    std::vector<std::uint8_t> coverage;
};

struct SysFont::Face {
    ~Face()
    {
        if (ft) FT_Done_Face(ft);
    }

    // Loads and renders a glyph on its first request. The returned reference stays valid as long
    // as the face, since the array never moves.
    const CachedGlyph& Glyph(unsigned char c)
    {
        CachedGlyph& glyph = glyphs[c];
        if (glyph.loaded) return glyph;
        glyph.loaded = true;
        const FT_UInt index = FT_Get_Char_Index(ft, ToUnicode(c));
        // A failed load leaves advance and size at 0, so the character measures and draws nothing.
        if (FT_Load_Glyph(ft, index, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) return glyph;
        const FT_GlyphSlot slot = ft->glyph;
        // The 26.6 advance is rounded to the nearest pixel: 416 (6.5 px) gives 7.
        glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
        glyph.left = slot->bitmap_left;
        glyph.top = slot->bitmap_top;
        const FT_Bitmap& bitmap = slot->bitmap;
        // Only 8-bit grey bitmaps are copied. Any other mode keeps its advance and placement but
        // has no coverage, so it draws nothing.
        if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return glyph;
        glyph.width = static_cast<int>(bitmap.width);
        glyph.rows = static_cast<int>(bitmap.rows);
        glyph.coverage.resize(std::size_t(glyph.width) * glyph.rows);
        // Rows are copied one by one because the bitmap's pitch can exceed its width, while the
        // cache packs them tightly.
        for (int row = 0; row < glyph.rows; ++row)
            std::copy_n(bitmap.buffer + std::ptrdiff_t(row) * bitmap.pitch, glyph.width,
                        glyph.coverage.begin() + std::ptrdiff_t(row) * glyph.width);
        return glyph;
    }

    FT_Face ft = nullptr;
    std::string file;
    int index = 0;
    int pixelHeight = 0;
    int underlineOffset = 1;  // rows below the baseline
    std::array<CachedGlyph, 256> glyphs;
};

int SysFont::PixelHeightForPoints(int pointSize)
{
    // MulDiv(pointSize, 96, 72): rounded half away from zero.
    const std::int64_t product = std::int64_t(pointSize) * 96;
    // Example: 8 points give 768, and (768 + 36) / 72 = 11 pixels; 10 points give (960 + 36) / 72
    // = 13.
    return static_cast<int>(product >= 0 ? (product + 36) / 72 : -((-product + 36) / 72));
}

SysFont::SysFont(const std::string& faceName, int pointSize, int charSet, bool bold, bool italic, bool underlined)
    : underline(underlined)
{
    (void)charSet;
    std::string file;
    int index = 0;
    // When no font resolves, face stays null and the font measures 0 and draws nothing.
    if (ResolveFace(faceName, bold, italic, file, index)) Open(file, index, PixelHeightForPoints(pointSize));
}

SysFont::SysFont(const SysFont& other) : Font(other), underline(other.underline)
{
    // The copy opens its own FreeType face from the same file, index and requested height, so the
    // two fonts share no face or glyph cache.
    if (other.face) Open(other.face->file, other.face->index, other.face->pixelHeight);
}

SysFont::~SysFont()
{
    // Destroying the face calls FT_Done_Face, which must not run alongside other FreeType use.
    std::lock_guard<std::mutex> lock(gFreeTypeLock);
    face.reset();
}

std::unique_ptr<Font> SysFont::Duplicate() const
{
    return std::make_unique<SysFont>(*this);
}

std::string SysFont::FilePath() const
{
    return face ? face->file : std::string();
}

void SysFont::Open(const std::string& file, int index, int pixelHeight)
{
    std::lock_guard<std::mutex> lock(gFreeTypeLock);
    FT_Library library = Library();
    auto opened = std::make_unique<Face>();
    // On any failure the half-opened face is dropped here, still under the lock, and this font's
    // face and metrics stay as they were.
    if (!library || FT_New_Face(library, file.c_str(), index, &opened->ft) != 0) return;
    // FreeType gets a height clamped to 1-2048, but the unclamped request is what copies reopen
    // with.
    if (FT_Set_Pixel_Sizes(opened->ft, 0, static_cast<FT_UInt>(std::clamp(pixelHeight, 1, 2048))) != 0) return;
    opened->file = file;
    opened->index = index;
    opened->pixelHeight = pixelHeight;
    const FT_Size_Metrics& metrics = opened->ft->size->metrics;
    ascent = Ceil26(metrics.ascender);
    // The descender is negative below the baseline, so negating it adds the rows below. An
    // ascender of 10.4 px and a descender of -2.2 px give ascent 11 and height 14.
    height = ascent + Ceil26(-metrics.descender);
    const FT_Pos position = FT_MulFix(opened->ft->underline_position, metrics.y_scale);
    // underline_position is in font units, negative below the baseline. Scaled to 26.6 and
    // negated, it becomes a row count below the baseline, at least 1.
    opened->underlineOffset = std::max(1, Ceil26(-position));
    face = std::move(opened);
}

int SysFont::StringWidth(const std::string& text) const
{
    if (!face) return 0;
    std::lock_guard<std::mutex> lock(gFreeTypeLock);
    int width = 0;
    // Only advances are summed. The lock is still taken in this const method because uncached
    // glyphs get loaded.
    for (char c : text) width += face->Glyph(static_cast<unsigned char>(c)).advance;
    return width;
}

void SysFont::RenderInto(std::uint32_t* pixels, int width, int height, int x, int y, const std::string& text,
                         const Color& color, const Rect& clipRect)
{
    if (!face || !pixels) return;
    // Intersecting with the buffer keeps every write inside the pixels, however large clipRect is.
    const Rect clip = clipRect.Intersection(Rect(0, 0, width, height));
    if (clip.width <= 0 || clip.height <= 0) return;
    const std::uint32_t rgb = Color(color.red, color.green, color.blue, 255).ToPacked() & 0x00FFFFFFu;
    // baseline is the row under y. At y 50, a glyph whose top is 10 and which is 10 rows tall
    // covers rows 41 to 50, ending on y.
    const int baseline = y + 1;  // the cell's top is y - ascent + 1
    std::lock_guard<std::mutex> lock(gFreeTypeLock);
    int pen = x;
    for (char c : text) {
        const CachedGlyph& glyph = face->Glyph(static_cast<unsigned char>(c));
        const int left = pen + glyph.left;
        const int top = baseline - glyph.top;
        // x0 and x1 limit the glyph's columns to the clip; when they cross, the column loop does
        // nothing.
        const int x0 = std::max(left, clip.x);
        const int x1 = std::min(left + glyph.width, clip.Right());
        for (int row = std::max(top, clip.y); row < std::min(top + glyph.rows, clip.Bottom()); ++row) {
            const std::uint8_t* coverage = glyph.coverage.data() + std::ptrdiff_t(row - top) * glyph.width;
            std::uint32_t* out = pixels + std::ptrdiff_t(row) * width;
            for (int col = x0; col < x1; ++col)
                if (const std::uint8_t a = coverage[col - left]) out[col] = BlendCoverage(out[col], rgb, a);
        }
        pen += glyph.advance;
    }
    // underlineRow works out to y + underlineOffset. The line runs from x to the final pen
    // position in the opaque colour.
    const int underlineRow = baseline - 1 + face->underlineOffset;
    if (underline && underlineRow >= clip.y && underlineRow < clip.Bottom())
        for (int col = std::max(x, clip.x); col < std::min(pen, clip.Right()); ++col)
            pixels[std::ptrdiff_t(underlineRow) * width + col] = 0xFF000000u | rgb;
}

void SysFont::DrawString(Graphics* g, int x, int y, const std::string& text, const Color& color,
                         const Rect& clipRect)
{
    // Text drawn into a recording is drawn on the real destination when the recording is.
    if (auto* recording = g ? dynamic_cast<DrawRecording*>(g->GetDestImage()) : nullptr) {
        // The translation is read now, since the context may change before the recording replays.
        // The lambda also captures this, so the font must outlive the recording.
        const float translateX = g->GetTranslateX();
        const float translateY = g->GetTranslateY();
        recording->Defer([=, this](Image& destination) {
            Graphics real(&destination);
            real.Translate(translateX, translateY);
            DrawString(&real, x, y, text, color, clipRect);
        });
        return;
    }
    // Only display images take system text; a plain in-memory image gets none.
    auto* target = g ? dynamic_cast<DDImage*>(g->GetDestImage()) : nullptr;
    if (!face || !target || target->GetWidth() <= 0 || target->GetHeight() <= 0) return;
    // The translated cell top is truncated to an int; RenderInto is then given top + ascent - 1,
    // which is the translated y.
    const int top = static_cast<int>(static_cast<float>(y - ascent + 1) + g->GetTranslateY());
    const int left = static_cast<int>(static_cast<float>(x) + g->GetTranslateX());
    // Text blends to full alpha over an opaque pixel, so an opaque screen stays opaque.
    const bool wasOpaque = target->KnownOpaque();
    RenderInto(target->GetPixels(), target->GetWidth(), target->GetHeight(), left, top + ascent - 1, text, color,
               clipRect);
    target->MarkChangedKeepingOpaque(wasOpaque);
}

}  // namespace Zest
