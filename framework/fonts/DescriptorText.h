#pragma once

#include "framework/fonts/ListDataElement.h"

#include <functional>
#include <string>
#include <string_view>

namespace Zest {

// Lists may nest this deep; deeper input is refused so that copying and freeing stay shallow.
inline constexpr int kMaxDescriptorListDepth = 64;

// Called for each statement of a descriptor (without its ";") with the 1-based line of its end.
// Returning false stops the reading.
using StatementHandler = std::function<bool(const std::string& statement, int line)>;

// Splits descriptor text into statements: carriage returns dropped, leading blanks of a line
// skipped, "#" lines are comments, ";" ends a statement outside quotes, and inside quotes a
// backslash keeps itself and the next character. A non-blank tail without ";" is handed on too,
// so a missing last ";" still reaches the lexer. Returns false when the handler stopped it.
bool SplitStatements(std::string_view text, const StatementHandler& handler);

// Turns one statement into a list of tokens and nested lists. Returns "" on success, else the
// error text ("Unexpected List Start", "Unterminated Double Quotes", ...); out is then partial.
std::string LexStatement(std::string_view statement, ListDataElement& out);

}  // namespace Zest
