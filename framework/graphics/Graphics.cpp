/*
 * Turns widget coordinates into destination coordinates and narrows them by the clip, then calls
 * the destination image or the font. Translation, clip, colour and modes live in the context.
 * Copies share the destination, and nine-patch tiling draws through a copy so that its narrower
 * clip is dropped afterwards. DrawColoredString can change the current colour through colour
 * codes. DrawWordWrapped puts the colour back after drawing.
 */
#include "framework/graphics/Graphics.h"

#include "framework/graphics/Font.h"
#include "framework/graphics/Image.h"

#include <algorithm>

namespace Zest {

namespace {

// Destination of contexts made without one: 0 x 0, so the clip is empty and nothing is drawn.
Image& EmptyImage()
{
    static Image empty;
    return empty;
}

// The clip intersection, with an empty one as (0, 0, 0, 0).
Rect ClipOrZero(const Rect& r, const Rect& clip)
{
    const Rect i = r.Intersection(clip);
    return i.IsEmpty() ? Rect() : i;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return 0;
}

int HexByte(const std::string& text, std::size_t at)
{
    return HexDigit(text[at]) * 16 + HexDigit(text[at + 1]);
}

}  // namespace

Graphics::Graphics(Image* destination)
    : destImage(destination ? destination : &EmptyImage()),
      clipRect(0, 0, destImage->GetWidth(), destImage->GetHeight())
{
}

Graphics::~Graphics() = default;

std::unique_ptr<Graphics> Graphics::Create() const
{
    return std::make_unique<Graphics>(*this);
}

void Graphics::Translate(float x, float y)
{
    translateX += x;
    translateY += y;
}

void Graphics::ClipRect(int x, int y, int w, int h)
{
    // Translation truncates toward zero. x = 3 with translateX = -4.5 gives -1.5, which becomes
    // -1.
    clipRect = ClipOrZero(Rect(TranslatedX(x), TranslatedY(y), w, h), clipRect);
}

const Color& Graphics::ImageColor() const
{
    return colorizeImages ? color : Color::White;
}

void Graphics::ClearRect(int x, int y, int w, int h)
{
    // No alpha test here: clearing ignores the colour.
    destImage->ClearRect(ClipOrZero(Rect(TranslatedX(x), TranslatedY(y), w, h), clipRect));
}

void Graphics::FillRect(int x, int y, int w, int h)
{
    if (color.alpha == 0)
        return;
    destImage->FillRect(ClipOrZero(Rect(TranslatedX(x), TranslatedY(y), w, h), clipRect), color, drawMode);
}

void Graphics::DrawRect(int x, int y, int w, int h)
{
    if (color.alpha == 0)
        return;
    // The outline covers w + 1 by h + 1 pixels. When it lies fully inside the clip, the
    // destination draws it in one call.
    const Rect outline(TranslatedX(x), TranslatedY(y), w + 1, h + 1);
    if (outline.Intersection(clipRect) == outline) {
        destImage->DrawRect(Rect(outline.x, outline.y, w, h), color, drawMode);
        return;
    }
    // Otherwise four clipped fills are made through this context. They take untranslated
    // coordinates because FillRect translates. For w = 10, h = 5 at 0,0 this gives an 11-wide row
    // at y 0 and y 5, and 4-high sides at x 0 and x 10 from y 1.
    FillRect(x, y, w + 1, 1);
    FillRect(x, y + h, w + 1, 1);
    FillRect(x, y + 1, 1, h - 1);
    FillRect(x + w, y + 1, 1, h - 1);
}

void Graphics::DrawImage(Image* image, int x, int y)
{
    if (image)
        DrawImage(image, x, y, Rect(0, 0, image->GetWidth(), image->GetHeight()));
}

void Graphics::DrawImage(Image* image, int x, int y, const Rect& sourceRect)
{
    // Only the right and bottom of the source are checked against the image.
    if (!image || sourceRect.Right() > image->GetWidth() || sourceRect.Bottom() > image->GetHeight())
        return;
    const int tx = TranslatedX(x);
    const int ty = TranslatedY(y);
    const Rect r = Rect(tx, ty, sourceRect.width, sourceRect.height).Intersection(clipRect);
    if (r.width < 1 || r.height < 1)
        return;
    // The source moves by the amount the destination lost to the clip. A tx of -3 with the clip
    // starting at 0 gives r.x = 0 and source.x = sourceRect.x + 3, with 3 fewer columns.
    const Rect source(sourceRect.x + r.x - tx, sourceRect.y + r.y - ty, r.width, r.height);
    destImage->BlitImage(image, r.x, r.y, source, ImageColor(), drawMode);
}

void Graphics::DrawImage(Image* image, int x, int y, int w, int h)
{
    if (image)
        DrawImage(image, Rect(x, y, w, h), Rect(0, 0, image->GetWidth(), image->GetHeight()));
}

void Graphics::DrawImage(Image* image, const Rect& destRect, const Rect& sourceRect)
{
    if (!image)
        return;
    const Rect dest(TranslatedX(destRect.x), TranslatedY(destRect.y), destRect.width, destRect.height);
    // No clipping here: the clip is passed to the destination with the stretch.
    destImage->BlitImageStretched(image, dest, sourceRect, clipRect, ImageColor(), drawMode, fastStretch);
}

void Graphics::DrawImageRotated(Image* image, int x, int y, double angle, const Rect* sourceRect)
{
    DrawImageRotated(image, static_cast<float>(x), static_cast<float>(y), angle, sourceRect);
}

void Graphics::DrawImageRotated(Image* image, float x, float y, double angle, const Rect* sourceRect)
{
    if (!image)
        return;
    const int w = sourceRect ? sourceRect->width : image->GetWidth();
    const int h = sourceRect ? sourceRect->height : image->GetHeight();
    DrawImageRotated(image, x, y, angle, w / 2, h / 2, sourceRect);
}

void Graphics::DrawImageRotated(Image* image, float x, float y, double angle, int centerX, int centerY,
                                const Rect* sourceRect)
{
    if (!image)
        return;
    const Rect source = sourceRect ? *sourceRect : Rect(0, 0, image->GetWidth(), image->GetHeight());
    // The float translation is added without truncation, unlike the integer operations.
    destImage->BlitImageRotated(image, x + translateX, y + translateY, source, clipRect, ImageColor(), drawMode, angle,
                                centerX, centerY);
}

void Graphics::DrawNinePatchTiles(Image* image, const Rect& clip, int x0, int y0, int columns, int rows,
                                  const Rect& piece)
{
    // The clip applies only to this copy, so it shrinks for these tiles alone. Tiles that run past
    // the area are cut by it.
    Graphics g(*this);
    g.ClipRect(clip);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            g.DrawImage(image, x0 + column * piece.width, y0 + row * piece.height, piece);
}

void Graphics::DrawImageNinePatch(Image* image, const Rect& d, const Rect& s)
{
    // Corners take a third of the source, and the middle takes the rest. A 10-pixel width gives
    // corners of 3 and a middle of 4. A source with no width or height draws nothing.
    const int cw = s.width / 3, ch = s.height / 3;
    const int mw = s.width - 2 * cw, mh = s.height - 2 * ch;
    if (!image || mw <= 0 || mh <= 0)
        return;
    const int right = d.x + d.width - cw, bottom = d.y + d.height - ch;
    const int srcRight = s.x + cw + mw, srcBottom = s.y + ch + mh;
    DrawImage(image, d.x, d.y, Rect(s.x, s.y, cw, ch));
    DrawImage(image, right, d.y, Rect(srcRight, s.y, cw, ch));
    DrawImage(image, d.x, bottom, Rect(s.x, srcBottom, cw, ch));
    DrawImage(image, right, bottom, Rect(srcRight, srcBottom, cw, ch));
    // The tile count is rounded up. A 20-pixel destination with 3-pixel corners leaves 14 pixels,
    // which take 4 tiles of 4. The last tile is cut by the clip.
    const int columns = (d.width - 2 * cw + mw - 1) / mw;
    const int rows = (d.height - 2 * ch + mh - 1) / mh;
    const Rect horizontal(d.x + cw, d.y, d.width - 2 * cw, d.height);
    DrawNinePatchTiles(image, horizontal, d.x + cw, d.y, columns, 1, Rect(s.x + cw, s.y, mw, ch));
    DrawNinePatchTiles(image, horizontal, d.x + cw, bottom, columns, 1, Rect(s.x + cw, srcBottom, mw, ch));
    const Rect vertical(d.x, d.y + ch, d.width, d.height - 2 * ch);
    DrawNinePatchTiles(image, vertical, d.x, d.y + ch, 1, rows, Rect(s.x, s.y + ch, cw, mh));
    DrawNinePatchTiles(image, vertical, right, d.y + ch, 1, rows, Rect(srcRight, s.y + ch, cw, mh));
    const Rect centre(d.x + cw, d.y + ch, d.width - 2 * cw, d.height - 2 * ch);
    DrawNinePatchTiles(image, centre, d.x + cw, d.y + ch, columns, rows, Rect(s.x + cw, s.y + ch, mw, mh));
}

void Graphics::DrawString(const std::string& text, int x, int y)
{
    if (font)
        font->DrawString(this, x, y, text, color, clipRect);
}

int Graphics::StringWidth(const std::string& text)
{
    return font ? font->StringWidth(text) : 0;
}

int Graphics::DrawColoredString(const std::string& text, int x, int y, int width, int justification, bool draw,
                                int offset, int length)
{
    if (!font)
        return 0;
    // Centred or right-aligned text is first measured with justification -1 and no drawing, so
    // there is no further recursion. With width 100 and a measured 60, x moves by 20 when centred
    // and by 40 when right-aligned.
    if (draw && (justification == 0 || justification == 1)) {
        const int w = DrawColoredString(text, x, y, width, -1, false, offset, length);
        x += justification == 0 ? (width - w) / 2 : width - w;
    }
    const int size = static_cast<int>(text.size());
    const int begin = std::clamp(offset, 0, size);
    const int end = (length < 0 || length > size - begin) ? size : begin + length;
    std::string pending;
    int covered = 0;
    // Pending plain text is drawn at the width already covered, then its width is added. The total
    // covered is the result.
    const auto flush = [&] {
        if (draw)
            DrawString(pending, x + covered, y);
        covered += StringWidth(pending);
        pending.clear();
    };
    for (int i = begin; i < end;) {
        if (text[static_cast<std::size_t>(i)] != '^' || !colorCodes) {
            pending += text[static_cast<std::size_t>(i++)];
            continue;
        }
        // A code takes eight characters: the caret, six hex digits and one more character that is
        // not checked. A caret with fewer than eight characters left before end stops the scan,
        // though earlier text is still drawn.
        if (i > end - 8)
            break;
        if (text[static_cast<std::size_t>(i) + 1] == '^') {
            pending += '^';
            i += 2;
            continue;
        }
        flush();
        // Measuring leaves the colour alone, or a centred line would start in its last colour.
        if (draw) {
            const auto at = static_cast<std::size_t>(i);
            // A non-hex digit counts as 0, and alpha stays as it was.
            color = Color(HexByte(text, at + 1), HexByte(text, at + 3), HexByte(text, at + 5), color.alpha);
        }
        i += 8;
    }
    flush();
    return covered;
}

int Graphics::DrawWordWrapped(const Rect& rect, const std::string& text, int lineSpacing, int justification,
                              int* maxWidthOut)
{
    if (!font)
        return 0;
    const Color saved = color;
    if (lineSpacing == -1)
        lineSpacing = font->GetLineSpacing();
    // The first baseline is the ascent less its padding, below rect.y.
    int y = font->GetAscent() - font->GetAscentPadding();
    int widest = 0;
    const int size = static_cast<int>(text.size());
    const auto drawLine = [&](int start, int count) {
        widest = std::max(widest, DrawColoredString(text, rect.x, rect.y + y, rect.width, justification, true, start, count));
        y += lineSpacing;
    };
    int lineStart = 0, lineWidth = 0, breakAt = -1;
    char previous = 0;
    for (int i = 0; i < size;) {
        const char c = text[static_cast<std::size_t>(i)];
        int advance = 1;
        // Colour codes add no width. "^^" measures as one caret but moves on by two.
        if (c == '^' && colorCodes && i + 1 < size) {
            if (text[static_cast<std::size_t>(i) + 1] != '^') {
                i += 8;
                continue;
            }
            advance = 2;
        }
        lineWidth += font->CharWidthKern(c, previous);
        previous = c;
        if (c == ' ' || c == '\n')
            breakAt = i;
        if (c == '\n')
            lineWidth = std::max(lineWidth, rect.width + 1);
        if (lineWidth <= rect.width) {
            i += advance;
            continue;
        }
        // If nothing has been placed yet, the character that overflowed is kept on the line, so
        // each line makes progress. Otherwise it starts the next line.
        int lineEnd = i > lineStart ? i : i + advance;
        int next = lineEnd;
        // A break at a space or newline ends the line before it. Spaces after a space are skipped.
        // At width 50 with 10-pixel characters, "aaa bbb" overflows at the second b and draws
        // "aaa", then restarts at the first b.
        if (breakAt >= 0) {
            lineEnd = breakAt;
            next = breakAt + 1;
            if (text[static_cast<std::size_t>(breakAt)] != '\n')
                while (next < size && text[static_cast<std::size_t>(next)] == ' ')
                    ++next;
        }
        drawLine(lineStart, lineEnd - lineStart);
        lineStart = i = next;
        lineWidth = 0;
        breakAt = -1;
        previous = 0;
    }
    drawLine(std::min(lineStart, size), size - std::min(lineStart, size));
    color = saved;
    if (maxWidthOut)
        *maxWidthOut = widest;
    // The result is the last baseline plus the descent, measured from rect.y.
    return y - lineSpacing + font->GetDescent();
}

}  // namespace Zest
