/*
 * A picture button that is drawn and hit-tested by its current picture's pixels. Each picture slot
 * is loaded lazily through the application and kept. `current` points into the owned slots, and
 * Reload recomputes it from toggle, state and hover. Click and MouseMove change those flags and
 * reload, and Bounds, HitTest and Draw all follow `current`.
 */
#include "game/screens/ImageButton.h"

#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "game/match/SoundIds.h"
#include "game/screens/PlayEffect.h"

namespace Vantro {

ImageButton::ImageButton(Zest::ZestAppBase& app_, int x_, int y_, std::string normal, std::string rollover)
    : x(x_), y(y_), app(app_)
{
    names[Normal] = std::move(normal);
    names[Rollover] = std::move(rollover);
}

ImageButton::~ImageButton() = default;

ImageButton::Picture ImageButton::PictureFor(bool toggle, bool state, bool hover)
{
    // For example, toggle on with state true and hover gives AlternateRollover. A button that is
    // not a toggle ignores state.
    if (toggle && state)
        return hover ? AlternateRollover : Alternate;
    return hover ? Rollover : Normal;
}

Zest::DDImage* ImageButton::Load(Picture picture)
{
    // A file that failed once is not asked for again: the button then has no picture.
    if (!tried[picture]) {
        tried[picture] = true;
        // An empty name yields no picture without asking the application.
        pictures[picture] = names[picture].empty() ? nullptr : app.GetImage(names[picture]);
    }
    return pictures[picture].get();
}

void ImageButton::Reload()
{
    current = Load(PictureFor(toggle, state, hover));
}

void ImageButton::SetAlternateImages(std::string alternate, std::string alternateRollover)
{
    names[Alternate] = std::move(alternate);
    names[AlternateRollover] = std::move(alternateRollover);
    for (Picture picture : {Alternate, AlternateRollover}) {
        // `current` is cleared when it points at a slot about to be freed, so it never refers to a
        // released image. A Reload is needed to show a picture again.
        if (current == pictures[picture].get())
            current = nullptr;
        pictures[picture].reset();
        // Clearing tried lets the new names load at the next Reload.
        tried[picture] = false;
    }
}

bool ImageButton::HitTest(int px, int py, bool silent)
{
    if (!current)
        return false;
    const int localX = px - x;
    const int localY = py - y;
    // A point outside the current picture's rectangle misses.
    if (localX < 0 || localY < 0 || localX >= current->GetWidth() || localY >= current->GetHeight())
        return false;
    // The pixel's top byte is taken as alpha. Zero alpha is a miss, so transparent corners do not
    // count.
    if ((current->PixelAt(localX, localY) >> 24) == 0)
        return false;
    if (!silent)
        Click();
    return true;
}

void ImageButton::Click()
{
    PlayEffect(app, SoundClick);
    // A plain button drops hover and shows its normal picture after a click. Hover comes back when
    // the pointer next moves over it.
    if (!toggle)
        hover = false;
    state = !state;
    Reload();
}

Zest::Rect ImageButton::Bounds() const
{
    if (!current)
        return Zest::Rect(x, y, 0, 0);
    return Zest::Rect(x, y, current->GetWidth(), current->GetHeight());
}

bool ImageButton::MouseMove(int px, int py)
{
    // lastMouseX and lastMouseY start at (-1, -1), so the first real move is tested.
    if (px == lastMouseX && py == lastMouseY)
        return hover;
    const bool over = HitTest(px, py, true);
    if (over && !hover) {
        hover = true;
        Reload();
        // The rollover sound plays only on entering the picture, not on every move over it.
        PlayEffect(app, SoundRollover);
    } else if (!over && hover) {
        hover = false;
        Reload();
    }
    lastMouseX = px;
    lastMouseY = py;
    return hover;
}

void ImageButton::Draw(Zest::Graphics& g) const
{
    if (current)
        g.DrawImage(current, x, y);
}

Zest::KeyFocus::Stop FocusStop(int id, const ImageButton& button, std::function<bool()> available)
{
    // The lambda holds a reference to the button, so its bounds are read at each use and follow
    // the current picture.
    return {id, [&button] { return button.Bounds(); }, std::move(available)};
}

}  // namespace Vantro
