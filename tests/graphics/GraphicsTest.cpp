/*
 * Tests of the Graphics drawing context that check the calls it hands to a destination rather than
 * the pixels that result. RecordingImage overrides the destination's primitives and logs each one
 * as a string, so a test compares the exact rectangles, colours, modes and clips the context
 * worked out; SizedImage is a source with a size and nothing else. The nine-patch test instead
 * draws into a MemoryImage and reads pixels back, and the text tests read the DrawString calls
 * that FakeFont records. Each test builds its own context, so translation, clip and colour never
 * carry from one test to the next.
 */
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "tests/graphics/FakeFont.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Zest {
namespace {

using Test::FakeFont;

// Records what the context hands to its destination.
class RecordingImage : public Image {
public:
    // Only the size is set; no pixels exist, and each drawing call below becomes a log line
    // instead.
    RecordingImage(int w, int h)
    {
        width = w;
        height = h;
    }
    // Each entry starts with the primitive's name and the destination rectangle; fills also carry
    // the colour and the draw mode number, so "fill (0,0,9,1) c9 0" is a fill with red 9 in mode
    // 0.
    void FillRect(const Rect& r, const Color& c, int mode) override { log.push_back("fill " + Str(r) + Str(c) + " " + std::to_string(mode)); }
    void DrawRect(const Rect& r, const Color&, int) override { log.push_back("rect " + Str(r)); }
    void ClearRect(const Rect& r) override { log.push_back("clear " + Str(r)); }
    // Blits log the destination point and the source rectangle actually copied, which is how the
    // tests see the source offset the context applies when it clips.
    void BlitImage(Image*, int x, int y, const Rect& s, const Color& c, int) override
    {
        log.push_back("blit " + std::to_string(x) + "," + std::to_string(y) + " " + Str(s) + Str(c));
    }
    void BlitImageStretched(Image*, const Rect& d, const Rect& s, const Rect& clip, const Color&, int, bool fast) override
    {
        log.push_back("stretch " + Str(d) + Str(s) + Str(clip) + (fast ? " fast" : ""));
    }
    // Rotated blits log the float position unrounded and the integer rotation centre; the clip and
    // the angle are not logged.
    void BlitImageRotated(Image*, float x, float y, const Rect& s, const Rect&, const Color&, int, double, int cx,
                          int cy) override
    {
        log.push_back("rotate " + std::to_string(x) + "," + std::to_string(y) + " " + Str(s) + " " + std::to_string(cx) +
                      "," + std::to_string(cy));
    }
    static std::string Str(const Rect& r)
    {
        return "(" + std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.width) + "," +
               std::to_string(r.height) + ")";
    }
    // The colour suffix names only the red channel and is empty for white, so the tests pick
    // colours whose red values differ, and an entry without "c" means white was passed.
    static std::string Str(const Color& c) { return c == Color::White ? "" : " c" + std::to_string(c.red); }
    std::vector<std::string> log;
};

// A source image that has only a size, for tests that look at the rectangles the context derives
// from it.
class SizedImage : public Image {
public:
    SizedImage(int w, int h)
    {
        width = w;
        height = h;
    }
};

using Log = std::vector<std::string>;

TEST(GraphicsTest, TranslationTruncatesTowardZeroAndClipOnlyShrinks)
{
    RecordingImage dest(100, 100);
    Graphics g(&dest);
    // Both offsets truncate to 0 here, so the fill below is logged at its own (10,0); the -0.7
    // does not round down to -1.
    g.Translate(0.7f, -0.7f);
    g.FillRect(10, 0, 5, 5);
    // Translations add up as floats and only the sum is truncated: 0.7 + 10 and -0.7 + 10 give
    // 10.7 and 9.3, hence (10, 9) rather than (10, 10).
    g.Translate(10.0f, 10.0f);
    g.ClipRect(0, 0, 50, 50);  // translated to (10, 9)
    EXPECT_EQ(g.GetClipRect(), Rect(10, 9, 50, 50));
    // A larger clip is intersected with the current one, so the clip does not grow.
    g.ClipRect(-100, -100, 1000, 1000);
    EXPECT_EQ(g.GetClipRect(), Rect(10, 9, 50, 50));
    // A clip that misses the current one leaves the empty rectangle (0,0,0,0), and the fill after
    // it still reaches the destination with that empty rectangle, red 0 and mode 0.
    g.ClipRect(200, 200, 5, 5);
    EXPECT_EQ(g.GetClipRect(), Rect(0, 0, 0, 0));
    g.FillRect(0, 0, 5, 5);
    EXPECT_EQ(dest.log, (Log{"fill (10,0,5,5) c0 0", "fill (0,0,0,0) c0 0"}));
}

TEST(GraphicsTest, FillAndOutlineSkipInvisibleColourAndSplitWhenClipped)
{
    RecordingImage dest(100, 100);
    Graphics g(&dest);
    // With alpha 0 neither the fill nor the outline reaches the destination, whatever the red
    // value.
    g.SetColor(Color(9, 0, 0, 0));
    g.FillRect(0, 0, 5, 5);
    g.DrawRect(0, 0, 5, 5);
    EXPECT_TRUE(dest.log.empty());
    // An opaque outline wholly inside the clip goes through as a single DrawRect.
    g.SetColor(Color(9, 0, 0, 255));
    g.DrawRect(0, 0, 9, 9);
    EXPECT_EQ(dest.log, (Log{"rect (0,0,9,9)"}));
    dest.log.clear();
    g.ClipRect(0, 0, 9, 100);  // the right edge at x = 9 falls outside
    // The outline covers columns and rows 0 to 9, so once clipped it is sent as four fills: the
    // top strip loses column 9, the bottom strip sits on row 9, the left strip spans rows 1 to 8,
    // and the right strip arrives with zero width.
    g.DrawRect(0, 0, 9, 9);
    EXPECT_EQ(dest.log, (Log{"fill (0,0,9,1) c9 0", "fill (0,9,9,1) c9 0", "fill (0,1,1,8) c9 0", "fill (9,1,0,8) c9 0"}));
}

TEST(GraphicsTest, DrawImageClipsAndOffsetsTheSource)
{
    RecordingImage dest(100, 100);
    SizedImage image(20, 10);
    Graphics g(&dest);
    g.ClipRect(5, 5, 50, 50);
    // The clip starts at (5,5), so this image is cut by 5 on the left and top: it is blitted at
    // (5,5) from source (5,5), leaving 15 x 5 of its 20 x 10 pixels.
    g.DrawImage(&image, 0, 0);
    g.DrawImage(&image, 60, 0);                        // wholly outside
    g.DrawImage(&image, 0, 0, Rect(1, 1, 20, 9));      // one pixel past the right edge
    g.DrawImage(&image, 10, 10, Rect(2, 3, 4, 5));
    g.SetColor(Color(200, 0, 0));
    g.DrawImage(&image, 10, 10);                       // not colorized: drawn white
    g.SetColorizeImages(true);
    g.DrawImage(&image, 10, 10);
    // Six calls give four entries: the calls wholly outside the clip and with a source past the
    // image's right edge log nothing.
    EXPECT_EQ(dest.log, (Log{"blit 5,5 (5,5,15,5)", "blit 10,10 (2,3,4,5)", "blit 10,10 (0,0,20,10)",
                             "blit 10,10 (0,0,20,10) c200"}));
}

TEST(GraphicsTest, StretchedAndRotatedFormsPassTheClipAlong)
{
    RecordingImage dest(100, 100);
    SizedImage image(7, 5);
    Graphics g(&dest);
    // The offset 2.5, 1 is truncated to (2,1) for the stretch's destination and the clip, but the
    // rotated calls get the exact floats, so 1.25 + 2.5 logs as 3.75.
    g.Translate(2.5f, 1);
    g.ClipRect(0, 0, 40, 40);
    g.SetFastStretch(true);
    g.DrawImage(&image, 1, 1, 30, 20);
    g.DrawImageRotated(&image, 1.25f, 2.0f, 0.5);
    const Rect part(1, 1, 4, 3);
    // The rotation centre is half the drawn part's size by integer division: 7 x 5 gives 3,2 and
    // the 4 x 3 part gives 2,1.
    g.DrawImageRotated(&image, 1, 2, 0.5, &part);
    EXPECT_EQ(dest.log, (Log{"stretch (3,2,30,20)(0,0,7,5)(2,1,40,40) fast", "rotate 3.750000,3.000000 (0,0,7,5) 3,2",
                             "rotate 3.500000,3.000000 (1,1,4,3) 2,1"}));
}

TEST(GraphicsTest, NinePatchPlacesCornersAndTilesEdgesInsideTheBox)
{
    MemoryImage source;
    std::vector<std::uint32_t> pixels(9 * 9, 0xFF0000FF);  // corners blue, edges green, centre red
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) {
            const bool midX = x >= 3 && x < 6, midY = y >= 3 && y < 6;
            if (midX && midY)
                pixels[static_cast<std::size_t>(y * 9 + x)] = 0xFFFF0000;
            else if (midX || midY)
                pixels[static_cast<std::size_t>(y * 9 + x)] = 0xFF00FF00;
        }
    source.SetPixels(pixels.data(), 9, 9);
    MemoryImage dest;
    std::vector<std::uint32_t> black(30 * 30, 0xFF000000);
    dest.SetPixels(black.data(), 30, 30);
    Graphics g(&dest);
    // The box spans x 2 to 18 and y 2 to 14. The 3-pixel corners leave 11 columns along the top,
    // tiled from x 5 as 5, 8, 11 and a 2-pixel piece at 14 to 15, and 7 rows down the left, ending
    // in a 1-pixel piece on row 11.
    g.DrawImageNinePatch(&source, Rect(2, 2, 17, 13), Rect(0, 0, 9, 9));
    EXPECT_EQ(dest.PixelAt(2, 2), 0xFF0000FFu);     // top-left corner
    EXPECT_EQ(dest.PixelAt(18, 14), 0xFF0000FFu);   // bottom-right corner
    EXPECT_EQ(dest.PixelAt(15, 3), 0xFF00FF00u);    // top edge, last partial tile
    EXPECT_EQ(dest.PixelAt(16, 3), 0xFF0000FFu);    // corner, not overdrawn by the edge
    EXPECT_EQ(dest.PixelAt(3, 11), 0xFF00FF00u);    // left edge, cut by the clip
    EXPECT_EQ(dest.PixelAt(15, 11), 0xFFFF0000u);   // centre
    EXPECT_EQ(dest.PixelAt(19, 8), 0xFF000000u);    // outside the box
    EXPECT_EQ(dest.PixelAt(8, 15), 0xFF000000u);
    Graphics(&dest).DrawImageNinePatch(&source, Rect(0, 0, 5, 5), Rect(0, 0, 0, 9));  // no middle: nothing
}

TEST(GraphicsTest, ColouredStringsFollowCaretCodes)
{
    RecordingImage dest(200, 50);
    FakeFont font;
    Graphics g(&dest);
    g.SetFont(&font);
    // The return value 30 is the width of the three drawn characters at 10 pixels each, not x plus
    // width; the font gets two calls, the first for the text before the code.
    EXPECT_EQ(g.DrawColoredString("^FF0000^Red", 5, 20, 0, -1), 30);
    ASSERT_EQ(font.calls.size(), 2u);
    EXPECT_EQ(font.calls[1].text, "Red");
    EXPECT_EQ(font.calls[1].color, Color(255, 0, 0, 255));
    // The colour set by the last code stays on the context after the call.
    EXPECT_EQ(g.GetColor(), Color(255, 0, 0, 255));

    struct Case {
        std::string text;
        std::string drawn;
    };
    const Case cases[] = {
        {"a^^b", "a"},                 // a caret with fewer than 8 characters left ends the scan
        {"a^^bcdefgh", "a^bcdefgh"},   // doubled caret with room: one caret
        {"x^zz00G0^y", "xy"},          // odd digits read as 0; the eighth character is skipped
    };
    for (const Case& c : cases) {
        font.calls.clear();
        g.DrawColoredString(c.text, 0, 0, 0, -1);
        std::string drawn;
        for (const auto& call : font.calls)
            drawn += call.text;
        EXPECT_EQ(drawn, c.drawn) << c.text;
    }
    // The last case's code reads as all zeros, so the context ends on opaque black.
    EXPECT_EQ(g.GetColor(), Color(0, 0, 0, 255));
}

TEST(GraphicsTest, ColouredStringJustificationMeasuresWithoutRecolouring)
{
    RecordingImage dest(200, 50);
    FakeFont font;
    Graphics g(&dest);
    g.SetFont(&font);
    g.SetColor(Color(1, 2, 3));
    // Justification 0 centres the visible width, 40 once the code is left out, in the 100-pixel
    // box: 10 + 30 = 40, and "cd" starts 20 pixels later at 60.
    g.DrawColoredString("ab^00FF00^cd", 10, 5, 100, 0);
    ASSERT_EQ(font.calls.size(), 2u);
    EXPECT_EQ(font.calls[0].x, 10 + (100 - 40) / 2);
    EXPECT_EQ(font.calls[0].color, Color(1, 2, 3));  // the prefix keeps the colour it had
    EXPECT_EQ(font.calls[1].x, 60);
    font.calls.clear();
    // With justification 1 and the last two arguments picking "cd" from index 2, only the selected
    // part is measured, and it ends at the box's right edge: 10 + 100 - 20 = 90.
    g.DrawColoredString("abcdef", 10, 5, 100, 1, true, 2, 2);
    ASSERT_EQ(font.calls.size(), 1u);
    EXPECT_EQ(font.calls[0].text, "cd");
    EXPECT_EQ(font.calls[0].x, 90);
}

TEST(GraphicsTest, WordWrapBreaksAtSpacesNewlinesAndOverlongWords)
{
    RecordingImage dest(200, 200);
    FakeFont font;
    Graphics g(&dest);
    g.SetFont(&font);
    struct Case {
        std::string text;
        int width;
        std::vector<std::string> lines;
        int height, widest;
    };
    // Each height is ascent 8, plus 12 for every line after the first, plus the 4 pixels from
    // baseline to line bottom; widest is the width in pixels of the widest line.
    const Case cases[] = {
        {"ab cd ef", 50, {"ab cd", "ef"}, 8 + 12 + 4, 50},
        {"ab   cd", 30, {"ab ", "cd"}, 8 + 12 + 4, 30},  // the last space seen is the break
        {"ab\n  cd", 100, {"ab", "  cd"}, 24, 40},
        {"abcdefg", 30, {"abc", "def", "g"}, 8 + 24 + 4, 30},
        {"abc", 5, {"a", "b", "c"}, 8 + 36 + 4, 10},  // the empty remainder still takes a line
        {"^FF0000^ab cd", 25, {"^FF0000^ab", "cd"}, 24, 20},
    };
    for (const Case& c : cases) {
        font.calls.clear();
        int widest = -1;
        // widest starts at -1, so a value the call never wrote would not match any case.
        const int height = g.DrawWordWrapped(Rect(0, 100, c.width, 50), c.text, -1, -1, &widest);
        std::vector<std::string> lines;
        // Colour codes lead to calls with empty text, so only non-empty calls count as lines.
        for (const auto& call : font.calls)
            if (!call.text.empty())
                lines.push_back(call.text);
        std::vector<std::string> expected = c.lines;
        // The font receives text with the code taken out, so the expected first line loses its
        // 8-character prefix.
        for (auto& line : expected)
            if (line.rfind("^FF0000^", 0) == 0)
                line = line.substr(8);
        EXPECT_EQ(lines, expected) << c.text;
        EXPECT_EQ(height, c.height) << c.text;
        EXPECT_EQ(widest, c.widest) << c.text;
    }
    EXPECT_EQ(g.GetColor(), Color(0, 0, 0, 255));  // restored after the red code
}

TEST(GraphicsTest, ContextWithoutDestinationAcceptsEverything)
{
    // A context with no destination: each call below has to return without an image to draw on.
    Graphics g;
    FakeFont font;
    SizedImage image(4, 4);
    g.SetFont(&font);
    g.SetColor(Color(255, 255, 255));
    g.FillRect(0, 0, 10, 10);
    g.DrawRect(0, 0, 10, 10);
    g.ClearRect(0, 0, 10, 10);
    g.DrawImage(&image, 0, 0);
    g.DrawImage(&image, 0, 0, 8, 8);
    g.DrawImageRotated(&image, 0, 0, 1.0);
    g.DrawImageNinePatch(&image, Rect(0, 0, 10, 10), Rect(0, 0, 3, 3));
    EXPECT_EQ(g.DrawWordWrapped(Rect(0, 0, 30, 30), "measure me"), 8 + 36 + 4);  // mea/sur/e/me
    // With no destination the clip is empty.
    EXPECT_EQ(g.GetClipRect(), Rect(0, 0, 0, 0));
    // Create returns a new context that the test owns; it shares the original's destination, here
    // none.
    std::unique_ptr<Graphics> copy(g.Create());
    EXPECT_EQ(copy->GetDestImage(), g.GetDestImage());
}

}  // namespace
}  // namespace Zest
