#pragma once

#include "framework/platform/WindowMessage.h"
#include "framework/widgets/MouseClick.h"

#include <optional>

namespace Zest {

// A mouse button message as the widgets take it: a press or a release, with the click count that
// MouseDown and MouseUp carry.
struct ButtonMessage {
    bool press = true;
    int clickCount = LEFT_CLICK;

    constexpr bool operator==(const ButtonMessage&) const = default;
};

// Empty for every message that is not a button press, double-click or release.
constexpr std::optional<ButtonMessage> ButtonMessageOf(MessageKind kind)
{
    switch (kind) {
    case MessageKind::LButtonDown: return ButtonMessage{true, LEFT_CLICK};
    case MessageKind::LButtonDblClk: return ButtonMessage{true, LEFT_DOUBLE_CLICK};
    case MessageKind::RButtonDown: return ButtonMessage{true, RIGHT_CLICK};
    case MessageKind::RButtonDblClk: return ButtonMessage{true, RIGHT_DOUBLE_CLICK};
    case MessageKind::MButtonDown: return ButtonMessage{true, MIDDLE_CLICK};
    case MessageKind::LButtonUp: return ButtonMessage{false, LEFT_CLICK};
    case MessageKind::RButtonUp: return ButtonMessage{false, RIGHT_CLICK};
    case MessageKind::MButtonUp: return ButtonMessage{false, MIDDLE_CLICK};
    default: return std::nullopt;
    }
}

}  // namespace Zest
