/*
 * Holds a picture in one of two stores, ARGB pixels followed by a guard word, or a palette with
 * one index per pixel. From it the image derives cached data: premultiplied pixels in the
 * display's layout, alpha-class runs and colour runs. SetPixels, ClearPixels and CreateBlank end
 * in MarkPixelsChanged, which drops the caches, marks the alpha flags stale and takes a fresh
 * process-wide stamp; the flags are rescanned only when asked for, unless forced. GetPixels turns
 * a palette or a blank image into pixels, and ConvertToPalette goes the other way. Each image
 * joins the registry current at construction and leaves it on destruction.
 */
#include "framework/graphics/MemoryImage.h"

#include "framework/graphics/ImageRegistry.h"
#include "framework/graphics/NativeDisplay.h"

#include <algorithm>
#include <atomic>
#include <unordered_map>

namespace Zest {

namespace {

std::size_t PixelCount(int width, int height)
{
    // Non-positive sizes give 0, and the product is taken in size_t so 16384 x 16384 cannot
    // overflow int.
    return width > 0 && height > 0 ? static_cast<std::size_t>(width) * static_cast<std::size_t>(height) : 0;
}

int AlphaClass(std::uint32_t pixel)
{
    const std::uint32_t a = pixel >> 24;
    // 0 for fully transparent, 1 for fully opaque, 2 for partial alpha.
    return a == 0 ? 0 : (a == 255 ? 1 : 2);
}

// Keeps the top bits of an 8-bit component that the channel holds, placed and masked.
std::uint32_t ToChannel(std::uint32_t component, int bits, int shift, std::uint32_t mask)
{
    if (bits <= 0)
        return 0;
    // With 5 bits, 0xC8 becomes 0x19; with 10 bits, the value is shifted up by 2 instead.
    const std::uint32_t v = bits >= 8 ? component << (bits - 8) : component >> (8 - bits);
    return (v << shift) & mask;
}

std::uint32_t PremultipliedNative(std::uint32_t p, const NativeDisplay& d)
{
    const std::uint32_t m = (p >> 24) + 1;
    // Scales by (alpha + 1) / 256: red 200 gives 100 at alpha 127, stays 200 at alpha 255 and
    // gives 0 at alpha 0.
    const auto scaled = [&](int shift) { return (((p >> shift) & 0xFF) * m) >> 8; };
    return (p & 0xFF000000u) | ToChannel(scaled(16), d.redBits, d.redShift, d.redMask) |
           ToChannel(scaled(8), d.greenBits, d.greenShift, d.greenMask) |
           ToChannel(scaled(0), d.blueBits, d.blueShift, d.blueMask);
}

// Images are made and changed on the loading thread as well as the main one.
std::uint64_t NewContentStamp()
{
    static std::atomic<std::uint64_t> next{1};
    // Relaxed order is enough because only uniqueness matters; starting at 1 keeps 0 free for
    // ContentStampOf.
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

std::uint64_t ContentStampOf(const Image* image)
{
    const auto* memory = dynamic_cast<const MemoryImage*>(image);
    return memory ? memory->GetContentStamp() : 0;
}

void RunLengthsOfRow(const std::uint8_t* classes, int count, std::uint8_t* out)
{
    int run = 0;
    for (int i = count - 1; i >= 0; --i) {
        // Walking from the row's end lets each count extend the count of its right neighbour when
        // both are in the same class.
        run = (i + 1 < count && classes[i] == classes[i + 1]) ? run + 1 : 1;
        out[i] = static_cast<std::uint8_t>(std::min(run, 255));
    }
}

MemoryImage::MemoryImage() : contentStamp(NewContentStamp()), app(ImageRegistry::Current())
{
    if (app)
        app->AddImage(this);
}

MemoryImage::MemoryImage(const MemoryImage& other)
    : Image(other), changeCount(0), contentStamp(NewContentStamp()), forcedFlags(other.forcedFlags),
      hasTransparency(other.hasTransparency), hasAlpha(other.hasAlpha), isVolatile(other.isVolatile),
      nativeData(other.nativeData), alphaRuns(other.alphaRuns), colorRuns(other.colorRuns),
      flagsStale(other.flagsStale), app(other.app)
{
    if (other.palette) {
        // The palette is owned through a unique_ptr, so it is copied entry by entry.
        palette = std::make_unique<std::array<std::uint32_t, 256>>(*other.palette);
        paletteIndices = other.paletteIndices;
    } else if (other.pixels.empty() && PixelCount(width, height) > 0) {
        // A blank source has no store yet: the copy gets the zeroed pixels it would have had.
        pixels.assign(PixelCount(width, height) + 1, 0);
        pixels.back() = kGuardWord;
    } else {
        pixels = other.pixels;
    }
    if (app)
        app->AddImage(this);
}

MemoryImage::~MemoryImage()
{
    if (app)
        app->RemoveImage(this);
}

bool MemoryImage::HasTransparency()
{
    RecomputeAlphaFlags();
    return hasTransparency;
}

bool MemoryImage::HasAlpha()
{
    RecomputeAlphaFlags();
    return hasAlpha;
}

// Drawing only needs to know whether the image is wholly opaque: a stale scan can stop at the
// first pixel that is not, leaving the full flags for when they are asked for.
bool MemoryImage::KnownOpaque()
{
    // Forced flags and palettes skip this early scan and go through RecomputeAlphaFlags; an early
    // false leaves the flags stale for a full scan later.
    if (flagsStale && !forcedFlags && !palette && !pixels.empty()) {
        const std::size_t n = PixelCount(width, height);
        for (std::size_t i = 0; i < n; ++i)
            if ((pixels[i] >> 24) != 255)
                return false;
        hasTransparency = false;
        hasAlpha = false;
        flagsStale = false;
    }
    RecomputeAlphaFlags();
    return !hasTransparency && !hasAlpha;
}

std::uint32_t MemoryImage::PixelAt(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return 0;
    const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
    if (palette)
        return (*palette)[paletteIndices[i]];
    return pixels.empty() ? 0 : pixels[i];
}

const std::uint32_t* MemoryImage::GetPremultipliedNativeData(const NativeDisplay& display)
{
    // Once built, the cache is returned whatever display is passed, until a change or a release
    // empties it.
    if (!nativeData.empty())
        return nativeData.data();
    RecomputeAlphaFlags();
    const std::size_t n = PixelCount(width, height);
    nativeData.resize(n);
    if (palette) {
        // Converting the 256 entries once lets each pixel take its native value by index.
        std::array<std::uint32_t, 256> nativePalette;
        for (std::size_t i = 0; i < 256; ++i)
            nativePalette[i] = PremultipliedNative((*palette)[i], display);
        for (std::size_t i = 0; i < n; ++i)
            nativeData[i] = nativePalette[paletteIndices[i]];
    } else {
        const std::uint32_t* p = GetPixels();
        for (std::size_t i = 0; i < n; ++i)
            nativeData[i] = PremultipliedNative(p[i], display);
    }
    return nativeData.data();
}

const std::uint8_t* MemoryImage::GetAlphaRunLengths()
{
    // Null for an empty image; otherwise built once and kept.
    if (!alphaRuns.empty() || width <= 0 || height <= 0)
        return alphaRuns.empty() ? nullptr : alphaRuns.data();
    RecomputeAlphaFlags();
    alphaRuns.resize(PixelCount(width, height));
    std::vector<std::uint8_t> classes(static_cast<std::size_t>(width));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            classes[static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(AlphaClass(PixelAt(x, y)));
        RunLengthsOfRow(classes.data(), width, alphaRuns.data() + static_cast<std::size_t>(y) * width);
    }
    return alphaRuns.data();
}

const std::uint8_t* MemoryImage::GetColorRunLengths(const NativeDisplay& display)
{
    if (!colorRuns.empty() || width <= 0 || height <= 0)
        return colorRuns.empty() ? nullptr : colorRuns.data();
    const std::uint32_t* native = GetPremultipliedNativeData(display);
    // Alpha bits are left out; since colour is premultiplied, a fully transparent pixel always
    // counts as zero.
    const std::uint32_t colourBits = display.redMask | display.greenMask | display.blueMask;
    colorRuns.resize(PixelCount(width, height));
    std::vector<std::uint8_t> classes(static_cast<std::size_t>(width));
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = native + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x)
            classes[static_cast<std::size_t>(x)] = (row[x] & colourBits) != 0;
        RunLengthsOfRow(classes.data(), width, colorRuns.data() + static_cast<std::size_t>(y) * width);
    }
    return colorRuns.data();
}

void MemoryImage::ReleaseCaches()
{
    nativeData = {};
    alphaRuns = {};
    colorRuns = {};
}

void MemoryImage::ReleaseDisplayData()
{
    // The registry passes the request to the display device, which owns that data; without a
    // registry nothing is released.
    if (app)
        app->ReleaseImageDisplayData(this);
}

void MemoryImage::ReleaseAll()
{
    ReleaseCaches();
    ReleaseDisplayData();
}

void MemoryImage::MarkPixelsChanged()
{
    flagsStale = true;
    ++changeCount;
    contentStamp = NewContentStamp();
    ReleaseCaches();
}

void MemoryImage::MarkChangedKeepingOpaque(bool wasKnownOpaque)
{
    MarkPixelsChanged();
    // Normal and additive drawing onto an opaque image leave every alpha at 255, so a rescan
    // would find the same flags.
    if (wasKnownOpaque && !forcedFlags)
        flagsStale = false;
}

void MemoryImage::RecomputeAlphaFlags()
{
    // Forced flags are never replaced by a scan.
    if (!flagsStale || forcedFlags)
        return;
    bool transparent = false;
    bool partial = false;
    const auto scan = [&](const std::uint32_t* p, std::size_t n) {
        // The scan stops once both kinds of pixel have been found.
        for (std::size_t i = 0; i < n && !(transparent && partial); ++i) {
            const std::uint32_t a = p[i] >> 24;
            transparent |= a == 0;
            partial |= a != 0 && a != 255;
        }
    };
    if (palette)
        scan(palette->data(), 256);
    else if (!pixels.empty())
        scan(pixels.data(), PixelCount(width, height));
    else
        transparent = true;
    hasTransparency = transparent;
    hasAlpha = partial;
    flagsStale = false;
}

void MemoryImage::ReleaseNativeData()
{
    // Colour runs are built from the native data, so they go with it; alpha runs do not depend on
    // the display and stay.
    nativeData = {};
    colorRuns = {};
}

void MemoryImage::ClearPixels()
{
    // GetPixels comes first, so a blank or palettised image gets a pixel store to clear.
    std::uint32_t* p = GetPixels();
    std::fill(p, p + PixelCount(width, height), 0u);
    MarkPixelsChanged();
}

void MemoryImage::SetPixels(const std::uint32_t* source, int newWidth, int newHeight)
{
    width = std::max(newWidth, 0);
    height = std::max(newHeight, 0);
    palette.reset();
    paletteIndices = {};
    const std::size_t n = PixelCount(width, height);
    // One extra word holds kGuardWord after the last pixel.
    pixels.assign(n + 1, 0);
    if (source && n > 0)
        std::copy(source, source + n, pixels.begin());
    pixels.back() = kGuardWord;
    MarkPixelsChanged();
    // The flags are computed at once rather than at the first draw.
    RecomputeAlphaFlags();
}

void MemoryImage::CreateBlank(int newWidth, int newHeight)
{
    // The pixel store is only made when GetPixels is first called.
    pixels = {};
    palette.reset();
    paletteIndices = {};
    width = std::max(newWidth, 0);
    height = std::max(newHeight, 0);
    MarkPixelsChanged();
    hasTransparency = true;
    hasAlpha = true;
}

std::uint32_t* MemoryImage::GetPixels()
{
    if (!pixels.empty())
        return pixels.data();
    const std::size_t n = PixelCount(width, height);
    pixels.assign(n + 1, 0);
    pixels.back() = kGuardWord;
    // Expanding ends palette mode: the palette and indices are dropped, along with the native data
    // and colour runs.
    if (palette) {
        for (std::size_t i = 0; i < n; ++i)
            pixels[i] = (*palette)[paletteIndices[i]];
        palette.reset();
        paletteIndices = {};
        ReleaseNativeData();
    }
    return pixels.data();
}

void MemoryImage::ForceAlphaFlags(bool transparency, bool alpha)
{
    hasTransparency = transparency;
    hasAlpha = alpha;
    // Forced flags stop later scans, including KnownOpaque's, from replacing them.
    forcedFlags = true;
    contentStamp = NewContentStamp();
}

void MemoryImage::SetVolatile(bool value)
{
    isVolatile = value;
}

bool MemoryImage::ConvertToPalette()
{
    RecomputeAlphaFlags();
    if (palette)
        return true;
    const std::uint32_t* p = GetPixels();
    const std::size_t n = PixelCount(width, height);
    auto table = std::make_unique<std::array<std::uint32_t, 256>>();
    table->fill(0);
    std::vector<std::uint8_t> indices(n);
    std::unordered_map<std::uint32_t, std::uint8_t> seen;
    for (std::size_t i = 0; i < n; ++i) {
        // Each new value gets the count of values seen before it, so the third distinct colour
        // gets index 2.
        auto [it, added] = seen.try_emplace(p[i], static_cast<std::uint8_t>(seen.size()));
        // The 257th distinct value returns false before anything is replaced, though a blank image
        // has by then received a pixel store.
        if (added && seen.size() > 256)
            return false;
        if (added)
            (*table)[it->second] = p[i];
        indices[i] = it->second;
    }
    palette = std::move(table);
    paletteIndices = std::move(indices);
    // The colours are unchanged, so the stamp and change count stay; only the stores swap.
    pixels = {};
    nativeData = {};
    return true;
}

}  // namespace Zest
