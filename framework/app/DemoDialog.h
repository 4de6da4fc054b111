#pragma once

#include "framework/app/ToolWindow.h"
#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/ButtonWidget.h"

#include <memory>
#include <string>

namespace Zest {

class Font;

// A dialog of the demo player, in a ToolWindow of its own: its content above, "Ok" and "Cancel"
// along the bottom, in the 8-point "Tahoma" system font. Return chooses Ok, Escape and the
// window's close Cancel. The owner routes the window's messages to HandleMessage, updates and
// draws it once per pass, and reads GetResult(): once that is no longer Open, the dialog is done
// and may be destroyed.
class DemoDialog : public ButtonListener {
public:
    enum class Result { Open, Ok, Cancel };

    ~DemoDialog() override;
    DemoDialog(const DemoDialog&) = delete;
    DemoDialog& operator=(const DemoDialog&) = delete;

    // Shows the window centred on the desktop point (centerX, centerY); false when it cannot be
    // shown (the dialog then stays usable, without a window).
    bool Open(int centerX, int centerY);
    unsigned WindowId() const { return window.WindowId(); }
    void HandleMessage(const WindowMessage& message);
    void Update() { window.Update(); }
    bool Draw() { return window.Draw(); }
    Result GetResult() const;
    const ToolWindow& Window() const { return window; }

    void ButtonDepress(int id) override;

    // Where the button `id` (OkId, CancelId) lies in a dialog of width x height pixels: side by
    // side, centred, Margin above the bottom edge.
    static Rect ButtonRect(int id, int width, int height);

    static constexpr int OkId = 1;
    static constexpr int CancelId = 2;
    static constexpr int Margin = 10;  // pixels around the content and between the parts
    static constexpr int ButtonWidth = 64;
    static constexpr int ButtonHeight = 22;

protected:
    // A dialog of width x height pixels titled `title`; the content lies in ContentArea().
    DemoDialog(const std::string& title, int width, int height);

    // What lies above the buttons.
    Rect ContentArea() const;
    // The dialog's font (owned by the dialog).
    Font* DialogFont() { return font.get(); }
    ToolWindow& Tool() { return window; }
    void Finish(Result chosen) { result = chosen; }

private:
    std::string title;
    int width;
    int height;
    ToolWindow window;
    std::unique_ptr<Font> font;
    ButtonWidget ok;
    ButtonWidget cancel;
    Result result = Result::Open;
};

}  // namespace Zest
