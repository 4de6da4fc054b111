#pragma once

#include <string>
#include <string_view>

namespace Zest {

// Text in the program is 8-bit Windows-1252; the desktop speaks UTF-8. Characters with no
// Windows-1252 form become '?'; malformed UTF-8 bytes are dropped.
std::string Utf8ToCp1252(std::string_view utf8);
std::string Cp1252ToUtf8(std::string_view cp1252);

}  // namespace Zest
