#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Zest {

// Reading single tokens of the font descriptor language.

// A token beginning with a digit, "-", "+" or a quote is an immediate value; any other token
// names a define.
bool IsImmediateToken(std::string_view token);

// Optional "-", then decimal digits or "0x"/"0X" and hexadecimal digits ("-" alone is 0).
// Empty text, any other character, or a value outside the int range gives none.
std::optional<int> ParseDescriptorInt(std::string_view token);

// An integer as above or a decimal number with a fraction or exponent (for colour lists).
// Gives none for anything else, and for values that are not finite.
std::optional<double> ParseDescriptorNumber(std::string_view token);

// A token in matching single or double quotes, without them; none for any other token.
std::optional<std::string> UnquoteDescriptorString(std::string_view token);

// Upper-cased copy (ASCII letters only), the form in which names and tags are compared.
std::string UpperCase(std::string_view text);

}  // namespace Zest
