#include "framework/widgets/WidgetManager.h"

#include "framework/fonts/SysFont.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/widgets/Widget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Zest {
namespace {

// Paints a little past its own rectangle in one colour, so the clip shows, and counts its draws.
class PaintWidget : public Widget {
public:
    PaintWidget(Rect rect, Color paint) : color(paint) { Resize(rect); }
    void Draw(Graphics* g) override
    {
        ++draws;
        g->SetColor(color);
        g->FillRect(-5, -5, width + 10, height + 10);
    }
    Color color;
    int draws = 0;
};

constexpr Color kRed(255, 0, 0);
constexpr Color kGreen(0, 255, 0);
constexpr Color kBlue(0, 0, 255);
constexpr Color kWhite(255, 255, 255);

class DrawScreenTest : public ::testing::Test {
protected:
    DrawScreenTest()
    {
        screen.CreateBlank(100, 100);
        screen.FillRect(Rect(0, 0, 100, 100), Color::Black, 0);  // as the display makes its screen
        manager.Resize(100, 100);
        manager.SetScreenImage(&screen);
        manager.AddWidget(&backdrop);
    }
    std::uint32_t At(int px, int py) const { return screen.PixelAt(px, py); }

    MemoryImage screen;
    PaintWidget backdrop{Rect(0, 0, 100, 100), kBlue};
    PaintWidget panel{Rect(20, 20, 40, 40), kRed};
    PaintWidget cursor{Rect(0, 0, 10, 10), kWhite};
    WidgetManager manager;
};

TEST_F(DrawScreenTest, DrawsEachWidgetTranslatedAndClippedOnlyWhenDirty)
{
    manager.AddWidget(&panel);
    EXPECT_TRUE(manager.DrawScreen());
    EXPECT_EQ(At(20, 20), kRed.ToPacked());
    EXPECT_EQ(At(59, 59), kRed.ToPacked());
    EXPECT_EQ(At(19, 20), kBlue.ToPacked());  // the paint beyond the panel was clipped away
    EXPECT_EQ(At(60, 59), kBlue.ToPacked());
    EXPECT_FALSE(backdrop.dirty);
    EXPECT_FALSE(panel.dirty);

    EXPECT_FALSE(manager.DrawScreen());  // nothing changed
    panel.MarkDirty();
    EXPECT_TRUE(manager.DrawScreen());
    EXPECT_EQ(backdrop.draws, 1);
    EXPECT_EQ(panel.draws, 2);

    panel.clip = false;
    panel.MarkDirty();
    manager.DrawScreen();
    EXPECT_EQ(At(15, 15), kRed.ToPacked());
}

TEST_F(DrawScreenTest, HidingUncoversAndNothingIsDrawnWithoutAScreen)
{
    manager.AddWidget(&panel);
    manager.DrawScreen();
    panel.SetVisible(false);
    manager.SetScreenImage(nullptr);
    EXPECT_FALSE(manager.DrawScreen());
    EXPECT_TRUE(backdrop.dirty);  // kept for when the display is back
    manager.SetScreenImage(&screen);
    EXPECT_TRUE(manager.DrawScreen());
    EXPECT_EQ(At(30, 30), kBlue.ToPacked());
}

TEST_F(DrawScreenTest, RestackedDirtyWidgetDoesNotPaintOverWhatIsNowAboveIt)
{
    PaintWidget top(Rect(30, 30, 10, 10), kGreen);
    manager.AddWidget(&top);
    manager.AddWidget(&panel);
    manager.DrawScreen();
    panel.MarkDirty();  // changed while on top: nothing above it to spread to
    manager.PutInFront(&panel, &backdrop);
    manager.DrawScreen();
    EXPECT_EQ(At(35, 35), kGreen.ToPacked());
    EXPECT_EQ(At(25, 25), kRed.ToPacked());
}

TEST_F(DrawScreenTest, OverlayMovesOverACachedCopyWithoutRedrawingTheRest)
{
    manager.AddWidget(&panel);
    cursor.SetOverlay(true);
    manager.AddWidget(&cursor);
    EXPECT_TRUE(manager.DrawScreen());
    EXPECT_EQ(At(5, 5), kWhite.ToPacked());
    const int backdropDraws = backdrop.draws;
    const int panelDraws = panel.draws;

    cursor.Move(25, 25);
    EXPECT_TRUE(manager.DrawScreen());
    EXPECT_EQ(At(5, 5), kBlue.ToPacked());   // the old place shows what was under it
    EXPECT_EQ(At(30, 30), kWhite.ToPacked());
    EXPECT_EQ(At(40, 40), kRed.ToPacked());
    EXPECT_EQ(backdrop.draws, backdropDraws);
    EXPECT_EQ(panel.draws, panelDraws);

    panel.MarkDirty();  // a change below the overlay shows with the overlay kept on top
    manager.DrawScreen();
    EXPECT_EQ(At(30, 30), kWhite.ToPacked());
    EXPECT_EQ(backdrop.draws, backdropDraws);

    cursor.SetVisible(false);  // no overlay left: everything is drawn straight to the screen
    EXPECT_TRUE(manager.DrawScreen());
    EXPECT_EQ(At(30, 30), kRed.ToPacked());
    EXPECT_EQ(backdrop.draws, backdropDraws + 1);
    manager.RemoveWidget(&cursor);
}

TEST_F(DrawScreenTest, WidgetsAboveAnOverlayAndANewScreenAreDrawnInFull)
{
    cursor.SetOverlay(true);
    manager.AddWidget(&cursor);
    manager.AddWidget(&panel);  // an ordinary widget above the overlay
    manager.DrawScreen();
    panel.color = kGreen;
    panel.MarkDirty();  // nothing below the overlay changed
    EXPECT_TRUE(manager.DrawScreen());
    EXPECT_EQ(At(30, 30), kGreen.ToPacked());

    MemoryImage other;  // the display came back with a new screen
    other.CreateBlank(100, 100);
    other.FillRect(Rect(0, 0, 100, 100), Color::Black, 0);
    manager.SetScreenImage(&other);
    manager.MarkAllDirty();
    EXPECT_TRUE(manager.DrawScreen());
    EXPECT_EQ(other.PixelAt(90, 90), kBlue.ToPacked());
    EXPECT_EQ(other.PixelAt(5, 5), kWhite.ToPacked());
    EXPECT_EQ(other.PixelAt(30, 30), kGreen.ToPacked());
    manager.SetScreenImage(&screen);
    manager.RemoveWidget(&cursor);
}

// Shows a picture at its origin, as a screen shows its background.
class PictureWidget : public Widget {
public:
    PictureWidget(Rect rect, MemoryImage& shown) : picture(shown) { Resize(rect); }
    void Draw(Graphics* g) override { g->DrawImage(&picture, 0, 0); }
    MemoryImage& picture;
};

TEST_F(DrawScreenTest, AScreenRedrawingTheSamePictureLeavesThePixelsAlone)
{
    MemoryImage sign;
    sign.CreateBlank(10, 10);
    sign.FillRect(Rect(0, 0, 10, 10), kGreen, 0);
    PictureWidget signWidget{Rect(70, 70, 10, 10), sign};
    manager.AddWidget(&panel);
    manager.AddWidget(&signWidget);
    manager.DrawScreen();
    const auto drawnOnce = screen.GetContentStamp();

    backdrop.MarkDirty();  // as a screen does on every update, asking for the same picture
    EXPECT_TRUE(manager.DrawScreen());
    EXPECT_EQ(backdrop.draws, 2);
    EXPECT_EQ(panel.draws, 2);
    EXPECT_FALSE(backdrop.dirty);
    EXPECT_EQ(screen.GetContentStamp(), drawnOnce) << "the same picture was drawn over itself";
    EXPECT_TRUE(manager.DrawnAreas().empty());

    // Whatever would change a pixel is drawn: another colour, ...
    panel.color = kGreen;
    backdrop.MarkDirty();
    manager.DrawScreen();
    EXPECT_EQ(At(30, 30), kGreen.ToPacked());
    EXPECT_FALSE(manager.DrawnAreas().empty());
    // ... new pixels in a picture a widget shows, ...
    sign.FillRect(Rect(0, 0, 10, 10), kRed, 0);
    backdrop.MarkDirty();
    manager.DrawScreen();
    EXPECT_EQ(At(75, 75), kRed.ToPacked());
    // ... drawing on the screen from outside the pass, ...
    screen.FillRect(Rect(0, 0, 10, 10), kWhite, 0);
    backdrop.MarkDirty();
    manager.DrawScreen();
    EXPECT_EQ(At(5, 5), kBlue.ToPacked());
    // ... and asking for everything again.
    const auto beforeAll = screen.GetContentStamp();
    manager.MarkAllDirty();
    manager.DrawScreen();
    EXPECT_NE(screen.GetContentStamp(), beforeAll);
    manager.RemoveWidget(&signWidget);
}

TEST_F(DrawScreenTest, UnderAStillOverlayTheSamePictureAgainLeavesThePixelsAlone)
{
    manager.AddWidget(&panel);
    cursor.SetOverlay(true);
    manager.AddWidget(&cursor);
    manager.DrawScreen();
    const auto drawnOnce = screen.GetContentStamp();
    backdrop.MarkDirty();
    EXPECT_TRUE(manager.DrawScreen());
    EXPECT_EQ(screen.GetContentStamp(), drawnOnce);

    cursor.Move(50, 50);  // the overlay moves while the screen under it repeats itself
    backdrop.MarkDirty();
    EXPECT_TRUE(manager.DrawScreen());
    EXPECT_EQ(At(5, 5), kBlue.ToPacked());
    EXPECT_EQ(At(55, 55), kWhite.ToPacked());
    EXPECT_EQ(At(45, 45), kRed.ToPacked());
    manager.RemoveWidget(&cursor);
}

TEST_F(DrawScreenTest, CursorWidgetDrawsItsImageWithTheHotSpotOnThePointer)
{
    MemoryImage arrow;
    arrow.CreateBlank(6, 4);
    Graphics(&arrow).FillRect(0, 0, 6, 4);  // opaque black
    manager.cursorWidget->image = &arrow;
    manager.cursorWidget->Resize(0, 0, 6, 4);
    manager.showCursorWidget = true;
    manager.AddWidget(manager.cursorWidget.get());
    manager.MouseMove(50, 50);
    EXPECT_EQ(manager.cursorWidget->x, 47);
    EXPECT_EQ(manager.cursorWidget->y, 48);
    manager.DrawScreen();
    EXPECT_EQ(At(47, 48), Color::Black.ToPacked());
    EXPECT_EQ(At(52, 51), Color::Black.ToPacked());
    EXPECT_EQ(At(53, 51), kBlue.ToPacked());
    manager.RemoveWidget(manager.cursorWidget.get());
}

// Draws a word in white with a system font, which only display images take.
class LabelWidget : public Widget {
public:
    explicit LabelWidget(Rect rect) { Resize(rect); }
    void Draw(Graphics* g) override
    {
        g->SetFont(&font);
        g->SetColor(kWhite);
        g->DrawString("Wm", 2, 20);
    }
    SysFont font{"Arial", 12};
};

// The words of the label as the screen shows them: the label's pixels of a drawn screen.
std::vector<std::uint32_t> LabelPixels(const DDImage& screen, const Rect& label)
{
    std::vector<std::uint32_t> pixels;
    for (int y = label.y; y < label.Bottom(); ++y)
        for (int x = label.x; x < label.Right(); ++x)
            pixels.push_back(screen.PixelAt(x, y));
    return pixels;
}

TEST(DrawScreenTextTest, SystemFontTextStaysVisibleUnderAnOverlay)
{
    const Rect labelRect(30, 30, 40, 30);
    const auto drawn = [&](bool withOverlay, bool moveOverlay) {
        DDImage screen;
        screen.CreateBlank(100, 100);
        screen.FillRect(Rect(0, 0, 100, 100), Color::Black, 0);
        WidgetManager manager;
        manager.Resize(100, 100);
        manager.SetScreenImage(&screen);
        PaintWidget backdrop{Rect(0, 0, 100, 100), Color::Black};
        LabelWidget label{labelRect};
        PaintWidget cursor{Rect(0, 0, 10, 10), kRed};
        manager.AddWidget(&backdrop);
        manager.AddWidget(&label);
        if (withOverlay) {
            cursor.SetOverlay(true);
            manager.AddWidget(&cursor);
        }
        manager.DrawScreen();
        if (moveOverlay) {  // the overlay redraw restores the label from the saved copy
            cursor.Move(80, 80);
            manager.DrawScreen();
        }
        std::vector<std::uint32_t> pixels = LabelPixels(screen, labelRect);
        manager.RemoveWidget(&backdrop);
        manager.RemoveWidget(&label);
        if (withOverlay)
            manager.RemoveWidget(&cursor);
        return pixels;
    };
    const std::vector<std::uint32_t> plain = drawn(false, false);
    const auto lit = std::count_if(plain.begin(), plain.end(), [](std::uint32_t p) { return (p & 0xFFFFFFu) != 0; });
    ASSERT_GT(lit, 20) << "the label drew no text at all";
    EXPECT_EQ(drawn(true, false), plain);
    EXPECT_EQ(drawn(true, true), plain);
}

}  // namespace
}  // namespace Zest
