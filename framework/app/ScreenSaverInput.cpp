/*
 * Decides what a screen saver does with each window message. A button press, key down, close or
 * main-window ActivateApp with wParam 0 ends it. Pointer moves are swallowed and counted, and
 * moves beyond ForgivenMoves end it. After the end, input messages keep being swallowed and all
 * others pass.
 */
#include "framework/app/ScreenSaverInput.h"

namespace Zest {

namespace {

bool IsButtonPress(MessageKind kind)
{
    return kind == MessageKind::LButtonDown || kind == MessageKind::LButtonDblClk ||
           kind == MessageKind::RButtonDown || kind == MessageKind::RButtonDblClk || kind == MessageKind::MButtonDown;
}

bool IsInput(MessageKind kind)
{
    // Relies on the keyboard kinds and the mouse kinds each lying in one contiguous range of the
    // enum.
    return (kind >= MessageKind::KeyDown && kind <= MessageKind::SysChar) ||
           (kind >= MessageKind::MouseMove && kind <= MessageKind::MouseWheel);
}

}  // namespace

// Assigning a default object clears moves and ended. Recording the pointer means a later report at
// this same spot is not taken as a move.
void ScreenSaverInput::Start(int x, int y)
{
    *this = ScreenSaverInput();
    pointerKnown = true;
    lastX = x;
    lastY = y;
}

// Pointer unknown: the first move only records where the pointer is and is not counted.
void ScreenSaverInput::StartWithoutPointer()
{
    *this = ScreenSaverInput();
}

ScreenSaverInput::Verdict ScreenSaverInput::Handle(const WindowMessage& message)
{
    if (ended)
        return IsInput(message.kind) ? Verdict::Swallow : Verdict::Pass;
    const MessageKind kind = message.kind;
    const bool ends = IsButtonPress(kind) || kind == MessageKind::KeyDown || kind == MessageKind::SysKeyDown ||
                      kind == MessageKind::Close ||
                      (kind == MessageKind::ActivateApp && message.window == MessageTarget::Main && message.wParam == 0);
    if (ends) {
        ended = true;
        return Verdict::End;
    }
    if (kind == MessageKind::MouseMove)
        return HandleMove(PointParamX(message.lParam), PointParamY(message.lParam));
    return Verdict::Pass;
}

ScreenSaverInput::Verdict ScreenSaverInput::HandleMove(int x, int y)
{
    // A repeated report at the same point, say (10, 20) twice, is neither counted nor swallowed.
    if (pointerKnown && x == lastX && y == lastY)
        return Verdict::Pass;
    const bool counts = pointerKnown;
    pointerKnown = true;
    lastX = x;
    lastY = y;
    // With ForgivenMoves at N, move N + 1 ends the screen saver.
    if (counts && ++moves > ForgivenMoves) {
        ended = true;
        return Verdict::End;
    }
    return Verdict::Swallow;
}

}  // namespace Zest
