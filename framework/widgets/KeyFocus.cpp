#include "framework/widgets/KeyFocus.h"

#include "framework/graphics/Graphics.h"
#include "framework/platform/KeyCodes.h"

namespace Zest {

namespace {

constexpr int RingGapPixels = 2;   // between the rectangle and the ring's inner edge
constexpr int BandPixels = 3;      // the gold band

void FillBand(Graphics& g, const Rect& outer, int thickness)
{
    g.FillRect(outer.x, outer.y, outer.width, thickness);
    g.FillRect(outer.x, outer.Bottom() - thickness, outer.width, thickness);
    g.FillRect(outer.x, outer.y + thickness, thickness, outer.height - 2 * thickness);
    g.FillRect(outer.Right() - thickness, outer.y + thickness, thickness, outer.height - 2 * thickness);
}

Rect Grown(const Rect& r, int by)
{
    return Rect(r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by);
}

}  // namespace

void DrawFocusRing(Graphics& g, const Rect& around)
{
    const Color before = g.GetColor();
    const Rect inner = Grown(around, RingGapPixels);
    g.SetColor(Color(20, 12, 0, 200));
    FillBand(g, Grown(inner, BandPixels + 1), 1);
    FillBand(g, inner, 1);
    g.SetColor(Color(255, 204, 40));
    FillBand(g, Grown(inner, BandPixels), BandPixels);
    g.SetColor(before);
}

void KeyFocus::SetStops(std::vector<Stop> newStops)
{
    stops = std::move(newStops);
    shown = false;
    current = FirstAvailable();
}

bool KeyFocus::Available(int index) const
{
    if (index < 0 || index >= static_cast<int>(stops.size()))
        return false;
    const auto& available = stops[static_cast<std::size_t>(index)].available;
    return !available || available();
}

int KeyFocus::FirstAvailable() const
{
    for (int i = 0; i < static_cast<int>(stops.size()); ++i)
        if (Available(i))
            return i;
    return -1;
}

// The next available stop from `from` in `direction`, wrapping; `from` itself when it is the only one.
int KeyFocus::Step(int from, int direction) const
{
    const int count = static_cast<int>(stops.size());
    for (int n = 1; n <= count; ++n) {
        const int i = ((from + direction * n) % count + count) % count;
        if (Available(i))
            return i;
    }
    return -1;
}

// The current stop, moved on to an available one when the screen has made it unavailable.
int KeyFocus::Settled() const
{
    if (Available(current))
        return current;
    return current < 0 ? FirstAvailable() : Step(current, 1);
}

KeyFocus::Result KeyFocus::Key(int key, bool shift)
{
    const int settled = Settled();
    switch (key) {
    case KeyEscape:
        return {Outcome::Back, -1};
    case KeyReturn:
    case KeySpace:
        // Unseen, only the screen's default may be pressed: never a button the player cannot see
        // named (on a menu without a player that would be close, which quits).
        if (!shown && !Available(current))
            return {};
        current = settled;
        if (current < 0)
            return {};
        return {Outcome::Press, stops[static_cast<std::size_t>(current)].id};
    case KeyTab:
    case KeyLeft:
    case KeyUp:
    case KeyRight:
    case KeyDown:
        break;
    default:
        return {};
    }
    if (settled < 0)
        return {};
    const bool back = key == KeyLeft || key == KeyUp || (key == KeyTab && shift);
    current = shown ? Step(settled, back ? -1 : 1) : settled;
    shown = true;
    return {Outcome::Moved, -1};
}

void KeyFocus::Select(int id)
{
    for (int i = 0; i < static_cast<int>(stops.size()); ++i)
        if (stops[static_cast<std::size_t>(i)].id == id)
            current = i;
}

int KeyFocus::CurrentId() const
{
    const int settled = Settled();
    return settled < 0 ? -1 : stops[static_cast<std::size_t>(settled)].id;
}

Rect KeyFocus::RingBounds() const
{
    const int settled = Settled();
    if (!shown || settled < 0)
        return Rect();
    return stops[static_cast<std::size_t>(settled)].bounds();
}

void KeyFocus::Draw(Graphics& g) const
{
    if (shown && Settled() >= 0)
        DrawFocusRing(g, RingBounds());
}

}  // namespace Zest
