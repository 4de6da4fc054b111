// Drawing text with an ImageFont: glyph layers are collected into 256 draw-order buckets from a
// shared pool of commands, then drawn bucket by bucket, so that for instance every outline of
// a line lies under every fill.
#include "framework/fonts/ImageFont.h"

#include "framework/fonts/FontMath.h"
#include "framework/graphics/Graphics.h"

#include <array>
#include <cstdint>
#include <mutex>

namespace Zest {

namespace {

// One layer of one character, ready to draw. next links it into its bucket's list through pool
// indices rather than pointers.
struct GlyphCommand {
    MemoryImage* image = nullptr;
    int x = 0;
    int y = 0;
    Rect rect;
    // -1 leaves the context's draw mode as it is.
    int drawMode = -1;
    Color color;
    int next = -1;  // next command of the same bucket, -1 at the end
};

constexpr int kPoolSize = 4096;
constexpr int kBuckets = 256;

// Shared by every font; guarded by gTextLock for the whole of a DrawStringEx.
std::mutex gTextLock;
// Commands are taken from the front of the pool in order. gPoolUsed counts them, and each
// DrawStringEx starts again from 0.
std::array<GlyphCommand, kPoolSize> gPool;
// These hold the head and tail index of each bucket's list, -1 when the bucket is empty. Keeping
// the tail makes each append constant-time.
std::array<int, kBuckets> gBucketHead;
std::array<int, kBuckets> gBucketTail;
int gPoolUsed = 0;

void ResetBuckets()
{
    gBucketHead.fill(-1);
    gBucketTail.fill(-1);
    gPoolUsed = 0;
}

// Appends to the bucket; false (and nothing added) when the pool is used up.
bool AddCommand(int bucket, const GlyphCommand& command)
{
    if (gPoolUsed >= kPoolSize) return false;
    const int index = gPoolUsed++;
    gPool[index] = command;
    gPool[index].next = -1;
    // An empty bucket gets the command as its head; otherwise the old tail links to it. Commands
    // of one bucket therefore draw in the order they were added.
    if (gBucketTail[bucket] < 0) gBucketHead[bucket] = index;
    else gPool[gBucketTail[bucket]].next = index;
    gBucketTail[bucket] = index;
    return true;
}

void DrawBuckets(Graphics& g)
{
    // Lower buckets draw first, so a higher bucket's commands land on top.
    for (int bucket = 0; bucket < kBuckets; ++bucket) {
        for (int i = gBucketHead[bucket]; i >= 0; i = gPool[i].next) {
            const GlyphCommand& command = gPool[i];
            // The mode is saved and restored around each command, so a layer's draw mode never
            // carries over to the next command or to the caller.
            const int savedMode = g.GetDrawMode();
            if (command.drawMode != -1) g.SetDrawMode(command.drawMode);
            g.SetColor(command.color);
            if (command.image) g.DrawImage(command.image, command.x, command.y, command.rect);
            if (command.drawMode != -1) g.SetDrawMode(savedMode);
        }
    }
}

}  // namespace

void ImageFont::DrawStringEx(Graphics* g, int x, int y, const std::string& text, const Color& color,
                             const Rect* clipRect, std::vector<Rect>* glyphRects, int* width)
{
    (void)clipRect;  // the context clips every glyph itself
    // The lock covers both layout and drawing, since both use the shared pool and buckets.
    std::lock_guard<std::mutex> lock(gTextLock);
    EnsurePrepared();
    ResetBuckets();
    // The pen runs in 64 bits, and positions go through ClampToInt only when they are stored.
    std::int64_t pen = x;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = fontData->MapChar(static_cast<unsigned char>(text[i]));
        // next is 0 after the last character, and then no kerning or spacing is added.
        const unsigned char next = i + 1 < text.size() ? fontData->MapChar(static_cast<unsigned char>(text[i + 1])) : 0;
        std::int64_t newPen = pen;
        bool first = true;
        for (const auto& active : prepared.layers) {
            const FontLayer& layer = *active->baseLayer;
            const CharData& entry = layer.chars[c];
            const double r = RatioFor(layer);
            const std::int64_t kernBase = next != 0 ? std::int64_t(entry.kerning[next]) + layer.spacing : 0;
            std::int64_t glyphX, glyphY, advance, kern;
            // At ratio 1 the metrics are added as whole numbers. Otherwise each sum, spacing
            // included, is scaled by r through TruncToInt.
            if (r == 1.0) {
                glyphX = std::int64_t(entry.offsetX) + layer.offsetX + pen;
                glyphY = std::int64_t(entry.offsetY) - layer.ascent + layer.offsetY + y;
                advance = entry.width;
                kern = kernBase;
            } else {
                glyphX = TruncToInt((double(entry.offsetX) + layer.offsetX) * r) + pen;
                glyphY = y - std::int64_t(TruncToInt((double(layer.ascent) - entry.offsetY - layer.offsetY) * r));
                advance = TruncToInt(entry.width * r);
                kern = next != 0 ? TruncToInt((double(entry.kerning[next]) + layer.spacing) * r) : 0;
            }
            GlyphCommand command;
            command.image = active->image;
            command.x = ClampToInt(glyphX);
            command.y = ClampToInt(glyphY);
            command.rect = active->scaledRects[c];
            command.drawMode = layer.drawMode;
            command.color = GlyphColor(layer.colorMult, color, layer.colorAdd);
            AddCommand(OrderBucket(entry.order, layer.baseOrder), command);
            if (glyphRects) glyphRects->emplace_back(command.x, command.y, command.rect.width, command.rect.height);
            // The pen moves by the layer that reaches furthest: with layers ending 10 and 12 past
            // the pen, it moves 12. With no layers it stays put.
            newPen = first ? pen + advance + kern : std::max(newPen, pen + advance + kern);
            first = false;
        }
        pen = newPen;
    }
    // width and glyphRects are filled even when g is null, so a call without a context only
    // measures.
    if (width) *width = ClampToInt(pen - x);
    if (!g) return;
    const Color savedColor = g->GetColor();
    const bool savedColorize = g->GetColorizeImages();
    // Colourising is switched on while the buckets draw, so each command's colour tints its image;
    // it is restored afterwards along with the colour.
    g->SetColorizeImages(true);
    DrawBuckets(*g);
    g->SetColor(savedColor);
    g->SetColorizeImages(savedColorize);
}

}  // namespace Zest
