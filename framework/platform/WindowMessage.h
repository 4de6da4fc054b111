#pragma once

#include <cstdint>

namespace Zest {

// The window messages the application handles, as the platform layer produces them from SDL
// events. Parameters follow the desktop conventions the input code was designed around:
// positions are packed into lParam as signed 16-bit x (low half) and y (high half); keys carry a
// virtual key code in wParam; the wheel carries its delta (120 per notch) in wParam's high half.
enum class MessageKind : std::uint8_t {
    None,
    Move,           // the window moved
    Size,           // wParam: SizeRestored or SizeMinimized
    Close,          // the user asked to close the window
    ActivateApp,    // wParam: 1 activated, 0 deactivated
    KeyDown,        // wParam: virtual key code
    KeyUp,
    Char,           // wParam: character in the 8-bit code page (Windows-1252)
    SysKeyDown,     // a key pressed with Alt held (and F10)
    SysKeyUp,
    SysChar,        // Alt + character
    Timer,          // the window timer, every frame time
    MouseMove,      // lParam: position
    LButtonDown,
    LButtonUp,
    LButtonDblClk,
    RButtonDown,
    RButtonUp,
    RButtonDblClk,
    MButtonDown,
    MButtonUp,
    MouseWheel,     // wParam high half: signed delta, 120 per notch
    Paint,          // the window's content was lost and must be presented again
    EndSession,     // the desktop session (or a SIGTERM/SIGINT) ends the program
    Notify,         // a second copy of the program asked this one to come forward
};

// Which of the application's two windows a message is for. The invisible window has no OS window;
// it exists so that a close can be addressed to it.
enum class MessageTarget : std::uint8_t { Main, Invisible };

enum SizeType : std::uint32_t { SizeRestored = 0, SizeMinimized = 1 };

struct WindowMessage {
    MessageTarget window = MessageTarget::Main;
    MessageKind kind = MessageKind::None;
    std::uint32_t wParam = 0;
    std::int32_t lParam = 0;
    // The OS window the event came from (PlatformWindow::WindowId), so that a second window's
    // input reaches that window only; 0 for messages of no window (the timer, the end of the
    // session, a second copy's knock).
    std::uint32_t windowId = 0;
};

constexpr std::int32_t MakePointParam(int x, int y)
{
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(y & 0xFFFF) << 16) |
                                     static_cast<std::uint32_t>(x & 0xFFFF));
}

constexpr int PointParamX(std::int32_t lParam)
{
    return static_cast<std::int16_t>(static_cast<std::uint32_t>(lParam) & 0xFFFF);
}

constexpr int PointParamY(std::int32_t lParam)
{
    return static_cast<std::int16_t>((static_cast<std::uint32_t>(lParam) >> 16) & 0xFFFF);
}

constexpr std::uint32_t MakeWheelParam(int delta)
{
    return static_cast<std::uint32_t>(delta & 0xFFFF) << 16;
}

constexpr int WheelParamDelta(std::uint32_t wParam)
{
    return static_cast<std::int16_t>((wParam >> 16) & 0xFFFF);
}

}  // namespace Zest
