/*
 * Reads single descriptor tokens as integers, numbers or quoted strings, and upper-cases names for
 * comparison. ParseDescriptorNumber tries ParseDescriptorInt first. It falls back to strtod only
 * for text made of decimal number characters.
 */
#include "framework/fonts/DescriptorValues.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace Zest {

namespace {

int DigitValue(char c, int base)
{
    // 99 exceeds every base, so a character that is no digit at all always yields -1. 'a' in base
    // 10 gives 10, which also yields -1.
    int v = 99;
    if (c >= '0' && c <= '9') v = c - '0';
    else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
    return v < base ? v : -1;
}

}  // namespace

bool IsImmediateToken(std::string_view token)
{
    if (token.empty()) return false;
    const char c = token[0];
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '\'' || c == '"';
}

std::optional<int> ParseDescriptorInt(std::string_view token)
{
    const bool negative = !token.empty() && token[0] == '-';
    if (negative) token.remove_prefix(1);
    else if (token.empty()) return std::nullopt;
    int base = 10;
    // The size test needs a digit after "0x", so "0x" alone stays base 10 and fails on 'x'.
    // "-0x10" gives -16.
    if (token.size() > 2 && token[0] == '0' && (token[1] == 'x' || token[1] == 'X')) {
        base = 16;
        token.remove_prefix(2);
    }
    std::int64_t value = 0;
    for (char c : token) {
        const int digit = DigitValue(c, base);
        if (digit < 0) return std::nullopt;
        value = value * base + digit;
        // The limit is INT_MAX + 1 so that -2147483648 parses; the same magnitude without '-' is
        // refused after the loop. Checking at each step keeps value far from int64 overflow.
        if (value > std::int64_t(std::numeric_limits<int>::max()) + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(value);
}

std::optional<double> ParseDescriptorNumber(std::string_view token)
{
    if (const auto whole = ParseDescriptorInt(token)) return *whole;
    if (token.empty() || token.size() > 64) return std::nullopt;
    const std::string text(token);
    // strtod alone would also accept leading blanks, hex floats, inf and nan. This character
    // filter leaves only decimal forms.
    if (text.find_first_not_of("0123456789+-.eE") != std::string::npos) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The whole text must be consumed. An overflow such as 1e999 comes back infinite and is
    // refused.
    if (end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<std::string> UnquoteDescriptorString(std::string_view token)
{
    if (token.size() < 2) return std::nullopt;
    const char quote = token.front();
    if ((quote != '\'' && quote != '"') || token.back() != quote) return std::nullopt;
    return std::string(token.substr(1, token.size() - 2));
}

std::string UpperCase(std::string_view text)
{
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

}  // namespace Zest
