/*
 * Keeps each kind of record in its own map by id, plus one registration-order list. The group walk
 * follows that list from nextEntry, skips records of other groups and loads one record per step. A
 * record already loaded counts as success. Every load failure goes through Fail, which sets
 * errorText; HadError reads it, and StartLoadResources clears it. Lookups throw for unknown ids
 * and can load on-demand records themselves. Images are decoded, given alpha from an alpha picture
 * and/or an alpha grid, then wrapped in a display image. Fonts are built in one of three forms: a
 * duplicate of another font, cut from a picture, or from a descriptor.
 */
#include "framework/resources/ResourceManager.h"

#include "framework/audio/SoundManager.h"
#include "framework/fonts/ImageFont.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/ImageLib.h"
#include "framework/resources/ResourceManagerException.h"

#include <cstddef>
#include <cstdint>

namespace Zest {

namespace {

constexpr const char* kRefPrefix = "!ref:";
// Comma, space, carriage return, line feed and tab.
constexpr const char* kTagSeparators = ", \r\n\t";
constexpr std::uint32_t kColorBits = 0x00FFFFFFu;
constexpr std::uint32_t kLowestByte = 0xFFu;
constexpr int kAlphaShift = 24;

// Keeps the colour bytes and takes the alpha from the source's lowest byte. For example, pixel
// 0x11223344 with source 0x000000AB gives 0xAB223344.
std::uint32_t WithAlpha(std::uint32_t pixel, std::uint32_t alphaSource)
{
    return (pixel & kColorBits) | ((alphaSource & kLowestByte) << kAlphaShift);
}

// Runs of separators give no empty tags, and text that is empty or all separators gives none. For
// example, ", a,\tb\n" gives "a" and "b".
std::vector<std::string> SplitTags(const std::string& text)
{
    std::vector<std::string> tags;
    std::size_t start = text.find_first_not_of(kTagSeparators);
    while (start != std::string::npos) {
        const std::size_t end = text.find_first_of(kTagSeparators, start);
        tags.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? end : text.find_first_not_of(kTagSeparators, end);
    }
    return tags;
}

// Returns a reference into the map, so the caller can load into the stored record.
template <typename Map>
auto& Find(Map& map, const std::string& id, const char* kind)
{
    const auto found = map.find(id);
    if (found == map.end())
        throw ResourceManagerException(std::string(kind) + " resource not found: " + id);
    return found->second;
}

}  // namespace

bool ApplyAlphaImage(std::vector<std::uint32_t>& pixels, int width, int height, const std::vector<std::uint32_t>& alpha,
                     int alphaWidth, int alphaHeight)
{
    // The size check also guards against an alpha vector shorter than its stated dimensions.
    if (alphaWidth != width || alphaHeight != height || alpha.size() < pixels.size())
        return false;
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = WithAlpha(pixels[i], alpha[i]);
    return true;
}

bool ApplyAlphaGrid(std::vector<std::uint32_t>& pixels, int width, int height, int rows, int columns,
                    const std::vector<std::uint32_t>& grid, int gridWidth, int gridHeight)
{
    // No cells at all cannot match any grid (and must not be divided by).
    if (rows < 1 || columns < 1)
        return false;
    // Integer division: a width of 101 split into 4 columns gives cells 25 wide. The leftover
    // column x = 100 then reads grid column 100 % 25 = 0.
    const int cellWidth = width / columns;
    const int cellHeight = height / rows;
    if (cellWidth < 1 || cellHeight < 1 || gridWidth != cellWidth || gridHeight != cellHeight ||
        grid.size() < static_cast<std::size_t>(cellWidth) * static_cast<std::size_t>(cellHeight))
        return false;
    for (int y = 0; y < height; ++y) {
        // Example: a picture 100 x 60 with 2 rows and 4 columns has 25 x 30 cells. Pixel (60, 45)
        // takes its alpha from grid (60 % 25, 45 % 30) = (10, 15).
        const std::uint32_t* gridRow = grid.data() + static_cast<std::size_t>(y % cellHeight) * cellWidth;
        std::uint32_t* row = pixels.data() + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x)
            row[x] = WithAlpha(row[x], gridRow[x % cellWidth]);
    }
    return true;
}

ResourceManager::ResourceManager(FontImageLoader fontImages, FontErrorReporter fontErrors)
    : fontImageLoader(std::move(fontImages)), fontErrorReporter(std::move(fontErrors))
{
}

ResourceManager::~ResourceManager() = default;

bool ResourceManager::AddImage(ImageResource record)
{
    // The id is copied first because record is moved into the map on the next line.
    const std::string id = record.id;
    if (!images.emplace(id, std::move(record)).second)
        return false;
    // The order list grows only on success, so a duplicate id is never walked twice.
    order.push_back({Entry::Kind::Image, id});
    return true;
}

bool ResourceManager::AddSound(SoundResource record)
{
    const std::string id = record.id;
    if (!sounds.emplace(id, std::move(record)).second)
        return false;
    order.push_back({Entry::Kind::Sound, id});
    return true;
}

bool ResourceManager::AddFont(FontResource record)
{
    const std::string id = record.id;
    if (!fonts.emplace(id, std::move(record)).second)
        return false;
    order.push_back({Entry::Kind::Font, id});
    return true;
}

// ---- Loading ----

void ResourceManager::StartLoadResources(const std::string& group)
{
    loadingGroup = group;
    // Clearing the error here means HadError reflects only this group's run.
    nextEntry = 0;
    errorText.clear();
}

bool ResourceManager::LoadNextResource()
{
    while (nextEntry < order.size()) {
        // nextEntry advances before the load, so a record that failed is not retried by the next
        // call.
        const Entry& entry = order[nextEntry++];
        // at() finds every entry, because each entry was added only after its record was stored.
        const Resource& record = entry.kind == Entry::Kind::Image   ? static_cast<const Resource&>(images.at(entry.id))
                                 : entry.kind == Entry::Kind::Sound ? static_cast<const Resource&>(sounds.at(entry.id))
                                                                    : static_cast<const Resource&>(fonts.at(entry.id));
        if (record.group == loadingGroup)
            return Load(entry);
    }
    return false;
}

bool ResourceManager::LoadResources(const std::string& group)
{
    StartLoadResources(group);
    // Stops at the end of the group or at the first record that fails.
    while (LoadNextResource()) {
    }
    return !HadError();
}

// Counts every registered record of the group, loaded or not.
int ResourceManager::GetNumResources(const std::string& group) const
{
    int count = 0;
    for (const auto& [id, record] : images)
        count += record.group == group;
    for (const auto& [id, record] : sounds)
        count += record.group == group;
    for (const auto& [id, record] : fonts)
        count += record.group == group;
    return count;
}

bool ResourceManager::Load(const Entry& entry)
{
    switch (entry.kind) {
    case Entry::Kind::Image: {
        ImageResource& record = images.at(entry.id);
        // The short-circuit makes an already-loaded record a success without touching it again.
        return record.loaded || LoadImage(record);
    }
    case Entry::Kind::Sound: {
        SoundResource& record = sounds.at(entry.id);
        return record.loaded || LoadSound(record);
    }
    case Entry::Kind::Font: {
        FontResource& record = fonts.at(entry.id);
        return record.loaded || LoadFont(record);
    }
    }
    return false;
}

bool ResourceManager::Fail(const Resource& record, const std::string& message)
{
    errorText = message;
    if (!record.sourceFile.empty())
        errorText += " on Line " + std::to_string(record.sourceLine) + " in File '" + record.sourceFile + "'";
    return false;
}

bool ResourceManager::LoadImage(ImageResource& record)
{
    const std::unique_ptr<ImageLib::Image> picture = ImageLib::GetImage(record.path, true);
    if (!picture)
        return Fail(record, "Failed to load image: " + record.path);
    if (!record.alphaPath.empty()) {
        const std::unique_ptr<ImageLib::Image> alpha = ImageLib::GetImage(record.alphaPath, true);
        if (!alpha)
            return Fail(record, "Failed to load image: " + record.alphaPath);
        if (!ApplyAlphaImage(picture->pixels, picture->width, picture->height, alpha->pixels, alpha->width,
                             alpha->height))
            return Fail(record, "AlphaImage size mismatch between " + record.path + " and " + record.alphaPath);
    }
    // The grid is applied after the alpha picture and replaces the top byte again, so with both
    // set the grid's alpha wins.
    if (!record.alphaGridPath.empty()) {
        const std::unique_ptr<ImageLib::Image> grid = ImageLib::GetImage(record.alphaGridPath, true);
        if (!grid)
            return Fail(record, "Failed to load image: " + record.alphaGridPath);
        if (!ApplyAlphaGrid(picture->pixels, picture->width, picture->height, record.rows, record.columns,
                            grid->pixels, grid->width, grid->height))
            return Fail(record,
                        "GridAlphaImage size mismatch between " + record.path + " and " + record.alphaGridPath);
    }
    auto image = std::make_unique<DDImage>(display);
    image->SetPixels(picture->pixels.data(), picture->width, picture->height);
    image->displayFlags = record.loadOptions;
    if (record.rows >= 1 && record.columns >= 1)
        image->SetCels(record.rows, record.columns);
    if (record.animation)
        image->SetAnimInfo(std::make_unique<AnimInfo>(*record.animation));
    record.loaded = std::move(image);
    return true;
}

bool ResourceManager::LoadSound(SoundResource& record)
{
    if (record.soundId == -1)
        record.soundId = nextSoundId++;
    const auto id = static_cast<unsigned>(record.soundId);
    // A missing sound manager counts as a failed load.
    if (!soundManager || !soundManager->LoadSound(id, record.path))
        return Fail(record, "Failed to load sound: " + record.path);
    if (record.baseVolume >= 0)
        soundManager->SetBaseVolume(id, record.baseVolume);
    if (record.basePan != 0)
        soundManager->SetBasePan(id, record.basePan);
    record.loaded = true;
    return true;
}

bool ResourceManager::LoadFont(FontResource& record)
{
    std::unique_ptr<ImageFont> font = BuildFont(record);
    if (!font)
        return false;
    // A duplicated font gets this record's tags as well.
    for (const std::string& tag : SplitTags(record.tags))
        font->AddTag(tag);
    record.loaded = std::move(font);
    return true;
}

// The font of the record before its tags, or none (error set).
std::unique_ptr<ImageFont> ResourceManager::BuildFont(const FontResource& record)
{
    // rfind from position 0 is a starts-with test.
    if (record.path.rfind(kRefPrefix, 0) == 0) {
        const std::string name = record.path.substr(std::char_traits<char>::length(kRefPrefix));
        const auto found = fonts.find(name);
        // The referenced font must already be loaded, so it has to come earlier in the walk or
        // already be loaded; a font naming itself always fails here.
        if (found == fonts.end() || !found->second.loaded) {
            Fail(record, "Ref font not found: " + name);
            return nullptr;
        }
        return std::make_unique<ImageFont>(*found->second.loaded);
    }
    if (!record.imagePath.empty()) {
        const std::unique_ptr<ImageLib::Image> picture = ImageLib::GetImage(record.imagePath, true);
        if (!picture) {
            Fail(record, "Failed to load image: " + record.imagePath);
            return nullptr;
        }
        auto image = std::make_unique<DDImage>(display);
        image->SetPixels(picture->pixels.data(), picture->width, picture->height);
        auto font = std::make_unique<ImageFont>(std::move(image), record.path, fontErrorReporter);
        if (!font->Data().IsLoaded()) {
            Fail(record, "Failed to load font: " + record.path);
            return nullptr;
        }
        return font;
    }
    // The descriptor form: the glyph pictures come through fontImageLoader.
    auto font = std::make_unique<ImageFont>(record.path, fontImageLoader, fontErrorReporter);
    if (!font->Data().IsLoaded()) {
        Fail(record, "Failed to load font: " + record.path);
        return nullptr;
    }
    return font;
}

// ---- Lookups ----

DDImage* ResourceManager::GetImage(const std::string& id)
{
    ImageResource& record = Find(images, id, "Image");
    // A failed on-demand load sets the error text, so HadError reports it too.
    if (!record.loaded && record.loadOnDemand && !allowDeferredLoading)
        LoadImage(record);
    return record.loaded.get();
}

int ResourceManager::GetSound(const std::string& id)
{
    SoundResource& record = Find(sounds, id, "Sound");
    if (!record.loaded && record.loadOnDemand && !allowDeferredLoading)
        LoadSound(record);
    // A sound that has an id but failed to load still gives -1.
    return record.loaded ? record.soundId : -1;
}

ImageFont* ResourceManager::GetFont(const std::string& id)
{
    FontResource& record = Find(fonts, id, "Font");
    if (!record.loaded && record.loadOnDemand && !allowDeferredLoading)
        LoadFont(record);
    return record.loaded.get();
}

}  // namespace Zest
