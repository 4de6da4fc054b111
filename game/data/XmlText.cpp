#include "game/data/XmlText.h"

#include <tinyxml.h>

#include <climits>
#include <cstdlib>

namespace Vantro {

namespace {

// The XML library steps over a multi-byte character whole (up to 4 bytes) even when the text ends
// inside it, past the terminator; the terminators added after the text stop it there instead of
// letting it read beyond the buffer.
constexpr std::size_t OverrunGuardBytes = 8;

}  // namespace

bool ParseXmlBytes(TiXmlDocument& document, const std::string& bytes)
{
    std::string text;
    text.reserve(bytes.size() + OverrunGuardBytes);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r') {
            text += bytes[i];
        } else {
            text += '\n';
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        }
    }
    text.append(OverrunGuardBytes, '\0');
    document.Clear();
    document.ClearError();
    document.Parse(text.c_str(), nullptr, TIXML_DEFAULT_ENCODING);
    return !document.Error();
}

int ParseInt(const char* text)
{
    const long long value = std::strtoll(text, nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

const char* AttributeText(const TiXmlElement& element, const char* name)
{
    const char* value = element.Attribute(name);
    return value ? value : "";
}

}  // namespace Vantro
