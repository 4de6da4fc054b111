#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace MediaGen {

// Pair kerning read from an OpenType font's GPOS table (pair adjustment lookups of the "kern"
// feature, formats 1 and 2, also behind extension lookups). Fonts such as Comic Neue carry no
// old-style kern table, so FreeType's own kerning call finds nothing in them.
class GposKerning {
public:
    // table: the raw GPOS bytes (may be empty: no kerning).
    explicit GposKerning(std::vector<uint8_t> table);

    // Horizontal adjustment in font units when glyph right follows glyph left; 0 when none.
    // Malformed tables read as no kerning, never out of bounds.
    int Adjustment(uint16_t left, uint16_t right) const;

private:
    uint16_t U16(size_t at) const;
    uint32_t U32(size_t at) const;
    int CoverageIndex(size_t coverage, uint16_t glyph) const;
    int GlyphClass(size_t classDef, uint16_t glyph) const;
    int ValueXAdvance(size_t record, uint16_t format) const;
    bool PairFormat1(size_t sub, int coverIndex, uint16_t right, int& value) const;
    bool PairFormat2(size_t sub, uint16_t left, uint16_t right, int& value) const;
    bool PairSubtable(size_t sub, uint16_t left, uint16_t right, int& value) const;
    std::vector<size_t> KernLookups() const;

    std::vector<uint8_t> data;
    std::vector<std::vector<size_t>> lookups;  // per kern lookup: its pair subtable offsets
};

}  // namespace MediaGen
