#pragma once

#include "framework/widgets/KeyFocus.h"
#include "framework/widgets/Widget.h"

#include <memory>

namespace Zest {
class DDImage;
}

namespace Vantro {

class ScreenContext;
class ImageButton;

// "Lap won" or "lap lost", put up by the race when a hand empties. The cars keep moving under it.
//
//   OK clicked, or Return (plus the click sound)   ->  dialog removed and deleted, FinishLap
//                                                      (next lap's countdown, or the course's end)
//
// It takes the focus when shown so that its keys reach it: Return and Space press OK (Tab and the
// arrows show the ring on it first, if wanted); a press by a held key's repeat is ignored.
class LapResultDialog : public Zest::Widget {
public:
    static constexpr int X = 272, Y = 252, Width = 256, Height = 96;  // screen pixels
    static constexpr int OkX = 78, OkY = 56;                          // within the dialog

    // `context` is not owned and must outlive the dialog.
    LapResultDialog(ScreenContext& context, bool won);
    ~LapResultDialog() override;

    // Creates the dialog, places it, adds it and shows it. It deletes itself when closed; the
    // returned pointer is not the caller's. The application holds it until then (see
    // AdoptWidget).
    static LapResultDialog* Open(ScreenContext& context, bool won);

    // Brings the dialog to the front and gives it the focus.
    void Show();

    void AddedToManager(Zest::WidgetManager* manager) override;
    void Draw(Zest::Graphics* g) override;
    void Update() override;
    bool WantsFocus() const override { return true; }
    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int clickCount) override;
    void KeyDown(int key) override;
    using Zest::Widget::MouseDown;

    Zest::KeyFocus keyFocus;

    const bool won;

private:
    static constexpr int OkId = 0;

    // OK hit by the pointer or pressed by a key: its click, then the dialog goes.
    void PressOk();
    void Close();

    ScreenContext& context;
    std::unique_ptr<Zest::DDImage> picture;  // null when missing
    std::unique_ptr<ImageButton> okButton;
    bool closed = false;
};

}  // namespace Vantro
