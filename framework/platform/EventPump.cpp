/*
 * Turns SDL's event queue into a deque of WindowMessages that Poll hands out one at a time. Poll
 * pumps the window system at most once per clock millisecond. It translates queued SDL events
 * until at least one message is pending, and adds a Timer message only when nothing else is
 * waiting. Translate stamps eventWindowId around each translation so that every Push carries the
 * event's window. WaitForInput sleeps between polls in one of three ways, chosen by the clock and
 * the video driver.
 */
#include "framework/platform/EventPump.h"

#include "framework/platform/CodePage.h"
#include "framework/platform/KeyCodes.h"

#include <SDL.h>

#include <cstring>

namespace Zest {

namespace {

// Maps SDL's button mask to message flag bits: left 0x01, right 0x02, middle 0x10; left plus
// middle gives 0x11.
std::uint32_t ButtonStateFlags(Uint32 state)
{
    std::uint32_t flags = 0;
    if (state & SDL_BUTTON_LMASK)
        flags |= 0x01;
    if (state & SDL_BUTTON_RMASK)
        flags |= 0x02;
    if (state & SDL_BUTTON_MMASK)
        flags |= 0x10;
    return flags;
}

// Holding both Ctrl and Alt makes both AltOnly and CtrlOnly false.
bool AltOnly(Uint16 mod)
{
    return (mod & KMOD_ALT) && !(mod & KMOD_CTRL);
}

bool CtrlOnly(Uint16 mod)
{
    return (mod & KMOD_CTRL) && !(mod & KMOD_ALT);
}

std::uint32_t EventWindowId(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_WINDOWEVENT: return e.window.windowID;
    case SDL_KEYDOWN:
    case SDL_KEYUP: return e.key.windowID;
    case SDL_TEXTINPUT: return e.text.windowID;
    case SDL_MOUSEMOTION: return e.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return e.button.windowID;
    case SDL_MOUSEWHEEL: return e.wheel.windowID;
    default: return 0;
    }
}

// The drivers whose wait sleeps on the window system's connection; SDL's fallback for the others
// wakes every millisecond.
bool DriverWaitsForEvents()
{
    // With no video driver started this is null, and the pump does not wait on events.
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && (std::strcmp(driver, "x11") == 0 || std::strcmp(driver, "wayland") == 0);
}

}  // namespace

EventPump::EventPump(Clock& clock_) : clock(clock_) {}

void EventPump::SetTimer(int periodMs)
{
    // A negative period stops the timer as 0 does; the first tick comes one period from now.
    timerPeriod = periodMs > 0 ? periodMs : 0;
    nextTimer = clock.NowMs() + timerPeriod;
}

bool EventPump::Poll(WindowMessage& out)
{
    // Asking the window system for new events costs system calls; the main loop polls several
    // times per update step, so ask at most once per millisecond and otherwise take what SDL has
    // queued already.
    SDL_Event event;
    if (pending.empty()) {
        const std::int64_t now = clock.NowMs();
        // lastPump starts at 0, which the clock never returns, so the first Poll always pumps.
        if (now != lastPump) {
            lastPump = now;
            SDL_PumpEvents();
        }
    }
    // Events that give no message (unknown types, a wheel without notches) are consumed and the
    // loop goes on; the rest stay in SDL's queue for later Polls, keeping their order.
    while (pending.empty() && SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
        Translate(&event);
    if (pending.empty() && timerPeriod > 0) {
        const std::int64_t now = clock.NowMs();
        if (now >= nextTimer) {
            // The next tick counts from now, not from the missed one, so a late Poll gives one
            // Timer and no burst: period 50, due 1050, polled at 1130 gives one Timer, next due at
            // 1180.
            nextTimer = now + timerPeriod;
            Push(MessageKind::Timer);
        }
    }
    if (pending.empty())
        return false;
    out = pending.front();
    pending.pop_front();
    return true;
}

void EventPump::WaitForInput(int ms)
{
    // Waiting messages are returned at once, so the caller can take them without sleeping.
    if (ms <= 0 || !pending.empty())
        return;
    // Any clock other than the process clock, such as a FakeClock, cannot be woken by the window
    // system.
    if (&clock != &SystemClock()) {
        WaitOnOtherClock(ms);
        return;
    }
    if (!DriverWaitsForEvents()) {
        clock.SleepMs(ms);
        return;
    }
    // A null event pointer waits without taking the event off the queue.
    SDL_WaitEventTimeout(nullptr, ms);
}

// The window system cannot wake a sleep on time it does not keep, so that time is slept a
// millisecond at a time, as SDL's own fallback does, until an event is queued.
void EventPump::WaitOnOtherClock(int ms)
{
    // With ms 3, this sleeps at most three steps of 1 ms and stops early once SDL has any event
    // queued.
    for (int waited = 0; waited < ms && !SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); ++waited)
        clock.SleepMs(1);
}

void EventPump::Push(MessageKind kind, std::uint32_t wParam, std::int32_t lParam)
{
    pending.push_back(WindowMessage{MessageTarget::Main, kind, wParam, lParam, eventWindowId});
}

void EventPump::Translate(const void* sdlEvent)
{
    const auto& e = *static_cast<const SDL_Event*>(sdlEvent);
    eventWindowId = EventWindowId(e);
    TranslateEvent(sdlEvent);
    // Cleared so that messages pushed outside a translation, the Timer, carry window 0.
    eventWindowId = 0;
}

void EventPump::TranslateEvent(const void* sdlEvent)
{
    const auto& e = *static_cast<const SDL_Event*>(sdlEvent);
    switch (e.type) {
    case SDL_QUIT:
        Push(MessageKind::EndSession);
        break;
    case SDL_WINDOWEVENT:
        TranslateWindowEvent(sdlEvent);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        TranslateKey(sdlEvent, e.type == SDL_KEYDOWN);
        break;
    case SDL_TEXTINPUT:
        TranslateText(e.text.text);
        break;
    case SDL_MOUSEMOTION:
        Push(MessageKind::MouseMove, ButtonStateFlags(e.motion.state), MakePointParam(e.motion.x, e.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        TranslateButton(sdlEvent, e.type == SDL_MOUSEBUTTONDOWN);
        break;
    case SDL_MOUSEWHEEL: {
        // A flipped wheel is negated so that the sign always means the same direction; two notches
        // give 240.
        const int notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        if (notches == 0)
            break;
        int x = 0;
        int y = 0;
        // Wheel events carry no pointer position here, so the current one is read.
        SDL_GetMouseState(&x, &y);
        Push(MessageKind::MouseWheel, MakeWheelParam(notches * 120), MakePointParam(x, y));
        break;
    }
    default:
        break;
    }
}

void EventPump::TranslateWindowEvent(const void* sdlEvent)
{
    const auto& w = static_cast<const SDL_Event*>(sdlEvent)->window;
    switch (w.event) {
    case SDL_WINDOWEVENT_CLOSE:
        Push(MessageKind::Close);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        Push(MessageKind::ActivateApp, 1);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        Push(MessageKind::ActivateApp, 0);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        Push(MessageKind::Size, SizeMinimized);
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        Push(MessageKind::Size, SizeRestored);
        break;
    case SDL_WINDOWEVENT_MOVED:
        Push(MessageKind::Move, 0, MakePointParam(w.data1, w.data2));
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        Push(MessageKind::Paint);
        break;
    default:
        break;
    }
}

void EventPump::TranslateKey(const void* sdlEvent, bool down)
{
    const auto& k = static_cast<const SDL_Event*>(sdlEvent)->key;
    const int vk = VirtualKeyFromSdl(k.keysym.sym);
    // Keys without a mapping give no message.
    if (vk == 0)
        return;
    const Uint16 mod = k.keysym.mod;
    // Besides Alt combinations, the Alt key itself and F10 are always system keys.
    const bool sys = AltOnly(mod) || vk == KeyAlt || vk == KeyF10;
    if (!down) {
        Push(sys ? MessageKind::SysKeyUp : MessageKind::KeyUp, static_cast<std::uint32_t>(vk));
        return;
    }
    Push(sys ? MessageKind::SysKeyDown : MessageKind::KeyDown, static_cast<std::uint32_t>(vk));
    const bool letter = vk >= KeyA && vk <= KeyA + 25;
    const bool digit = vk >= Key0 && vk <= Key0 + 9;
    if (AltOnly(mod)) {
        if (letter || digit)
            Push(MessageKind::SysChar, static_cast<std::uint32_t>(letter ? vk + 32 : vk));
    } else if (CtrlOnly(mod) && letter) {
        // Ctrl+letter sends the key code minus 64 as a Char.
        Push(MessageKind::Char, static_cast<std::uint32_t>(vk - 64));
    } else if (vk == KeyBack || vk == KeyTab || vk == KeyReturn || vk == KeyEscape) {
        Push(MessageKind::Char, static_cast<std::uint32_t>(vk));
    }
}

void EventPump::TranslateText(const char* utf8)
{
    const Uint16 mod = static_cast<Uint16>(SDL_GetModState());
    // Ctrl+ and Alt+ combinations get their Char or SysChar from TranslateKey, so text typed while
    // either one alone is held is dropped.
    if (AltOnly(mod) || CtrlOnly(mod))
        return;
    for (const char c : Utf8ToCp1252(utf8)) {
        const auto byte = static_cast<std::uint8_t>(c);
        // Control bytes and DEL are dropped; the '?' left for characters with no Windows-1252 form
        // passes.
        if (byte >= 32 && byte != 127)
            Push(MessageKind::Char, byte);
    }
}

void EventPump::TranslateButton(const void* sdlEvent, bool down)
{
    const auto& b = static_cast<const SDL_Event*>(sdlEvent)->button;
    // Only even click counts are double clicks, so a triple click gives Down, DblClk, Down.
    const bool twice = down && b.clicks >= 2 && b.clicks % 2 == 0;
    MessageKind kind = MessageKind::None;
    switch (b.button) {
    case SDL_BUTTON_LEFT:
        kind = !down ? MessageKind::LButtonUp : twice ? MessageKind::LButtonDblClk : MessageKind::LButtonDown;
        break;
    case SDL_BUTTON_RIGHT:
        kind = !down ? MessageKind::RButtonUp : twice ? MessageKind::RButtonDblClk : MessageKind::RButtonDown;
        break;
    case SDL_BUTTON_MIDDLE:
        // The middle button has no double-click message.
        kind = down ? MessageKind::MButtonDown : MessageKind::MButtonUp;
        break;
    default:
        return;
    }
    // The button flags come from SDL's current mouse state, not from the event.
    Push(kind, ButtonStateFlags(SDL_GetMouseState(nullptr, nullptr)), MakePointParam(b.x, b.y));
}

}  // namespace Zest
