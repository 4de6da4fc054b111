/*
 * Reads pair-kerning values straight from raw GPOS bytes. The constructor asks KernLookups which
 * lookups the "kern" feature names, keeps the pair-adjustment ones, unwraps extension lookups to
 * their inner subtables, and stores each lookup's subtable offsets. Adjustment asks each stored
 * lookup in turn. PairSubtable checks the left glyph's coverage and hands off to the glyph-pair
 * (format 1) or class-pair (format 2) reader; both return only the x-advance of the first glyph's
 * value record. Every read goes through U16, which yields 0 past the end, so bad offsets become
 * zero counts rather than reads outside data.
 */
#include "GposKerning.h"

#include <algorithm>
#include <bit>

namespace MediaGen {

namespace {

constexpr uint16_t kPairLookup = 2;
constexpr uint16_t kExtensionLookup = 9;
constexpr uint16_t kXAdvanceBit = 0x0004;

}  // namespace

uint16_t GposKerning::U16(size_t at) const
{
    // A read past the end returns 0. Counts read this way become 0, so the loops that use them
    // stop.
    if (at + 2 > data.size())
        return 0;
    return static_cast<uint16_t>(data[at] << 8 | data[at + 1]);
}

uint32_t GposKerning::U32(size_t at) const
{
    // Big-endian 32-bit value built from two halves; it is used for extension offsets.
    return static_cast<uint32_t>(U16(at)) << 16 | U16(at + 2);
}

GposKerning::GposKerning(std::vector<uint8_t> table) : data(std::move(table))
{
    // Too short to hold the lookup-list offset at byte 8, so no lookups are stored and Adjustment
    // returns 0.
    if (data.size() < 10)
        return;
    const size_t lookupList = U16(8);
    for (size_t index : KernLookups()) {
        // Lookup offsets are relative to the lookup list. A lookup holds its type at +0, its
        // subtable count at +4 and subtable offsets from +6.
        const size_t lookup = lookupList + U16(lookupList + 2 + 2 * index);
        const uint16_t type = U16(lookup);
        const uint16_t count = U16(lookup + 4);
        std::vector<size_t> subs;
        for (uint16_t i = 0; i < count; ++i) {
            size_t sub = lookup + U16(lookup + 6 + 2 * i);
            // An extension subtable holds the wrapped lookup type at +2 and, at +4, a 32-bit
            // offset relative to the extension subtable itself.
            if (type == kExtensionLookup) {
                if (U16(sub + 2) != kPairLookup)
                    continue;
                sub += U32(sub + 4);
            } else if (type != kPairLookup) {
                continue;
            }
            subs.push_back(sub);
        }
        // Lookups without a usable pair subtable are dropped, so Adjustment never visits them.
        if (!subs.empty())
            lookups.push_back(std::move(subs));
    }
}

// Indices of every lookup named by a "kern" feature, in lookup-list order, each once.
std::vector<size_t> GposKerning::KernLookups() const
{
    std::vector<size_t> out;
    const size_t featureList = U16(6);
    const uint16_t features = U16(featureList);
    const uint16_t lookupCount = U16(U16(8));
    for (uint16_t f = 0; f < features; ++f) {
        const size_t record = featureList + 2 + 6 * f;
        // Feature records are 6 bytes each: a four-byte tag, then an offset relative to the
        // feature list.
        if (record + 6 > data.size() || !std::equal(data.begin() + record, data.begin() + record + 4, "kern"))
            continue;
        const size_t feature = featureList + U16(record + 4);
        // A feature table holds its lookup-index count at +2 and the indices from +4. Indices at
        // or above the lookup count are ignored.
        for (uint16_t i = 0; i < U16(feature + 2); ++i) {
            const uint16_t index = U16(feature + 4 + 2 * i);
            if (index < lookupCount && std::find(out.begin(), out.end(), index) == out.end())
                out.push_back(index);
        }
    }
    // Sorting makes lookups apply in lookup-list order, whatever order the features named them in.
    std::sort(out.begin(), out.end());
    return out;
}

// Returns the glyph's coverage index, or -1. Format 1 is a glyph array whose position is the
// index. Format 2 has 6-byte ranges (start, end, first index), so glyph 105 in a range 100-110
// whose first index is 20 gives 25.
int GposKerning::CoverageIndex(size_t coverage, uint16_t glyph) const
{
    const uint16_t format = U16(coverage);
    const uint16_t count = U16(coverage + 2);
    for (uint16_t i = 0; i < count; ++i) {
        if (format == 1 && U16(coverage + 4 + 2 * i) == glyph)
            return i;
        if (format == 2) {
            const size_t range = coverage + 4 + 6 * i;
            if (glyph >= U16(range) && glyph <= U16(range + 2))
                return U16(range + 4) + (glyph - U16(range));
        }
    }
    return -1;
}

// Format 1 is a class array starting at a given glyph id; format 2 is 6-byte ranges. Unlisted
// glyphs and unknown formats get class 0.
int GposKerning::GlyphClass(size_t classDef, uint16_t glyph) const
{
    const uint16_t format = U16(classDef);
    if (format == 1) {
        const uint16_t start = U16(classDef + 2);
        if (glyph >= start && glyph - start < U16(classDef + 4))
            return U16(classDef + 6 + 2 * (glyph - start));
        return 0;
    }
    for (uint16_t i = 0; format == 2 && i < U16(classDef + 2); ++i) {
        const size_t range = classDef + 4 + 6 * i;
        if (glyph >= U16(range) && glyph <= U16(range + 2))
            return U16(range + 4);
    }
    return 0;
}

int GposKerning::ValueXAdvance(size_t record, uint16_t format) const
{
    if (!(format & kXAdvanceBit))
        return 0;
    // Value record fields are 2 bytes each, in bit order, so the x-advance follows one field per
    // set bit below it. Format 0x0005 (x-placement and x-advance) puts it at byte 2.
    const int before = std::popcount(static_cast<unsigned>(format & (kXAdvanceBit - 1)));
    return static_cast<int16_t>(U16(record + 2 * before));
}

bool GposKerning::PairFormat1(size_t sub, int coverIndex, uint16_t right, int& value) const
{
    const uint16_t format1 = U16(sub + 4);
    const uint16_t format2 = U16(sub + 6);
    // The pair-set count at +8 bounds the coverage index.
    if (coverIndex >= U16(sub + 8))
        return false;
    const size_t set = sub + U16(sub + 10 + 2 * coverIndex);
    // A pair record is the second glyph id followed by both value records. Only the first value
    // record is read.
    const size_t recordSize = 2 + 2 * (std::popcount(format1) + std::popcount(format2));
    for (uint16_t i = 0; i < U16(set); ++i) {
        const size_t record = set + 2 + recordSize * i;
        if (U16(record) == right) {
            value = ValueXAdvance(record + 2, format1);
            return true;
        }
    }
    return false;
}

bool GposKerning::PairFormat2(size_t sub, uint16_t left, uint16_t right, int& value) const
{
    const uint16_t format1 = U16(sub + 4);
    const uint16_t format2 = U16(sub + 6);
    const int class1 = GlyphClass(sub + U16(sub + 8), left);
    const int class2 = GlyphClass(sub + U16(sub + 10), right);
    const uint16_t class1Count = U16(sub + 12);
    const uint16_t class2Count = U16(sub + 14);
    if (class1 >= class1Count || class2 >= class2Count)
        return false;
    const size_t recordSize = 2 * (std::popcount(format1) + std::popcount(format2));
    // Records form rows of class2Count entries per class-1 value. For example, class1 2 and class2
    // 3 with 5 columns pick record 13.
    value = ValueXAdvance(sub + 16 + recordSize * (class1 * class2Count + class2), format1);
    return true;
}

bool GposKerning::PairSubtable(size_t sub, uint16_t left, uint16_t right, int& value) const
{
    const int coverIndex = CoverageIndex(sub + U16(sub + 2), left);
    if (coverIndex < 0)
        return false;
    const uint16_t format = U16(sub);
    if (format == 1)
        return PairFormat1(sub, coverIndex, right, value);
    // Any other subtable format gives no adjustment.
    return format == 2 && PairFormat2(sub, left, right, value);
}

int GposKerning::Adjustment(uint16_t left, uint16_t right) const
{
    int total = 0;
    for (const auto& subs : lookups) {
        for (size_t sub : subs) {
            int value = 0;
            if (PairSubtable(sub, left, right, value)) {
                total += value;
                // Within one lookup only the first subtable covering the pair counts, but the
                // values of separate lookups add up.
                break;
            }
        }
    }
    return total;
}

}  // namespace MediaGen
