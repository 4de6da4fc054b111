#pragma once

#include <string>

namespace Zest {

class PlatformWindow;

// Message box flags and answers, in the desktop numbering callers were written against.
enum MessageBoxFlags : int {
    MbOk = 0x00,
    MbOkCancel = 0x01,
    MbYesNo = 0x04,
    MbIconError = 0x10,
    MbIconQuestion = 0x20,
    MbIconWarning = 0x30,
    MbIconInformation = 0x40,
};
enum MessageBoxAnswer : int { IdOk = 1, IdCancel = 2, IdYes = 6, IdNo = 7 };

// Shows a modal message box over `parent` (may be null) and returns the answer. Where no display
// can show one (headless runs, the dummy video driver), the title and text go to standard error
// and the default button (the first: OK or Yes) is the answer.
int ShowMessageBox(const PlatformWindow* parent, const std::string& title, const std::string& text, int flags);
// An error box with a single button labelled `button`, with no parent window; returns when it is
// pressed or the box is closed, serving the clipboard meanwhile. Headless: the text goes to
// standard error.
void ShowErrorBoxWithButton(const std::string& title, const std::string& text, const std::string& button);

}  // namespace Zest
