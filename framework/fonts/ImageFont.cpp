/*
 * Measures text with a bitmap font made from the layers of a FontData shared between copies. The
 * setters for point size, scale, tags and whitening only mark the prepared cache invalid. Metric
 * and width queries call EnsurePrepared, which rebuilds the cache: LayerMatches filters the data's
 * layers, Activate scales each one under a pixel budget shared by all layers, and AddLayerMetrics
 * folds each layer's metrics into the font's. A layer that needs no scaling borrows the data's
 * image; a scaled layer draws its glyphs into a new image that it owns. A character's width is the
 * largest advance over the active layers, after the data's character map and including kerning and
 * spacing.
 */
#include "framework/fonts/ImageFont.h"

#include "framework/fonts/DescriptorValues.h"
#include "framework/fonts/FontMath.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

#include <algorithm>
#include <cstdint>

namespace Zest {

namespace {

// Scaled glyph images beyond these sizes (each, and all layers of a font together) are not made;
// such a layer measures but draws nothing: a hostile point size or scale must not allocate
// without bound.
constexpr std::int64_t kMaxScaledWidth = 1 << 16;
// With these limits a single scaled image can be at most 65,536 pixels wide, and all layers of a
// font together at most 16,777,216 pixels.
constexpr std::int64_t kMaxScaledPixels = 1 << 24;

unsigned char Byte(char c)
{
    return static_cast<unsigned char>(c);
}

void WhitenPixels(MemoryImage& image)
{
    std::uint32_t* pixels = image.GetPixels();
    const std::size_t count = std::size_t(image.GetWidth()) * std::size_t(image.GetHeight());
    // Keeps the top byte of each 32-bit pixel and sets the lower three bytes to 0xFF; for example,
    // 0x80123456 becomes 0x80FFFFFF. MarkPixelsChanged is called after the direct writes.
    for (std::size_t i = 0; i < count; ++i) pixels[i] = (pixels[i] & 0xFF000000u) | 0x00FFFFFFu;
    image.MarkPixelsChanged();
}

}  // namespace

ImageFont::ImageFont(std::shared_ptr<FontData> data) : fontData(std::move(data))
{
    // Prepare builds the layers straight away. A descriptor that failed to load still gives a
    // font, with no layers and zero metrics.
    pointSize = fontData->DefaultPointSize();
    Prepare();
}

ImageFont::ImageFont(const std::string& path, FontImageLoader loader, FontErrorReporter reporter)
    : ImageFont([&] {
          auto data = std::make_shared<FontData>(std::move(loader), std::move(reporter));
          data->Load(path);
          return data;
      }())
{
}

ImageFont::ImageFont(std::unique_ptr<MemoryImage> image, const std::string& path, FontErrorReporter reporter)
    : ImageFont([&] {
          // The loader is empty because the glyph image is handed in directly.
          auto data = std::make_shared<FontData>(FontImageLoader(), std::move(reporter));
          data->LoadSingleLayer(std::move(image), path);
          return data;
      }())
{
}

ImageFont::ImageFont(const ImageFont& other)
    : Font(other),
      fontData(other.fontData),
      pointSize(other.pointSize),
      tags(other.tags),
      scale(other.scale),
      whitenGlyphs(other.whitenGlyphs)
{
    // The layers are held by unique_ptr, so each one is copied separately. Their baseLayer
    // pointers stay valid because the copy shares fontData.
    const PreparedLayers& source = other.prepared;
    prepared.valid = source.valid;
    for (const auto& layer : source.layers) prepared.layers.push_back(std::make_unique<ActiveFontLayer>(*layer));
    prepared.ascent = source.ascent;
    prepared.ascentPadding = source.ascentPadding;
    prepared.height = source.height;
    prepared.lineSpacingOffset = source.lineSpacingOffset;
}

ImageFont::~ImageFont() = default;

std::unique_ptr<Font> ImageFont::Duplicate() const
{
    return std::make_unique<ImageFont>(*this);
}

int ImageFont::GetAscent() const
{
    EnsurePrepared();
    return prepared.ascent;
}

int ImageFont::GetAscentPadding() const
{
    EnsurePrepared();
    return prepared.ascentPadding;
}

int ImageFont::GetDescent() const
{
    EnsurePrepared();
    // Example: a height of 20 and an ascent of 16 give a descent of 4. The result is negative if
    // the ascent exceeds the height.
    return prepared.height - prepared.ascent;
}

int ImageFont::GetHeight() const
{
    EnsurePrepared();
    return prepared.height;
}

int ImageFont::GetLineSpacingOffset() const
{
    EnsurePrepared();
    return prepared.lineSpacingOffset;
}

int ImageFont::GetLineSpacing() const
{
    EnsurePrepared();
    // Example: a height of 20 and an offset of -2 give a line spacing of 18.
    return prepared.height + prepared.lineSpacingOffset;
}

void ImageFont::SetPointSize(int size)
{
    pointSize = size;
    prepared.valid = false;
}

int ImageFont::GetPointSize()
{
    return pointSize;
}

void ImageFont::SetScale(double newScale)
{
    scale = newScale;
    prepared.valid = false;
}

int ImageFont::GetDefaultPointSize()
{
    return fontData->DefaultPointSize();
}

void ImageFont::SetWhitenGlyphs(bool whiten)
{
    whitenGlyphs = whiten;
    prepared.valid = false;
}

bool ImageFont::AddTag(const std::string& tag)
{
    // The cache is invalidated even when the tag is already present and nothing changes.
    prepared.valid = false;
    if (HasTag(tag)) return false;
    tags.push_back(UpperCase(tag));
    return true;
}

bool ImageFont::RemoveTag(const std::string& tag)
{
    prepared.valid = false;
    // The tag is upper-cased before the search because stored tags are upper case, so the match
    // ignores case.
    const auto found = std::find(tags.begin(), tags.end(), UpperCase(tag));
    if (found == tags.end()) return false;
    tags.erase(found);
    return true;
}

bool ImageFont::HasTag(const std::string& tag)
{
    return std::find(tags.begin(), tags.end(), UpperCase(tag)) != tags.end();
}

std::string ImageFont::GetDefine(const std::string& name)
{
    return fontData->GetDefine(name);
}

void ImageFont::Prepare()
{
    EnsurePrepared();
}

void ImageFont::EnsurePrepared() const
{
    if (!prepared.valid) BuildActiveLayers();
}

bool ImageFont::LayerMatches(const FontLayer& layer) const
{
    // A maximum of -1 means there is no upper bound, and a minimum of -1 admits every size from -1
    // up. Example: for the range 10-20, size 24 is rejected. Every required tag must be present
    // and no excluded tag may be.
    if (pointSize < layer.minPointSize || (layer.maxPointSize != -1 && pointSize > layer.maxPointSize)) return false;
    for (const auto& required : layer.requiredTags)
        if (std::find(tags.begin(), tags.end(), required) == tags.end()) return false;
    for (const auto& tag : tags)
        if (std::find(layer.excludedTags.begin(), layer.excludedTags.end(), tag) != layer.excludedTags.end())
            return false;
    return true;
}

// Glyph size at this font's size over the size the layer was drawn at.
double ImageFont::RatioFor(const FontLayer& layer) const
{
    // Example: a font size of 24 at scale 1.5 over a layer drawn at 12 gives 3.0. A layer size of
    // 0 gives the scale alone.
    return layer.pointSize != 0 ? pointSize * scale / layer.pointSize : scale;
}

std::unique_ptr<ActiveFontLayer> ImageFont::Activate(const FontLayer& layer, double ratio,
                                                     std::int64_t& pixelBudget) const
{
    auto active = std::make_unique<ActiveFontLayer>();
    active->baseLayer = &layer;
    // No scaling is needed here, so the layer's image and rectangles are borrowed and no pixel
    // budget is spent.
    if (scale == 1.0 && (layer.pointSize == 0 || layer.pointSize == pointSize)) {
        active->image = layer.image;
        for (int c = 0; c < 256; ++c) active->scaledRects[c] = layer.chars[c].imageRect;
        return active;
    }
    // Scaled glyphs are packed into one row at y 0, left to right in character order. Example:
    // source widths 10 and 6 at a ratio of 1.5 give x 0 with width 15 and x 15 with width 9. The
    // loop stops once the row is wider than kMaxScaledWidth.
    std::int64_t runningX = 0;
    std::int64_t tallest = 0;
    for (int c = 0; c < 256 && runningX <= kMaxScaledWidth; ++c) {
        const Rect& source = layer.chars[c].imageRect;
        const int w = std::max(0, TruncToInt(source.width * ratio));
        const int h = std::max(0, TruncToInt(source.height * ratio));
        active->scaledRects[c] = Rect(static_cast<int>(runningX), 0, w, h);
        runningX += w;
        tallest = std::max<std::int64_t>(tallest, h);
    }
    // When there is no source image, the row is empty, or the size limits are exceeded, the layer
    // keeps its scaled rectangles for measuring but gets no image here.
    if (!layer.image || runningX == 0 || tallest == 0 || runningX > kMaxScaledWidth ||
        runningX * tallest > pixelBudget)
        return active;
    // The budget is shared across the layers in BuildActiveLayers, so layers earlier in the data's
    // order are served first.
    pixelBudget -= runningX * tallest;
    active->ownedImage = std::make_unique<MemoryImage>();
    MemoryImage& image = *active->ownedImage;
    image.CreateBlank(static_cast<int>(runningX), static_cast<int>(tallest));
    Graphics g(&image);
    for (int c = 0; c < 256; ++c) {
        const Rect& dest = active->scaledRects[c];
        const Rect& source = layer.chars[c].imageRect;
        if (dest.width > 0 && dest.height > 0 && source.width > 0 && source.height > 0)
            g.DrawImage(layer.image, dest, source);
    }
    if (whitenGlyphs) WhitenPixels(image);
    // The palette conversion runs after whitening, so it sees the whitened pixels.
    image.ConvertToPalette();
    active->image = &image;
    return active;
}

void ImageFont::AddLayerMetrics(const FontLayer& layer, double ratio, bool first) const
{
    const int layerAscent = TruncToInt(layer.ascent * ratio);
    // When the layer's height is 0, the height falls back to the tallest glyph from the image map.
    // Each metric is scaled by the ratio and truncated toward zero.
    const int layerHeight = TruncToInt((layer.height != 0 ? layer.height : layer.defaultHeight) * ratio);
    const int layerPadding = TruncToInt(layer.ascentPadding * ratio);
    const int layerSpacing = TruncToInt(layer.lineSpacingOffset * ratio);
    PreparedLayers& p = prepared;
    p.ascent = std::max(p.ascent, layerAscent);
    p.height = std::max(p.height, layerHeight);
    // The font takes the largest ascent and height, the smallest ascent padding and the largest
    // line-spacing offset. The first layer seeds padding and spacing, because the reset value of 0
    // would otherwise win: paddings 3 and 5 give 3, not min(0,3) = 0.
    p.ascentPadding = first ? layerPadding : std::min(p.ascentPadding, layerPadding);
    p.lineSpacingOffset = first ? layerSpacing : std::max(p.lineSpacingOffset, layerSpacing);
}

void ImageFont::GenerateActiveLayers()
{
    BuildActiveLayers();
}

void ImageFont::BuildActiveLayers() const
{
    // The cache is reset and marked valid before the load check, so an unloaded font keeps empty
    // layers and zero metrics instead of rebuilding on every call.
    prepared = PreparedLayers();
    prepared.valid = true;
    if (!fontData->IsLoaded()) return;
    std::int64_t pixelBudget = kMaxScaledPixels;
    for (const auto& layer : fontData->Layers()) {
        if (!LayerMatches(*layer)) continue;
        const double ratio = RatioFor(*layer);
        prepared.layers.push_back(Activate(*layer, ratio, pixelBudget));
        AddLayerMetrics(*layer, ratio, prepared.layers.size() == 1);
    }
}

int ImageFont::CharWidthKern(char c, char previous) const
{
    EnsurePrepared();
    // Both characters go through the data's character map before any table lookup.
    const unsigned char ch = fontData->MapChar(Byte(c));
    const unsigned char prev = fontData->MapChar(Byte(previous));
    bool any = false;
    int widest = 0;
    for (const auto& active : prepared.layers) {
        const FontLayer& layer = *active->baseLayer;
        // Multiplied before dividing, so that whole results come out whole.
        const double m = layer.pointSize != 0 ? pointSize * scale : scale;
        const double l = layer.pointSize != 0 ? layer.pointSize : 1.0;
        const int width = TruncToInt(layer.chars[ch].width * m / l);
        // A previous character of 0 means no kerning and no spacing. Otherwise the kerning comes
        // from the previous character's table at the current character, plus the layer's spacing,
        // scaled like the width.
        const int kern = prev != 0 ? TruncToInt((layer.chars[prev].kerning[ch] + double(layer.spacing)) * m / l) : 0;
        const int total = ClampToInt(std::int64_t(kern) + width);
        // The first layer seeds the result so that negative totals can still win. With no active
        // layers the width is 0.
        widest = any ? std::max(widest, total) : total;
        any = true;
    }
    return widest;
}

int ImageFont::CharWidth(char c) const
{
    // A previous character of 0 leaves out kerning and spacing.
    return CharWidthKern(c, 0);
}

int ImageFont::StringWidth(const std::string& text) const
{
    // The sum is kept in 64 bits and clamped at the end. The first character gets a previous of 0,
    // so no spacing is added before it.
    std::int64_t width = 0;
    char previous = 0;
    for (char c : text) {
        width += CharWidthKern(c, previous);
        previous = c;
    }
    return ClampToInt(width);
}

void ImageFont::DrawString(Graphics* g, int x, int y, const std::string& text, const Color& color,
                           const Rect& clipRect)
{
    // Passes the clip by address and asks for neither glyph rectangles nor the total width.
    DrawStringEx(g, x, y, text, color, &clipRect, nullptr, nullptr);
}

}  // namespace Zest
