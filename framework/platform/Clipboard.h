#pragma once

#include <string>

namespace Zest {

// The desktop clipboard, in the program's 8-bit code page (Windows-1252). Needs the platform to
// be started; empty text when the clipboard holds none.
std::string GetClipboardText();
bool SetClipboardText(const std::string& cp1252);

}  // namespace Zest
