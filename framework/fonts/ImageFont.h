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
    // A font over data already loaded (or failed); data must not be null.
    explicit ImageFont(std::shared_ptr<FontData> data);
    ImageFont(const ImageFont& other);
    ImageFont& operator=(const ImageFont&) = delete;
    ~ImageFont() override;

    int GetAscent() override;
    int GetAscentPadding() override;
    int GetDescent() override;
    int GetHeight() override;
    int GetLineSpacingOffset() override;
    int GetLineSpacing() override;
    int StringWidth(const std::string& text) override;
    int CharWidth(char c) override;
    int CharWidthKern(char c, char previous) override;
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
    const std::vector<std::unique_ptr<ActiveFontLayer>>& ActiveLayers() const { return activeLayers; }

private:
    bool LayerMatches(const FontLayer& layer) const;
    double RatioFor(const FontLayer& layer) const;
    std::unique_ptr<ActiveFontLayer> Activate(const FontLayer& layer, double ratio, std::int64_t& pixelBudget) const;
    void AddLayerMetrics(const FontLayer& layer, double ratio, bool first);

    std::shared_ptr<FontData> fontData;
    int pointSize = 0;
    std::vector<std::string> tags;  // upper-case
    bool prepared = false;
    std::vector<std::unique_ptr<ActiveFontLayer>> activeLayers;
    double scale = 1.0;
    bool whitenGlyphs = false;
};

}  // namespace Zest
