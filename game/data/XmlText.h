#pragma once

#include <string>

class TiXmlDocument;
class TiXmlElement;

namespace Vantro {

// Parses file bytes as the XML library's own file loading would (line ends normalised to "\n").
// Returns false when the bytes are not a well-formed document.
bool ParseXmlBytes(TiXmlDocument& document, const std::string& bytes);

// The leading decimal integer of `text` (0 when none), held to the range of int, so a hostile
// value cannot overflow.
int ParseInt(const char* text);

// An attribute's text, or "" when the element lacks it: a missing value then parses as 0.
const char* AttributeText(const TiXmlElement& element, const char* name);

}  // namespace Vantro
