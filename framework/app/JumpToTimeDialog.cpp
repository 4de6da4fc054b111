/*
 * Builds a dialog with one edit field that fills the content area, is added to the dialog's tool
 * and has the focus; the field's text notification finishes the dialog with Ok.
 */
#include "framework/app/JumpToTimeDialog.h"

namespace Zest {

JumpToTimeDialog::JumpToTimeDialog(const std::string& initialText)
    : DemoDialog("Jump To Time", Width, Height), field(FieldId, this)
{
    field.SetFont(DialogFont());
    field.Resize(ContentArea());
    field.SetText(initialText);
    Tool().AddWidget(&field);
    Tool().SetFocus(&field);
}

JumpToTimeDialog::~JumpToTimeDialog()
{
    Tool().RemoveWidget(&field);
}

void JumpToTimeDialog::EditWidgetText(int, const std::string&)
{
    Finish(Result::Ok);
}

}  // namespace Zest
