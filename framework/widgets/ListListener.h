#pragma once

namespace Zest {

// Told when a line of a ListWidget is clicked. The list does not select the line itself: the
// listener decides (usually by calling SetSelect).
class ListListener {
public:
    virtual ~ListListener() = default;

    // `clickCount` as the widget manager gives it: 1 left, 2 left double-click, -1 right,
    // -2 right double-click, 3 middle.
    virtual void ListClicked(int listId, int lineIndex, int clickCount) = 0;
};

}  // namespace Zest
