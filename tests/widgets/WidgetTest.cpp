/*
 * Tests Widget's helpers: the colour table, digit counting, digits drawn from an image strip,
 * centred text with a shadow, and the hand cursor shown on hover, which passes from the widget
 * through its manager to the application. FixedFont gives the text tests known metrics and logs
 * each draw, so expected positions can be worked out by hand.
 */
#include "framework/widgets/Widget.h"

#include "framework/app/ZestAppBase.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/widgets/WidgetManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Zest {
namespace {

// Every character 5 pixels wide, ascent 8, height 10; remembers what it was asked to draw.
class FixedFont : public Font {
public:
    FixedFont()
    {
        ascent = 8;
        height = 10;
    }
    int StringWidth(const std::string& text) const override { return 5 * static_cast<int>(text.size()); }
    void DrawString(Graphics* g, int px, int py, const std::string& text, const Color& color, const Rect&) override
    {
        // Each entry records the text, its absolute position with the Graphics translation added,
        // and the colour's red component, which is enough to tell the shadow from the main text.
        drawn.push_back(text + "@" + std::to_string(px + static_cast<int>(g->GetTranslateX())) + "," +
                        std::to_string(py + static_cast<int>(g->GetTranslateY())) + " r" + std::to_string(color.red));
    }
    // The copy includes the drawn log, so a duplicated font starts with its source's history.
    std::unique_ptr<Font> Duplicate() const override { return std::make_unique<FixedFont>(*this); }
    std::vector<std::string> drawn;
};

// Reading past the end grows the table to index + 1 with default colours (index 2 gives size 3);
// SetColor grows it the same way and marks the widget dirty.
TEST(WidgetTest, ColourTableGrowsWithDefaultsAndMarksDirty)
{
    Widget widget;
    widget.dirty = false;
    EXPECT_EQ(widget.GetColor(2), Color());
    EXPECT_EQ(widget.colors.size(), 3u);
    widget.SetColor(4, Color(1, 2, 3, 4));
    EXPECT_EQ(widget.colors.size(), 5u);
    EXPECT_EQ(widget.GetColor(4), Color(1, 2, 3, 4));
    EXPECT_TRUE(widget.dirty);
    const int rgb[][3] = {{10, 20, 30}, {40, 50, 60}};
    // SetColors replaces the whole table with the given RGB rows, adding alpha 255.
    widget.SetColors(rgb, 2);
    EXPECT_EQ(widget.colors, (std::vector<Color>{Color(10, 20, 30, 255), Color(40, 50, 60, 255)}));
}

TEST(WidgetTest, NumberOfDigits)
{
    Widget widget;
    // Zero counts as one digit, and the largest int has 10.
    const std::pair<int, int> rows[] = {{0, 1}, {9, 1}, {10, 2}, {99, 2}, {100, 3}, {2147483647, 10}};
    for (const auto& [number, digits] : rows)
        EXPECT_EQ(widget.GetNumDigits(number), digits) << number;
}

TEST(WidgetTest, NumberFromStripDrawsOneTenthPerDigit)
{
    MemoryImage strip;  // ten 3 x 2 cells, cell d coloured (d * 20, 0, 0)
    strip.CreateBlank(30, 2);
    Graphics paint(&strip);
    for (int digit = 0; digit < 10; ++digit) {
        paint.SetColor(Color(digit * 20, 0, 0));
        paint.FillRect(digit * 3, 0, 3, 2);
    }
    MemoryImage target;
    target.CreateBlank(40, 10);
    Graphics g(&target);
    Widget widget;
    // The strip is 30 wide, so each digit cell is 30 / 10 = 3 pixels; with a gap of 2, the cells
    // start 5 pixels apart.
    widget.WriteNumberFromStrip(&g, 407, 1, 1, &strip, 2);  // cells at x 1, 6, 11
    // Which cell landed at a pixel (blending may round the red by one), or -1 for none.
    const auto digitAt = [&](int px, int py) {
        const std::uint32_t pixel = target.PixelAt(px, py);
        // A zero top byte means nothing was drawn; otherwise, adding 10 before dividing by 20
        // rounds the red, so 79 or 80 both read as digit 4.
        return (pixel >> 24) == 0 ? -1 : static_cast<int>(((pixel >> 16) & 0xff) + 10) / 20;
    };
    const int expected[] = {-1, 4, 4, 4, -1, -1, 0, 0, 0, -1, -1, 7, 7, 7, -1};
    for (int px = 0; px < 15; ++px)
        EXPECT_EQ(digitAt(px, 1), expected[px]) << px;
    // Cells are 2 rows tall from y 1, so y 2 is covered and y 3 is empty.
    EXPECT_EQ(digitAt(3, 2), 4);
    EXPECT_EQ(digitAt(3, 3), -1);
}

TEST(WidgetTest, CenteredLineWithShadowAndItsRectangle)
{
    FixedFont font;
    Graphics g;
    g.SetFont(&font);
    g.Translate(100, 200);
    Widget widget;
    widget.Resize(0, 0, 60, 30);
    // "abcd" is 4 x 5 = 20 wide, centred in 60 at x 20; the baseline at 20 minus ascent 8 gives
    // top 12, and the height is 10.
    const Rect line = widget.WriteCenteredLine(&g, 20, "abcd", Color(255, 0, 0), Color(7, 0, 0), 1, 2);
    EXPECT_EQ(line, Rect(20, 12, 20, 10));
    // The shadow is drawn first, offset by (1,2) with red 7: 20+1+100, 20+2+200 = 121,222; the
    // main text then goes at 120,220.
    EXPECT_EQ(font.drawn, (std::vector<std::string>{"abcd@121,222 r7", "abcd@120,220 r255"}));

    Graphics noFont;
    // Without a font, nothing is drawn and an empty Rect comes back.
    EXPECT_EQ(widget.WriteCenteredLine(&noFont, 20, "abcd"), Rect());
}

// The finger goes widget -> manager -> application; a widget in no manager changes nothing.
TEST(WidgetTest, FingerFollowsHoverThroughTheManagerToTheApplicationCursor)
{
    ZestAppBase app;
    Widget widget;
    widget.doFinger = true;
    app.cursorNum = CursorNumber(CursorShape::TextBeam);
    widget.MouseEnter();
    // Before the widget is listed, MouseEnter leaves the application's cursor untouched.
    EXPECT_EQ(app.cursorNum, CursorNumber(CursorShape::TextBeam));

    const std::unique_ptr<WidgetManager> manager = app.CreateWidgetManager();
    manager->AddWidget(&widget);
    widget.MouseEnter();
    EXPECT_EQ(app.cursorNum, CursorNumber(CursorShape::Hand));
    widget.MouseLeave();
    EXPECT_EQ(app.cursorNum, CursorNumber(CursorShape::Arrow));
    // With doFinger off, entering no longer sets the hand, so the arrow remains.
    widget.doFinger = false;
    widget.MouseEnter();
    EXPECT_EQ(app.cursorNum, CursorNumber(CursorShape::Arrow));
    manager->RemoveWidget(&widget);
}

}  // namespace
}  // namespace Zest
