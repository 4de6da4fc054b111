/*
 * Builds the two buttons, places them with ButtonRect and adds them to the dialog's ToolWindow.
 * Return and Escape are caught in HandleMessage before the window sees them, and those keys or
 * ButtonDepress set the result that GetResult reports.
 */
#include "framework/app/DemoDialog.h"

#include "framework/fonts/SysFont.h"
#include "framework/platform/KeyCodes.h"

namespace Zest {

namespace {

constexpr int DialogPointSize = 8;

}  // namespace

DemoDialog::DemoDialog(const std::string& dialogTitle, int dialogWidth, int dialogHeight)
    : title(dialogTitle), width(dialogWidth), height(dialogHeight),
      font(std::make_unique<SysFont>("Tahoma", DialogPointSize)), ok(OkId, this), cancel(CancelId, this)
{
    for (ButtonWidget* button : {&ok, &cancel}) {
        button->label = button == &ok ? "Ok" : "Cancel";
        button->SetFont(font.get());
        button->Resize(ButtonRect(button->id, width, height));
        window.AddWidget(button);
    }
}

Rect DemoDialog::ButtonRect(int id, int dialogWidth, int dialogHeight)
{
    // Example: a 200-pixel-wide dialog gives left (200 - 128 - 10) / 2 = 31, so Ok sits at x 31
    // and Cancel at 105.
    const int left = (dialogWidth - 2 * ButtonWidth - Margin) / 2;
    const int x = id == OkId ? left : left + ButtonWidth + Margin;
    return Rect(x, dialogHeight - Margin - ButtonHeight, ButtonWidth, ButtonHeight);
}

DemoDialog::~DemoDialog()
{
    // The buttons are members declared after window, so they are destroyed first; they leave the
    // window before that happens.
    window.RemoveWidget(&ok);
    window.RemoveWidget(&cancel);
}

bool DemoDialog::Open(int centerX, int centerY)
{
    return window.Open(title, width, height, centerX, centerY);
}

Rect DemoDialog::ContentArea() const
{
    // The height leaves out a margin at the top, one above the buttons, one below them, and the
    // buttons' height.
    return Rect(Margin, Margin, width - 2 * Margin, height - 3 * Margin - ButtonHeight);
}

void DemoDialog::HandleMessage(const WindowMessage& message)
{
    if (message.kind == MessageKind::Char && message.wParam == KeyEscape) {
        Finish(Result::Cancel);
        return;
    }
    if (message.kind == MessageKind::Char && message.wParam == KeyReturn) {
        Finish(Result::Ok);
        return;
    }
    window.HandleMessage(message);
}

DemoDialog::Result DemoDialog::GetResult() const
{
    if (result == Result::Open && window.CloseRequested())
        return Result::Cancel;
    return result;
}

void DemoDialog::ButtonDepress(int id)
{
    Finish(id == OkId ? Result::Ok : Result::Cancel);
}

}  // namespace Zest
