#pragma once

#include "framework/widgets/Widget.h"

namespace Zest {

class Image;

// The software cursor the WidgetManager can keep on top of every widget: an overlay that takes
// no mouse input and draws `image` at its top-left, so that the image's centre sits on the
// pointer.
class CursorWidget : public Widget {
public:
    CursorWidget();

    void Draw(Graphics* g) override;

    // Offset from the widget's top-left to the pointer: the image's centre, or 0, 0 without one.
    int HotSpotX() const;
    int HotSpotY() const;

    Image* image = nullptr;  // not owned; may be none (draws nothing)
};

}  // namespace Zest
