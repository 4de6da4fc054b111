// The pair-kerning reader mediagen uses on the typeface's GPOS table: both pair formats, the
// feature that names the lookups, and truncated tables read as no kerning, never out of bounds.
#include "GposKerning.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace MediaGen {
namespace {

void Put(std::vector<uint8_t>& t, std::initializer_list<int> words)
{
    for (int w : words) {
        t.push_back(static_cast<uint8_t>((w >> 8) & 0xFF));
        t.push_back(static_cast<uint8_t>(w & 0xFF));
    }
}

// A "kern" feature with two pair lookups:
//   lookup 0, format 1: glyph 10 then glyph 20 moves by -50;
//   lookup 1, format 2: first glyphs 30-31 (class 1 = glyph 30), second glyphs 40-45 (class 1):
//   class 1 then class 1 moves by -30, every other pair by 0.
std::vector<uint8_t> Table()
{
    std::vector<uint8_t> t;
    Put(t, {0x0001, 0x0000, 0x0000, 10, 26});                  // header: features at 10, lookups at 26
    Put(t, {1}); t.insert(t.end(), {'k', 'e', 'r', 'n'}); Put(t, {8});  // feature list
    Put(t, {0, 2, 0, 1});                                       // feature: lookups 0 and 1
    Put(t, {2, 6, 38});                                         // lookup list at 26
    Put(t, {2, 0, 1, 8});                                       // lookup 0 at 32
    Put(t, {1, 18, 0x0004, 0, 1, 12});                          // pair format 1 at 40
    Put(t, {1, 20, -50});                                       // pair set at 52
    Put(t, {1, 1, 10});                                         // coverage at 58
    Put(t, {2, 0, 1, 8});                                       // lookup 1 at 64
    Put(t, {2, 24, 0x0004, 0, 34, 44, 2, 2});                   // pair format 2 at 72
    Put(t, {0, 0, 0, -30});                                     // class records
    Put(t, {2, 1, 30, 31, 0});                                  // coverage at 96
    Put(t, {1, 30, 2, 1, 0});                                   // first-glyph classes at 106
    Put(t, {2, 1, 40, 45, 1});                                  // second-glyph classes at 116
    return t;
}

TEST(GposKerningTest, ReadsBothPairFormats)
{
    const GposKerning kerning(Table());
    struct Case {
        uint16_t left, right;
        int expected;
    } cases[] = {{10, 20, -50}, {10, 21, 0}, {20, 10, 0}, {30, 40, -30},
                 {30, 45, -30}, {31, 40, 0}, {30, 50, 0}, {32, 40, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(kerning.Adjustment(c.left, c.right), c.expected) << c.left << " " << c.right;
}

TEST(GposKerningTest, TruncatedOrEmptyTablesGiveNoKerning)
{
    const std::vector<uint8_t> full = Table();
    for (size_t size = 0; size < full.size(); ++size) {
        const GposKerning kerning(std::vector<uint8_t>(full.begin(), full.begin() + size));
        EXPECT_LE(kerning.Adjustment(10, 20), 0);
        EXPECT_LE(kerning.Adjustment(30, 40), 0);
    }
    EXPECT_EQ(GposKerning({}).Adjustment(10, 20), 0);
}

TEST(GposKerningTest, LookupsOutsideAKernFeatureAreIgnored)
{
    std::vector<uint8_t> t = Table();
    t[14] = 'l';  // the feature becomes "liga"
    EXPECT_EQ(GposKerning(t).Adjustment(10, 20), 0);
}

}  // namespace
}  // namespace MediaGen
