#pragma once

#include <string>

namespace Zest {

// Hears an EditWidget's Enter key and may veto keys, characters and whole texts. Every
// operation allows everything here.
class EditListener {
public:
    virtual ~EditListener() = default;

    // Return was pressed; `text` is the field's text.
    virtual void EditWidgetText(int, const std::string&) {}
    // May this key code (anything but the letters A-Z) be processed?
    virtual bool AllowKey(int, int) { return true; }
    // May this code-page character be inserted (typed or pasted)?
    virtual bool AllowChar(int, unsigned char) { return true; }
    // May the text become `text`? Refusing puts back the text, cursor and selection of before the
    // key.
    virtual bool AllowText(int, const std::string&) { return true; }
};

}  // namespace Zest
