#pragma once

#include "framework/app/DemoDialog.h"
#include "framework/widgets/ListListener.h"
#include "framework/widgets/ListWidget.h"
#include "framework/widgets/ScrollbarWidget.h"

#include <string>
#include <vector>

namespace Zest {

// "Marker List": one line per marker of the demo; a click selects a line, a double-click
// chooses it at once. The owner reads Chosen() after Ok.
class MarkerListDialog : public DemoDialog, public ListListener {
public:
    explicit MarkerListDialog(const std::vector<std::string>& lines);
    ~MarkerListDialog() override;

    // The index of the chosen line; -1 when none is selected.
    int Chosen() const { return list.selectIdx; }
    const ListWidget& List() const { return list; }

    void ListClicked(int listId, int lineIndex, int clickCount) override;

    static constexpr int Width = 280;
    static constexpr int Height = 220;
    static constexpr int ListId = 3;
    static constexpr int ScrollbarId = 4;
    static constexpr int ScrollbarWidth = 16;

private:
    ListWidget list;
    ScrollbarWidget scrollbar;
};

}  // namespace Zest
