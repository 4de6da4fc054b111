#pragma once

#include "framework/fonts/ActiveFontLayer.h"
#include "framework/fonts/FontData.h"
#include "framework/graphics/Font.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Zest {

// A bitmap font read from a font descriptor: each character is drawn as a stack of glyphs cut
// from the images of the layers that match the font's point size, scale and tags, in draw
// order. Copies share the parsed descriptor. Metrics and widths are pixels.
class ImageFont : public Font {
public:
    // Loads the descriptor at path; glyph pictures come through loader and the first error goes
    // to reporter (either may be empty). LoadImageFont (framework/app) passes the application's.
    ImageFont(const std::string& path, FontImageLoader loader, FontErrorReporter reporter);
    // The single-layer form: one layer, "Main", whose glyphs are cut from `image` (taken over)
    // as the descriptor at path describes; errors go to reporter (may be empty).
    ImageFont(std::unique_ptr<MemoryImage> image, const std::string& path, FontErrorReporter reporter);
    // A font over data already loaded (or failed); data must not be null.
    explicit ImageFont(std::shared_ptr<FontData> data);
    ImageFont(const ImageFont& other);
    ImageFont& operator=(const ImageFont&) = delete;
    ~ImageFont() override;

    int GetAscent() const override;
    int GetAscentPadding() const override;
    int GetDescent() const override;
    int GetHeight() const override;
    int GetLineSpacingOffset() const override;
    int GetLineSpacing() const override;
    int StringWidth(const std::string& text) const override;
    int CharWidth(char c) const override;
    int CharWidthKern(char c, char previous) const override;
    void DrawString(Graphics* g, int x, int y, const std::string& text, const Color& color,
                    const Rect& clipRect) override;
    std::unique_ptr<Font> Duplicate() const override;

    virtual void GenerateActiveLayers();
    // Draws text with y as the baseline. glyphRects (may be null) receives one rectangle per
    // glyph layer drawn; width (may be null) the advance of the whole text.
    virtual void DrawStringEx(Graphics* g, int x, int y, const std::string& text, const Color& color,
                              const Rect* clipRect, std::vector<Rect>* glyphRects, int* width);
    virtual void SetPointSize(int pointSize);
    virtual int GetPointSize();
    virtual void SetScale(double scale);
    virtual int GetDefaultPointSize();
    virtual bool AddTag(const std::string& tag);
    virtual bool RemoveTag(const std::string& tag);
    virtual bool HasTag(const std::string& tag);
    virtual std::string GetDefine(const std::string& name);
    virtual void Prepare();

    // When set, scaled glyph images keep only their alpha and are white otherwise.
    void SetWhitenGlyphs(bool whiten);
    const FontData& Data() const { return *fontData; }
    // The layers as last prepared: stale after a setter until a query, a draw or Prepare().
    const std::vector<std::unique_ptr<ActiveFontLayer>>& ActiveLayers() const { return prepared.layers; }

private:
    // The active layers that the size, scale, tags and whitening select, and the metrics they give.
    struct PreparedLayers {
        bool valid = false;
        std::vector<std::unique_ptr<ActiveFontLayer>> layers;
        int ascent = 0;
        int ascentPadding = 0;
        int height = 0;
        int lineSpacingOffset = 0;
    };

    // Fills the cache when a setter has emptied it; the const queries call it.
    void EnsurePrepared() const;
    void BuildActiveLayers() const;
    bool LayerMatches(const FontLayer& layer) const;
    double RatioFor(const FontLayer& layer) const;
    std::unique_ptr<ActiveFontLayer> Activate(const FontLayer& layer, double ratio, std::int64_t& pixelBudget) const;
    void AddLayerMetrics(const FontLayer& layer, double ratio, bool first) const;

    std::shared_ptr<FontData> fontData;
    int pointSize = 0;
    std::vector<std::string> tags;  // upper-case
    double scale = 1.0;
    bool whitenGlyphs = false;
    // A cache of what the settings above select: const queries may fill it; setters invalidate it.
    // Filled without a lock (DrawStringEx fills it under the text lock): share a font between
    // threads only once prepared, as the loading thread's fonts are when the main thread gets them.
    mutable PreparedLayers prepared;
};

}  // namespace Zest
