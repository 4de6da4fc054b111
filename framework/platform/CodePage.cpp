/*
 * Converts between UTF-8 and Windows-1252. Bytes below 0x80 and 0xA0-0xFF equal their code points;
 * bytes 0x80-0x9F go through the table in both directions.
 */
#include "framework/platform/CodePage.h"

#include <array>
#include <cstdint>

namespace Zest {

namespace {

// Code points of bytes 0x80-0x9F; 0 where Windows-1252 leaves the byte undefined.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// The other code points are looked up in the table, and a match's index gives the byte; anything
// unmatched, including four-byte sequences, becomes '?'.
char ByteForCodePoint(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<char>(cp);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        // Undefined slots hold 0, so they never match.
        if (kHighControls[i] == cp && cp != 0)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

// Writes at most three bytes, enough for every code point Cp1252ToUtf8 passes; 0x20AC gives E2 82
// AC.
void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 sequence at `pos`; returns its length, 0 when malformed.
std::size_t DecodeUtf8(std::string_view s, std::size_t pos, char32_t& cp)
{
    const auto lead = static_cast<std::uint8_t>(s[pos]);
    // The lead byte decides the length: 110xxxxx gives 2, 1110xxxx gives 3, 11110xxx gives 4; a
    // stray continuation byte gives 0.
    std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    if (length == 0 || pos + length > s.size())
        return 0;
    // The mask 0x7F >> length keeps the lead's payload bits; C3 A9 gives (0x03 << 6) | 0x29 =
    // 0xE9.
    cp = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<std::uint8_t>(s[pos + i]);
        if ((next & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (next & 0x3F);
    }
    return length;
}

}  // namespace

std::string Utf8ToCp1252(std::string_view utf8)
{
    std::string out;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t cp = 0;
        const std::size_t length = DecodeUtf8(utf8, pos, cp);
        // Skipping a single byte lets decoding pick up again at the next lead byte.
        if (length == 0) {
            ++pos;
            continue;
        }
        out += ByteForCodePoint(cp);
        pos += length;
    }
    return out;
}

std::string Cp1252ToUtf8(std::string_view cp1252)
{
    std::string out;
    for (const char c : cp1252) {
        const auto byte = static_cast<std::uint8_t>(c);
        char32_t cp = byte;
        if (byte >= 0x80 && byte < 0xA0)
            cp = kHighControls[byte - 0x80] ? kHighControls[byte - 0x80] : U'?';
        AppendUtf8(out, cp);
    }
    return out;
}

}  // namespace Zest
