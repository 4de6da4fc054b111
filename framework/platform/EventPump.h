#pragma once

#include "framework/platform/Clock.h"
#include "framework/platform/WindowMessage.h"

#include <cstdint>
#include <deque>

namespace Zest {

// Turns SDL events into window messages and runs the window timer. Main thread only.
//
//   SDL event                      message(s)
//   quit (also SIGINT/SIGTERM)     EndSession
//   window close / focus / min.    Close / ActivateApp 1|0 / Size Minimized|Restored
//   window moved / exposed         Move / Paint
//   key down                       KeyDown (SysKeyDown with Alt, and F10), then a Char for
//                                  Back, Tab, Return, Escape and Ctrl+letter (letter - 64), or a
//                                  SysChar for Alt+letter or digit
//   text input                     one Char per Windows-1252 byte (not while Ctrl or Alt is held)
//   button down                    L/R/M ButtonDown; an even click count gives L/R ButtonDblClk
//   wheel                          MouseWheel, 120 per notch
// Each message carries the id of the SDL window the event came from (0 for quit and the timer),
// so that the application can route a second window's input to it.
// The timer message comes every `period` ms while the timer runs; missed ticks are not queued.
class EventPump {
public:
    explicit EventPump(Clock& clock);

    // Starts the window timer (period in ms); 0 stops it.
    void SetTimer(int periodMs);

    // The next message, translating waiting SDL events first; false when nothing is waiting.
    bool Poll(WindowMessage& out);

    // Sleeps up to ms, returning as soon as the window system has an event for us (at once when
    // messages are still waiting to be taken). Where the video driver cannot wait on the window
    // system (the dummy driver) it is the clock's plain sleep; where time is not the real clock's
    // (tests) it is slept in steps of 1 ms, ending at the first step that finds an event queued.
    // Needs a window open.
    void WaitForInput(int ms);

private:
    void WaitOnOtherClock(int ms);
    // Notes the event's window for the messages it gives, then TranslateEvent.
    void Translate(const void* sdlEvent);
    void TranslateEvent(const void* sdlEvent);
    void TranslateWindowEvent(const void* sdlEvent);
    void TranslateKey(const void* sdlEvent, bool down);
    void TranslateText(const char* utf8);
    void TranslateButton(const void* sdlEvent, bool down);
    void Push(MessageKind kind, std::uint32_t wParam = 0, std::int32_t lParam = 0);

    Clock& clock;
    std::deque<WindowMessage> pending;
    std::uint32_t eventWindowId = 0;  // the window of the event being translated
    int timerPeriod = 0;
    std::int64_t nextTimer = 0;
    std::int64_t lastPump = 0;
};

}  // namespace Zest
