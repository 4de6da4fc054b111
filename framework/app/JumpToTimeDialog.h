#pragma once

#include "framework/app/DemoDialog.h"
#include "framework/widgets/EditListener.h"
#include "framework/widgets/EditWidget.h"

#include <string>

namespace Zest {

// "Jump To Time": one text field for the play time to leave before the end ("1:30"), starting
// with `initialText` selected so that typing replaces it. The owner reads Text() after Ok.
class JumpToTimeDialog : public DemoDialog, public EditListener {
public:
    explicit JumpToTimeDialog(const std::string& initialText);
    ~JumpToTimeDialog() override;

    const std::string& Text() const { return field.text; }
    const EditWidget& Field() const { return field; }

    void EditWidgetText(int id, const std::string& text) override;

    static constexpr int Width = 200;
    static constexpr int Height = 84;
    static constexpr int FieldId = 3;

private:
    EditWidget field;
};

}  // namespace Zest
