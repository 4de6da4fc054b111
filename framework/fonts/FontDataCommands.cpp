// The commands of the font descriptor language, one member function each.
#include "framework/fonts/FontData.h"

#include "framework/fonts/DescriptorValues.h"
#include "framework/fonts/ListDataElement.h"
#include "framework/fonts/SingleDataElement.h"
#include "framework/graphics/MemoryImage.h"

#include <algorithm>
#include <cstdint>

namespace Zest {

namespace {

// Message passed to Fail when a parameter has the wrong shape, when a value is outside its allowed
// range, or when a character entry was flagged invalid.
constexpr const char* kBadType = "Invalid Paramater Type";

}  // namespace

// Maps each command name to a parameter count and its handler. The count is one more than the
// highest parameter index the handler reads, so the slot at index 0 is included: CmdDefine has 3
// and reads params[1] and params[2]. The table ends with an entry whose fields are all null.
const FontData::CommandEntry FontData::kCommands[] = {
    {"Define", 3, &FontData::CmdDefine},
    {"CreateHorzSpanRectList", 4, &FontData::CmdCreateHorzSpanRectList},
    {"SetDefaultPointSize", 2, &FontData::CmdSetDefaultPointSize},
    {"SetCharMap", 3, &FontData::CmdSetCharMap},
    {"CreateLayer", 2, &FontData::CmdCreateLayer},
    {"CreateLayerFrom", 3, &FontData::CmdCreateLayerFrom},
    {"LayerRequireTags", 3, &FontData::CmdLayerRequireTags},
    {"LayerExcludeTags", 3, &FontData::CmdLayerExcludeTags},
    {"LayerPointRange", 4, &FontData::CmdLayerPointRange},
    {"LayerSetPointSize", 3, &FontData::CmdLayerSetPointSize},
    {"LayerSetImage", 3, &FontData::CmdLayerSetImage},
    {"LayerSetDrawMode", 3, &FontData::CmdLayerSetDrawMode},
    {"LayerSetColorMult", 3, &FontData::CmdLayerSetColorMult},
    {"LayerSetColorAdd", 3, &FontData::CmdLayerSetColorAdd},
    {"LayerSetAscent", 3, &FontData::CmdLayerSetAscent},
    {"LayerSetAscentPadding", 3, &FontData::CmdLayerSetAscentPadding},
    {"LayerSetLineSpacingOffset", 3, &FontData::CmdLayerSetLineSpacingOffset},
    {"LayerSetOffset", 3, &FontData::CmdLayerSetOffset},
    {"LayerSetCharWidths", 4, &FontData::CmdLayerSetCharWidths},
    {"LayerSetSpacing", 3, &FontData::CmdLayerSetSpacing},
    {"LayerSetImageMap", 4, &FontData::CmdLayerSetImageMap},
    {"LayerSetCharOffsets", 4, &FontData::CmdLayerSetCharOffsets},
    {"LayerSetKerningPairs", 4, &FontData::CmdLayerSetKerningPairs},
    {"LayerSetBaseOrder", 3, &FontData::CmdLayerSetBaseOrder},
    {"LayerSetCharOrders", 4, &FontData::CmdLayerSetCharOrders},
    {nullptr, 0, nullptr},
};

namespace {

// The name a Define (or a span list) is stored under: a bare token that is no immediate value.
bool GetDefineName(const DataElement& element, std::string& out)
{
    // A list cannot be a name, so it is rejected before the cast. The cast depends on a non-list
    // element being a SingleDataElement.
    if (element.IsList()) return false;
    out = static_cast<const SingleDataElement&>(element).value;
    // out is written even when the token is rejected. A token that IsImmediateToken accepts would
    // be read as a value rather than a name, so it fails here.
    return !IsImmediateToken(out);
}

unsigned char Byte(const std::string& text, std::size_t i)
{
    // The cast keeps bytes above 127 in the range 128-255, so they index the 256-entry character
    // tables instead of becoming negative. The caller must make sure i is within the text; the
    // callers below skip empty entries before reading index 0.
    return static_cast<unsigned char>(text[i]);
}

}  // namespace

bool FontData::CmdDefine(Params& params)
{
    std::string name;
    if (!GetDefineName(*params[1], name)) return Fail(kBadType);
    // params[2] is moved into StoreDefine, so that parameter slot is empty afterwards.
    return StoreDefine(name, std::move(params[2]));
}

bool FontData::CmdCreateHorzSpanRectList(Params& params)
{
    std::string name;
    std::vector<int> rect;
    std::vector<int> widths;
    if (!GetDefineName(*params[1], name)) return Fail(kBadType);
    // The rectangle must have exactly 4 ints. Only its x, y and height are used: each width
    // becomes one rectangle placed at a running x. Example: rect {10,20,0,8} and widths {3,5} give
    // {10,20,3,8} and {13,20,5,8}.
    if (!GetIntList(*params[2], rect, 4) || !GetIntList(*params[3], widths)) return false;
    auto list = std::make_unique<ListDataElement>();
    // x is 64-bit so that summing many widths cannot overflow int. Each value is stored as decimal
    // text through to_string, so the list reads back like parsed descriptor values.
    std::int64_t x = rect[0];
    for (int width : widths) {
        auto entry = std::make_unique<ListDataElement>();
        for (std::int64_t v : {x, std::int64_t(rect[1]), std::int64_t(width), std::int64_t(rect[3])})
            entry->elements.push_back(std::make_unique<SingleDataElement>(std::to_string(v)));
        list->elements.push_back(std::move(entry));
        x += width;
    }
    return StoreDefine(name, std::move(list));
}

bool FontData::CmdSetDefaultPointSize(Params& params)
{
    return GetInt(*params[1], defaultPointSize_);
}

bool FontData::CmdSetCharMap(Params& params)
{
    std::vector<std::string> from;
    std::vector<std::string> to;
    bool invalid = false;
    // Both lists are read with entries one character wide and share the invalid flag. A read
    // failure returns before anything changes. Invalid entries come back empty and are skipped
    // below.
    if (!GetCharEntries(*params[1], 1, from, invalid) || !GetCharEntries(*params[2], 1, to, invalid)) return false;
    // Entries are paired by position, so the two lists must have the same length.
    if (!CheckSameSize(from.size(), to.size())) return false;
    for (std::size_t i = 0; i < from.size(); ++i)
        if (!from[i].empty() && !to[i].empty()) charMap_[Byte(from[i], 0)] = Byte(to[i], 0);
    // The valid pairs are already applied at this point. The command reports kBadType only if some
    // entry was invalid.
    return !invalid || Fail(kBadType);
}

bool FontData::AddLayer(const std::string& name, std::unique_ptr<FontLayer> layer)
{
    // Layer names are compared in upper case, so "Main" and "MAIN" collide. The duplicate check
    // runs before the count limit.
    const std::string upper = UpperCase(name);
    if (layerIndex_.count(upper)) return Fail("Layer Already Exists");
    if (layers_.size() >= kMaxLayers) return Fail("Too Many Layers");
    // The raw pointer is taken before the move, because layer is null afterwards. The pointer
    // stays valid as layers_ grows, because the FontLayer itself never moves.
    layerIndex_[upper] = layer.get();
    layers_.push_back(std::move(layer));
    return true;
}

bool FontData::CmdCreateLayer(Params& params)
{
    std::string name;
    return GetName(*params[1], name) && AddLayer(name, std::make_unique<FontLayer>());
}

bool FontData::CmdCreateLayerFrom(Params& params)
{
    std::string name;
    if (!GetName(*params[1], name)) return false;
    const FontLayer* source = GetLayer(*params[2]);
    // The copy takes tags, character data, metrics and the image pointer from the source layer, so
    // both layers point at the same cache-owned image.
    return source && AddLayer(name, std::make_unique<FontLayer>(*source));
}

bool FontData::CmdLayerRequireTags(Params& params)
{
    FontLayer* layer = GetLayer(*params[1]);
    std::vector<std::string> tags;
    if (!layer || !GetStringList(*params[2], tags)) return false;
    // Tags are appended, not replaced, so repeated commands add to the list. They are stored
    // upper-cased to match the upper-cased tags that ImageFont::LayerMatches compares against.
    for (const auto& tag : tags) layer->requiredTags.push_back(UpperCase(tag));
    return true;
}

bool FontData::CmdLayerExcludeTags(Params& params)
{
    FontLayer* layer = GetLayer(*params[1]);
    std::vector<std::string> tags;
    if (!layer || !GetStringList(*params[2], tags)) return false;
    for (const auto& tag : tags) layer->excludedTags.push_back(UpperCase(tag));
    return true;
}

bool FontData::CmdLayerPointRange(Params& params)
{
    FontLayer* layer = GetLayer(*params[1]);
    int low = 0;
    int high = 0;
    // Both bounds are read before either is stored, so a bad second value leaves the layer
    // unchanged.
    if (!layer || !GetInt(*params[2], low) || !GetInt(*params[3], high)) return false;
    layer->minPointSize = low;
    layer->maxPointSize = high;
    return true;
}

bool FontData::CmdLayerSetPointSize(Params& params)
{
    // This and the other single-int setters below differ only in the member pointer, which selects
    // the FontLayer field that receives the value.
    return SetLayerInt(params, &FontLayer::pointSize);
}

bool FontData::CmdLayerSetImage(Params& params)
{
    FontLayer* layer = GetLayer(*params[1]);
    if (!layer) return false;
    // Only a single element can name a file. Its value must unquote as a descriptor string;
    // otherwise file is nullopt and the command reports kBadType.
    const auto* single = params[2]->IsList() ? nullptr : static_cast<const SingleDataElement*>(params[2].get());
    const auto file = single ? UnquoteDescriptorString(single->value) : std::nullopt;
    if (!file) return Fail(kBadType);
    // The image is assigned even when the load fails, so a failed load leaves the layer with
    // whatever LoadLayerImage returned in place of any earlier image.
    layer->image = LoadLayerImage(*file);
    return layer->image || Fail("Failed to Load Image");
}

bool FontData::CmdLayerSetDrawMode(Params& params)
{
    FontLayer* layer = GetLayer(*params[1]);
    int mode = 0;
    if (!layer || !GetInt(*params[2], mode)) return false;
    // Only 0 and 1 are accepted. The default of -1, which keeps the context's mode, cannot be set
    // from the descriptor.
    if (mode < 0 || mode > 1) return Fail(kBadType);
    layer->drawMode = mode;
    return true;
}

bool FontData::CmdLayerSetColorMult(Params& params)
{
    FontLayer* layer = GetLayer(*params[1]);
    // GetColor writes straight into the layer's colour. When the layer lookup fails, GetColor is
    // not called.
    return layer && GetColor(*params[2], layer->colorMult);
}

bool FontData::CmdLayerSetColorAdd(Params& params)
{
    FontLayer* layer = GetLayer(*params[1]);
    return layer && GetColor(*params[2], layer->colorAdd);
}

bool FontData::CmdLayerSetAscent(Params& params)
{
    return SetLayerInt(params, &FontLayer::ascent);
}

bool FontData::CmdLayerSetAscentPadding(Params& params)
{
    return SetLayerInt(params, &FontLayer::ascentPadding);
}

bool FontData::CmdLayerSetLineSpacingOffset(Params& params)
{
    return SetLayerInt(params, &FontLayer::lineSpacingOffset);
}

bool FontData::CmdLayerSetSpacing(Params& params)
{
    return SetLayerInt(params, &FontLayer::spacing);
}

bool FontData::CmdLayerSetBaseOrder(Params& params)
{
    return SetLayerInt(params, &FontLayer::baseOrder);
}

bool FontData::CmdLayerSetOffset(Params& params)
{
    FontLayer* layer = GetLayer(*params[1]);
    std::vector<int> offset;
    // The offset must be exactly two ints: x, then y.
    if (!layer || !GetIntList(*params[2], offset, 2)) return false;
    layer->offsetX = offset[0];
    layer->offsetY = offset[1];
    return true;
}

bool FontData::CmdLayerSetCharWidths(Params& params)
{
    FontLayer* layer = GetLayer(*params[1]);
    std::vector<std::string> chars;
    std::vector<int> widths;
    bool invalid = false;
    if (!layer || !GetCharEntries(*params[2], 1, chars, invalid) || !GetIntList(*params[3], widths)) return false;
    if (!CheckSameSize(chars.size(), widths.size())) return false;
    for (std::size_t i = 0; i < chars.size(); ++i)
        if (!chars[i].empty()) layer->chars[Byte(chars[i], 0)].width = widths[i];
    return !invalid || Fail(kBadType);
}

bool FontData::CmdLayerSetCharOrders(Params& params)
{
    FontLayer* layer = GetLayer(*params[1]);
    std::vector<std::string> chars;
    std::vector<int> orders;
    bool invalid = false;
    if (!layer || !GetCharEntries(*params[2], 1, chars, invalid) || !GetIntList(*params[3], orders)) return false;
    if (!CheckSameSize(chars.size(), orders.size())) return false;
    for (std::size_t i = 0; i < chars.size(); ++i)
        if (!chars[i].empty()) layer->chars[Byte(chars[i], 0)].order = orders[i];
    return !invalid || Fail(kBadType);
}

bool FontData::CmdLayerSetCharOffsets(Params& params)
{
    FontLayer* layer = GetLayer(*params[1]);
    std::vector<std::string> chars;
    std::vector<std::vector<int>> offsets;
    bool invalid = false;
    // Each offset is read as a list of two ints, x and y, through GetRectList with size 2.
    if (!layer || !GetCharEntries(*params[2], 1, chars, invalid) || !GetRectList(*params[3], 2, offsets)) return false;
    if (!CheckSameSize(chars.size(), offsets.size())) return false;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        if (chars[i].empty()) continue;
        CharData& entry = layer->chars[Byte(chars[i], 0)];
        entry.offsetX = offsets[i][0];
        entry.offsetY = offsets[i][1];
    }
    return !invalid || Fail(kBadType);
}

bool FontData::CmdLayerSetKerningPairs(Params& params)
{
    FontLayer* layer = GetLayer(*params[1]);
    std::vector<std::string> pairs;
    std::vector<int> offsets;
    bool invalid = false;
    // Kerning entries are two characters wide: the first selects the table and the second selects
    // the slot inside it.
    if (!layer || !GetCharEntries(*params[2], 2, pairs, invalid) || !GetIntList(*params[3], offsets)) return false;
    if (!CheckSameSize(pairs.size(), offsets.size())) return false;
    for (std::size_t i = 0; i < pairs.size(); ++i)
        if (!pairs[i].empty())
            layer->chars[Byte(pairs[i], 0)].kerning[Byte(pairs[i], 1)] = static_cast<std::int8_t>(offsets[i]);
    return !invalid || Fail(kBadType);
}

namespace {

// Inside the image, with a size that is not negative (a negative one would pass the edge test
// and later size a glyph image below zero).
bool RectInImage(const std::vector<int>& r, std::int64_t width, std::int64_t height)
{
    // The edge sums are computed in 64 bits so that large ints cannot overflow. Example: in a
    // 64x32 image, {60,0,4,8} passes because 60+4 = 64, and {60,0,5,8} fails.
    return r[0] >= 0 && r[1] >= 0 && r[2] >= 0 && r[3] >= 0 && std::int64_t(r[0]) + r[2] <= width &&
           std::int64_t(r[1]) + r[3] <= height;
}

int TallestGlyph(const FontLayer& layer)
{
    // tallest starts at 0, so a negative offsetY can lower a glyph's sum but never the result
    // below 0. The result is capped at INT32_MAX before narrowing.
    std::int64_t tallest = 0;
    for (const CharData& entry : layer.chars)
        tallest = std::max<std::int64_t>(tallest, std::int64_t(entry.imageRect.height) + entry.offsetY);
    return static_cast<int>(std::min<std::int64_t>(tallest, INT32_MAX));
}

}  // namespace

bool FontData::CmdLayerSetImageMap(Params& params)
{
    FontLayer* layer = GetLayer(*params[1]);
    std::vector<std::string> chars;
    std::vector<std::vector<int>> rects;
    bool invalid = false;
    if (!layer || !GetCharEntries(*params[2], 1, chars, invalid) || !GetRectList(*params[3], 4, rects)) return false;
    if (!CheckSameSize(chars.size(), rects.size())) return false;
    // LayerSetImage must come before LayerSetImageMap, because the bounds check needs the image's
    // size.
    if (!layer->image) return Fail("Layer image not set");
    // Every rectangle is checked before any is applied, so a single out-of-bounds rectangle leaves
    // the layer unchanged.
    for (const auto& r : rects)
        if (!RectInImage(r, layer->image->GetWidth(), layer->image->GetHeight()))
            return Fail("Image rectangle out of bounds");
    for (std::size_t i = 0; i < chars.size(); ++i)
        if (!chars[i].empty())
            layer->chars[Byte(chars[i], 0)].imageRect = Rect(rects[i][0], rects[i][1], rects[i][2], rects[i][3]);
    // This is recomputed over all 256 characters using their current offsetY. Offsets set by a
    // LayerSetCharOffsets command that comes later are not counted until the image map is set
    // again. ImageFont uses this value when the layer's height is 0.
    layer->defaultHeight = TallestGlyph(*layer);
    return !invalid || Fail(kBadType);
}

}  // namespace Zest
