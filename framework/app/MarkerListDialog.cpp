#include "framework/app/MarkerListDialog.h"

#include "framework/widgets/MouseClick.h"

namespace Zest {

namespace {

constexpr bool InOrder = false;  // AddLine: append, not sorted

}  // namespace

MarkerListDialog::MarkerListDialog(const std::vector<std::string>& lines)
    : DemoDialog("Marker List", Width, Height), list(ListId, DialogFont(), this), scrollbar(ScrollbarId, &list)
{
    const Rect area = ContentArea();
    // The list tells its scrollbar the page size when it is sized, so the bar comes first.
    list.scrollbar = &scrollbar;
    scrollbar.SetInvisIfNoScroll(true);
    list.Resize(area.x, area.y, area.width - ScrollbarWidth, area.height);
    scrollbar.ResizeScrollbar(area.x + area.width - ScrollbarWidth, area.y, ScrollbarWidth, area.height);
    for (const std::string& line : lines)
        list.AddLine(line, InOrder);
    Tool().AddWidget(&list);
    Tool().AddWidget(&scrollbar);
    Tool().SetFocus(&list);
}

MarkerListDialog::~MarkerListDialog()
{
    Tool().RemoveWidget(&scrollbar);
    Tool().RemoveWidget(&list);
}

void MarkerListDialog::ListClicked(int, int lineIndex, int clickCount)
{
    if (DecodeClickCount(clickCount).button != MouseButton::Left)
        return;
    list.SetSelect(lineIndex);
    if (clickCount == LEFT_DOUBLE_CLICK)
        Finish(Result::Ok);
}

}  // namespace Zest
