/*
 * Builds the four bitmap fonts from one typeface, each as a glyph atlas PNG, a specimen preview
 * and a text descriptor. For each size, LayOut sets the typeface's pixel size, renders an outline
 * layer and a fill layer per character, reads GPOS kerning into pixel pairs, and packs both
 * layers' glyphs into one 512-pixel-wide atlas. DrawAtlas paints the packed glyphs as white alpha,
 * and Descriptor writes the same positions, widths, offsets and kerning in the descriptor
 * language. Specimen redraws sample text from the atlas with those same numbers, so the preview
 * reflects what the descriptor says.
 */
#include "BitmapFonts.h"

#include "GposKerning.h"
#include "Paint.h"

#include FT_GLYPH_H
#include FT_STROKER_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <sstream>
#include <vector>

namespace MediaGen {

namespace {

// Text is 8-bit in the platform's code page: printable ASCII, then the printable upper half of
// Latin-1 (0xA0 no-break space to 0xFF y diaeresis), whose code points equal their Unicode ones.
constexpr int kAsciiFirst = 32;
constexpr int kAsciiLast = 126;
constexpr int kLatinFirst = 0xA0;
constexpr int kLatinLast = 0xFF;
// Per-character arrays are indexed directly by the byte value, so they span all 256 codes even
// though only 191 are font characters.
constexpr int kCharCount = 256;
constexpr int kAtlasWidth = 512;

// Every character the fonts carry, in code order.
const std::vector<int>& FontChars()
{
    // Built once on first call: 95 ASCII codes followed by 96 Latin-1 codes, 191 in all.
    static const std::vector<int> chars = [] {
        std::vector<int> out;
        for (int c = kAsciiFirst; c <= kAsciiLast; ++c)
            out.push_back(c);
        for (int c = kLatinFirst; c <= kLatinLast; ++c)
            out.push_back(c);
        return out;
    }();
    return chars;
}

// Lets specimen drawing skip bytes that have no entry, such as control codes and 0x7F to 0x9F.
bool IsFontChar(int c)
{
    return (c >= kAsciiFirst && c <= kAsciiLast) || (c >= kLatinFirst && c <= kLatinLast);
}

// Spaces have a width and no picture.
bool IsBlankChar(int c)
{
    return c == ' ' || c == 0xA0;
}

// Outline colour added to the outline layer (its multiplier keeps only the text's alpha).
constexpr int kOutlineRgb[3] = {38, 22, 64};

struct FontSize {
    int points;
    int pixels;
    // Also sets the stroker radius and the extra rows added above the ascender.
    double outline;  // outline radius in pixels
};

const FontSize kSizes[] = {{12, 16, 1.5}, {14, 19, 1.6}, {17, 23, 1.9}, {20, 27, 2.2}};

// A width of 0 marks a character with no picture, either because it is blank or because the
// typeface lacks it.
struct GlyphBitmap {
    int width = 0, height = 0;
    int left = 0, top = 0;  // pen to bitmap's left edge; baseline to bitmap's top row
    std::vector<uint8_t> alpha;
    int atlasX = 0, atlasY = 0;
};

struct Layer {
    std::string name;
    GlyphBitmap glyphs[kCharCount];
};

// The ascent already includes the outline radius, and kerning holds two-byte strings with a pixel
// adjustment for each.
struct FontLayout {
    FontSize size;
    int ascent = 0;
    int lineSpacing = 0;
    int widths[kCharCount] = {};
    Layer layers[2];  // outline, fill
    std::vector<std::pair<std::string, int>> kerning;
    int atlasHeight = 0;
};

// Takes ownership of the glyph: with destroy set, FT_Glyph_To_Bitmap swaps in the bitmap glyph,
// which is freed once its rows are copied.
GlyphBitmap ToBitmap(FT_Glyph glyph)
{
    GlyphBitmap out;
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0)
        return out;
    const auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(glyph);
    const FT_Bitmap& bm = bitmapGlyph->bitmap;
    out.width = static_cast<int>(bm.width);
    out.height = static_cast<int>(bm.rows);
    out.left = bitmapGlyph->left;
    out.top = bitmapGlyph->top;
    out.alpha.resize(static_cast<size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y)
        std::copy_n(bm.buffer + y * bm.pitch, out.width, out.alpha.begin() + y * out.width);
    FT_Done_Glyph(glyph);
    return out;
}

void RenderGlyphs(const Typeface& face, FontLayout& font)
{
    FT_Stroker stroker;
    // The radius is converted to 26.6 fixed point, so 1.5 pixels becomes 96, with round caps and
    // joins.
    FT_Stroker_New(face.Library(), &stroker);
    FT_Stroker_Set(stroker, static_cast<FT_Fixed>(font.size.outline * 64), FT_STROKER_LINECAP_ROUND,
                   FT_STROKER_LINEJOIN_ROUND, 0);
    for (int c : FontChars()) {
        // A character the typeface lacks keeps width 0 rather than its missing-glyph box, so
        // the name field refuses it.
        if (FT_Get_Char_Index(face.Face(), c) == 0 || FT_Load_Char(face.Face(), c, FT_LOAD_TARGET_LIGHT) != 0)
            continue;
        // The advance is in 26.6 units and is rounded to the nearest pixel: an advance of 600
        // gives (600 + 32) >> 6 = 9.
        font.widths[c] = static_cast<int>((face.Face()->glyph->advance.x + 32) >> 6);
        FT_Glyph glyph;
        // Blank characters keep their width but get no bitmap in either layer.
        if (IsBlankChar(c) || FT_Get_Glyph(face.Face()->glyph, &glyph) != 0)
            continue;
        FT_Glyph border;
        // The copy is stroked into its outside border, which becomes the outline layer, while the
        // untouched original becomes the fill.
        FT_Glyph_Copy(glyph, &border);
        FT_Glyph_StrokeBorder(&border, stroker, 0, 1);
        font.layers[0].glyphs[c] = ToBitmap(border);
        font.layers[1].glyphs[c] = ToBitmap(glyph);
    }
    FT_Stroker_Done(stroker);
}

void ReadKerning(const Typeface& face, FontLayout& font)
{
    FT_ULong length = 0;
    std::vector<uint8_t> table;
    // The first call only asks for the table's length; the second fills the buffer. Without a GPOS
    // table the buffer stays empty.
    if (FT_Load_Sfnt_Table(face.Face(), TTAG_GPOS, 0, nullptr, &length) == 0) {
        table.resize(length);
        FT_Load_Sfnt_Table(face.Face(), TTAG_GPOS, 0, table.data(), &length);
    }
    const GposKerning kerning(std::move(table));
    // Converts font units to pixels; at 16 pixels and 1000 units per em, an adjustment of -50
    // gives -0.8, which rounds to -1.
    const double scale = static_cast<double>(font.size.pixels) / face.Face()->units_per_EM;
    for (int a : FontChars()) {
        for (int b : FontChars()) {
            // Pairs with quotes or backslashes are left out: they would need escapes that
            // are easy to misread in a descriptor, and their kerning is marginal.
            if (a == '\'' || a == '"' || a == '\\' || b == '\'' || b == '"' || b == '\\')
                continue;
            const int units = kerning.Adjustment(FT_Get_Char_Index(face.Face(), a),
                                                 FT_Get_Char_Index(face.Face(), b));
            // Pairs that round to zero pixels are dropped, so only visible adjustments reach the
            // descriptor.
            const int pixels = static_cast<int>(std::lround(units * scale));
            if (pixels != 0)
                font.kerning.push_back({std::string{char(a), char(b)}, pixels});
        }
    }
}

// Places every glyph of both layers in rows of the atlas, one pixel apart.
void PackAtlas(FontLayout& font)
{
    // Starting at (1, 1) leaves a one-pixel gap at the atlas edge. The fill glyphs are placed
    // after all the outline glyphs, in the same rows.
    int x = 1, y = 1, row = 0;
    for (Layer& layer : font.layers) {
        for (int c : FontChars()) {
            GlyphBitmap& g = layer.glyphs[c];
            if (g.width == 0)
                continue;
            // Starts a new row when the glyph plus its gap would pass the width: at x 500, a
            // 12-pixel glyph needs 513 and wraps.
            if (x + g.width + 1 > kAtlasWidth) {
                x = 1;
                y += row + 1;
                row = 0;
            }
            g.atlasX = x;
            g.atlasY = y;
            x += g.width + 1;
            row = std::max(row, g.height);
        }
    }
    // The last row's height plus one gap gives the atlas height.
    font.atlasHeight = y + row + 1;
}

std::unique_ptr<Picture> DrawAtlas(const FontLayout& font)
{
    auto pic = std::make_unique<Picture>(kAtlasWidth, font.atlasHeight);
    cairo_surface_t* surface = pic->Surface();
    // Cairo needs a flush before its pixels are written directly, and a mark_dirty afterwards.
    cairo_surface_flush(surface);
    uint8_t* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (const Layer& layer : font.layers) {
        for (int c : FontChars()) {
            const GlyphBitmap& g = layer.glyphs[c];
            for (int y = 0; y < g.height; ++y) {
                auto* row = reinterpret_cast<uint32_t*>(data + (g.atlasY + y) * stride);
                for (int x = 0; x < g.width; ++x) {
                    const uint32_t a = g.alpha[y * g.width + x];
                    // Each 32-bit pixel holds alpha in its top byte; white premultiplied by alpha
                    // makes all four channels equal to the coverage.
                    row[g.atlasX + x] = a << 24 | a << 16 | a << 8 | a;  // white, premultiplied
                }
            }
        }
    }
    cairo_surface_mark_dirty(surface);
    return pic;
}

// A character as a quoted one-character string of the descriptor language.
std::string Quoted(int c)
{
    // A single quote is wrapped in double quotes, and a backslash is written as the escaped pair
    // inside single quotes.
    if (c == '\'')
        return "\"'\"";
    if (c == '\\')
        return "'\\\\'";
    return std::string("'") + char(c) + "'";
}

// Writes a parenthesised, space-separated list; ValueList writes the matching values in the same
// order, so the two lists pair up by position.
std::string CharList(const std::vector<int>& chars)
{
    std::string out = "(";
    for (size_t i = 0; i < chars.size(); ++i)
        out += (i ? " " : "") + Quoted(chars[i]);
    return out + ")";
}

template <typename F>
std::string ValueList(const std::vector<int>& chars, F value)
{
    std::string out = "(";
    for (size_t i = 0; i < chars.size(); ++i)
        out += (i ? " " : "") + value(chars[i]);
    return out + ")";
}

// Image maps and offsets only list characters with a bitmap, while widths are listed for every
// font character.
std::vector<int> DrawnChars(const Layer& layer)
{
    std::vector<int> out;
    for (int c : FontChars())
        if (layer.glyphs[c].width > 0)
            out.push_back(c);
    return out;
}

void WriteLayer(std::ostringstream& out, const FontLayout& font, const Layer& layer,
                const std::string& image, int order)
{
    const std::string& n = layer.name;
    out << "CreateLayer " << n << ";\n";
    out << "LayerSetImage " << n << " '" << image << "';\n";
    out << "LayerSetPointSize " << n << " " << font.size.points << ";\n";
    out << "LayerSetAscent " << n << " " << font.ascent << ";\n";
    out << "LayerSetSpacing " << n << " 1;\n";
    out << "LayerSetBaseOrder " << n << " " << order << ";\n";
    const std::vector<int>& all = FontChars();
    // Every font character gets a width; characters the typeface lacks are written as 0.
    out << "LayerSetCharWidths " << n << "\n  " << CharList(all) << "\n  "
        << ValueList(all, [&](int c) { return std::to_string(font.widths[c]); }) << ";\n";
    const std::vector<int> drawn = DrawnChars(layer);
    out << "LayerSetImageMap " << n << "\n  " << CharList(drawn) << "\n  "
        << ValueList(drawn, [&](int c) {
               const GlyphBitmap& g = layer.glyphs[c];
               return "(" + std::to_string(g.atlasX) + " " + std::to_string(g.atlasY) + " " +
                      std::to_string(g.width) + " " + std::to_string(g.height) + ")";
           })
        << ";\n";
    // The vertical offset counts down from the ascent line to the bitmap's top row: an ascent of
    // 18 and a top of 12 give 6.
    out << "LayerSetCharOffsets " << n << "\n  " << CharList(drawn) << "\n  "
        << ValueList(drawn, [&](int c) {
               const GlyphBitmap& g = layer.glyphs[c];
               return "(" + std::to_string(g.left) + " " + std::to_string(font.ascent - g.top) + ")";
           })
        << ";\n";
    // Both layers receive the same kerning list. Quotes and backslashes were left out of it, so
    // each pair fits between plain single quotes.
    if (!font.kerning.empty()) {
        out << "LayerSetKerningPairs " << n << "\n  (";
        for (size_t i = 0; i < font.kerning.size(); ++i)
            out << (i ? " '" : "'") << font.kerning[i].first << "'";
        out << ")\n  (";
        for (size_t i = 0; i < font.kerning.size(); ++i)
            out << (i ? " " : "") << font.kerning[i].second;
        out << ");\n";
    }
}

// The glyphs' tallest extent below the ascent line, which the font reports as its height.
int LayerHeight(const FontLayout& font, const Layer& layer)
{
    int height = 0;
    for (int c : FontChars()) {
        const GlyphBitmap& g = layer.glyphs[c];
        if (g.width > 0)
            height = std::max(height, g.height + font.ascent - g.top);
    }
    return height;
}

std::string Descriptor(const FontLayout& font, const std::string& image, const std::string& source)
{
    std::ostringstream out;
    out << "# BabyKruffy " << font.size.points << ": " << source << " rendered at "
        << font.size.pixels << " pixels by mediagen.\n"
        << "# The outline layer is drawn under every letter of a text (lower order), then the\n"
        << "# fill layer, which takes the colour the text is drawn in.\n";
    out << "SetDefaultPointSize " << font.size.points << ";\n\n";
    // Order -1 puts the outline below the fill at order 0. The colour multiplier keeps only alpha,
    // and the colour add supplies the dark outline colour.
    WriteLayer(out, font, font.layers[0], image, -1);
    out << "LayerSetColorMult Outline (0 0 0 255);\n";
    out << "LayerSetColorAdd Outline (" << kOutlineRgb[0] << " " << kOutlineRgb[1] << " "
        << kOutlineRgb[2] << " 0);\n";
    // The gap between the wanted line spacing and the outline layer's height: a spacing of 20 and
    // a height of 22 give -2. Main takes the same value, so both layers agree.
    const int offset = font.lineSpacing - LayerHeight(font, font.layers[0]);
    out << "LayerSetLineSpacingOffset Outline " << offset << ";\n\n";
    WriteLayer(out, font, font.layers[1], image, 0);
    out << "LayerSetLineSpacingOffset Main " << offset << ";\n";
    return out.str();
}

FontLayout LayOut(const Typeface& face, const FontSize& size)
{
    FontLayout font;
    font.size = size;
    font.layers[0].name = "Outline";
    font.layers[1].name = "Main";
    // Must come first, because the metrics read next and every glyph load depend on the pixel size
    // set here.
    FT_Set_Pixel_Sizes(face.Face(), 0, size.pixels);
    const FT_Size_Metrics& m = face.Face()->size->metrics;
    // The ascender is rounded up to whole pixels and the outline radius is added, so outline
    // pixels above the tallest glyph still fall below the layer's top.
    font.ascent = static_cast<int>((m.ascender + 63) >> 6) + static_cast<int>(std::ceil(size.outline));
    // 16 pixels times 1.22 gives 19.52, which rounds to 20.
    font.lineSpacing = static_cast<int>(std::lround(size.pixels * 1.22));
    RenderGlyphs(face, font);
    ReadKerning(face, font);
    // Packing needs the bitmap sizes, so it must run after rendering.
    PackAtlas(font);
    return font;
}

// Draws text the way the game does, from the atlas by the descriptor's numbers: every outline
// glyph first, then every fill glyph in the text's colour.
void DrawSpecimenText(cairo_t* cr, cairo_surface_t* atlas, const FontLayout& font, const std::string& text,
                      int x, int y, const Rgb& color)
{
    // Cairo takes colours from 0 to 1, so the byte values are divided by 255.
    const Rgb outline = {kOutlineRgb[0] / 255.0, kOutlineRgb[1] / 255.0, kOutlineRgb[2] / 255.0};
    for (int l = 0; l < 2; ++l) {
        // Each layer makes its own pass from the start of the text, so every outline is drawn
        // before any fill.
        int pen = x;
        for (size_t i = 0; i < text.size(); ++i) {
            const int c = static_cast<unsigned char>(text[i]);
            if (!IsFontChar(c))
                continue;
            const GlyphBitmap& g = font.layers[l].glyphs[c];
            if (g.width > 0) {
                // y is the baseline: left moves right from the pen, and top rises above y.
                const int gx = pen + g.left, gy = y - g.top;
                cairo_save(cr);
                // Clipping to the glyph's rectangle and offsetting the atlas by its atlas position
                // lets the mask show only that glyph's cell.
                cairo_rectangle(cr, gx, gy, g.width, g.height);
                cairo_clip(cr);
                SetColor(cr, l == 0 ? outline : color);
                cairo_mask_surface(cr, atlas, gx - g.atlasX, gy - g.atlasY);
                cairo_restore(cr);
            }
            int kern = 0;
            if (i + 1 < text.size()) {
                // A base of 1 matches the descriptor's LayerSetSpacing of 1 and applies between
                // any two bytes; matching kerning pairs are added on top.
                kern = 1;
                for (const auto& pair : font.kerning)
                    if (pair.first[0] == text[i] && pair.first[1] == text[i + 1])
                        kern += pair.second;
            }
            // Bytes that are not font characters were skipped above and do not advance the pen.
            pen += font.widths[c] + kern;
        }
    }
}

std::unique_ptr<Picture> Specimen(const FontLayout& font, const Picture& atlas)
{
    const int lineHeight = font.lineSpacing + 4;
    const char* lines[] = {"Your Cards 05  Computer's Cards 17", "Score 00012345  Time 01:23  Lap 3/5",
                           "AVATAR To Wa ly \"quotes\" {[(#@&%$!?)]}",
                           // Latin-1 bytes: Zoé Straße Ñandú Åsa ¿Qué? ¡Sí! «20°» £5 Øyvind Ægir
                           "Zo\xE9 Stra\xDF" "e \xD1" "and\xFA \xC5" "sa \xBF" "Qu\xE9? \xA1" "S\xED! \xAB" "20\xB0\xBB \xA3"
                           "5 \xD8" "yvind \xC6" "gir"};
    constexpr int kLines = static_cast<int>(std::size(lines));
    // The width is 30 times the pixel size, and there is a 6-pixel margin above and below the
    // lines.
    auto pic = std::make_unique<Picture>(font.size.pixels * 30, lineHeight * kLines + 12);
    cairo_t* cr = pic->Cr();
    cairo_set_source_rgb(cr, 0.1, 0.5, 0.45);
    cairo_paint(cr);
    for (int i = 0; i < kLines; ++i) {
        // The baseline sits one ascent below the line's top.
        const int y = 6 + font.ascent + i * lineHeight;
        // The black copy, shifted 2 pixels right and down, acts as a shadow behind the white copy.
        DrawSpecimenText(cr, atlas.Surface(), font, lines[i], 10, y, {0, 0, 0});
        DrawSpecimenText(cr, atlas.Surface(), font, lines[i], 8, y - 2, {1, 1, 1});
    }
    return pic;
}

}  // namespace

void MakeBitmapFonts(MediaTree& tree, const Typeface& face)
{
    // With no '/', find_last_of returns npos, and npos + 1 wraps to 0, so the whole name is kept.
    const std::string source = face.File().substr(face.File().find_last_of('/') + 1);
    for (const FontSize& size : kSizes) {
        const FontLayout font = LayOut(face, size);
        const std::string base = "BabyKruffy" + std::to_string(size.points);
        auto atlas = DrawAtlas(font);
        // The specimen has to be drawn before the atlas is moved into the tree, because it reads
        // the atlas surface.
        auto specimen = Specimen(font, *atlas);
        tree.SavePng("fonts/" + base + ".png", std::move(atlas));
        tree.AddPreview("(specimen) " + base, std::move(specimen));
        // The descriptor names the image without the fonts/ folder, since the image is stored next
        // to it.
        tree.SaveText("fonts/" + base + ".txt", Descriptor(font, base + ".png", source));
    }
}

}  // namespace MediaGen
