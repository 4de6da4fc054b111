// A scene drawn through every kind of Graphics operation, compared pixel for pixel with a
// stored picture. When the picture is missing, the test writes it beside the build and fails,
// so a new one is looked at before it is committed.
#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageLib.h"
#include "framework/graphics/MemoryImage.h"
#include "tests/graphics/FakeFont.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace Zest {
namespace {

MemoryImage Picture(int w, int h, std::uint32_t (*pixel)(int, int, int, int))
{
    std::vector<std::uint32_t> p(static_cast<std::size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p[static_cast<std::size_t>(y * w + x)] = pixel(x, y, w, h);
    MemoryImage image;
    image.SetPixels(p.data(), w, h);
    return image;
}

// A card: cream face, red border, rounded see-through corners, a soft shadow edge.
std::uint32_t CardPixel(int x, int y, int w, int h)
{
    const int dx = std::min(x, w - 1 - x), dy = std::min(y, h - 1 - y);
    if (dx < 3 && dy < 3 && std::hypot(3 - dx, 3 - dy) > 3.2)
        return 0;
    if (dx == 0 || dy == 0)
        return 0x80400000;
    if (dx < 3 || dy < 3)
        return 0xFFC02020;
    return ((x / 4 + y / 4) % 2) ? 0xFFF8F0E0 : 0xFFE8E0D0;
}

std::uint32_t BackgroundPixel(int x, int y, int w, int h)
{
    return 0xFF000000u | static_cast<std::uint32_t>(20 + 60 * y / h) << 16 | static_cast<std::uint32_t>(90 + 80 * x / w) << 8 | 60u;
}

// A glow: white with alpha falling off from the middle.
std::uint32_t GlowPixel(int x, int y, int w, int h)
{
    const double d = std::hypot(x - w / 2.0 + 0.5, y - h / 2.0 + 0.5) / (w / 2.0);
    const double a = std::max(0.0, 1.0 - d);
    return static_cast<std::uint32_t>(a * 255) << 24 | 0xFFE080;
}

// A 9 x 9 frame piece: dark corners, blue edges, light centre.
std::uint32_t PanelPixel(int x, int y, int, int)
{
    const bool midX = x >= 3 && x < 6, midY = y >= 3 && y < 6;
    if (midX && midY)
        return 0xC0D0E0F0;
    if (midX || midY)
        return 0xFF3050A0;
    return 0xFF203040;
}

MemoryImage RenderScene()
{
    MemoryImage screen = Picture(200, 150, BackgroundPixel);
    MemoryImage card = Picture(30, 40, CardPixel);
    MemoryImage glow = Picture(24, 24, GlowPixel);
    MemoryImage panel = Picture(9, 9, PanelPixel);
    Test::FakeFont font;
    font.drawBoxes = true;
    Graphics g(&screen);
    g.DrawImageNinePatch(&panel, Rect(4, 4, 80, 50), Rect(0, 0, 9, 9));
    g.DrawImage(&card, 10, 90);
    g.DrawImage(&card, Rect(46, 90, 45, 50), Rect(0, 0, 30, 40));  // filtered stretch
    g.SetFastStretch(true);
    g.DrawImage(&card, 100, 96, 20, 26);
    g.DrawImageRotated(&card, 130.0f, 80.0f, 0.5);
    g.SetDrawMode(DRAW_MODE_ADDITIVE);
    g.DrawImage(&glow, 150, 20);
    g.SetDrawMode(DRAW_MODE_NORMAL);
    g.SetColorizeImages(true);
    g.SetColor(Color(80, 160, 255, 200));
    g.DrawImage(&card, 164, 100);
    g.SetColor(Color(255, 255, 0, 96));
    g.FillRect(90, 10, 50, 30);
    g.SetColor(Color::White);
    g.DrawRect(89, 9, 51, 31);
    Graphics text(g);
    text.Translate(8.6f, 0.0f);
    text.ClipRect(0, 60, 120, 20);
    text.SetFont(&font);
    text.SetColor(Color(255, 255, 255));
    text.DrawColoredString("Lap ^FF4040^3^^5", 0, 72, 110, 0);
    return screen;
}

TEST(GoldenSceneTest, SceneMatchesTheStoredPicture)
{
    MemoryImage scene = RenderScene();
    const std::string stored = Zest::Test::SourcePath("tests/graphics/fixtures/scene.png").string();
    auto golden = ImageLib::GetImage(stored, false);
    if (!golden) {
        ImageLib::Image out(scene.GetWidth(), scene.GetHeight());
        std::copy(scene.GetPixels(), scene.GetPixels() + out.pixels.size(), out.pixels.begin());
        const std::string written = Zest::Test::BuildPath("scene.png").string();
        ImageLib::WritePNGImage(written, out);
        FAIL() << "no stored picture; wrote " << written << " to look at and commit as " << stored;
    }
    ASSERT_EQ(golden->width, scene.GetWidth());
    ASSERT_EQ(golden->height, scene.GetHeight());
    int differing = 0;
    for (int y = 0; y < scene.GetHeight(); ++y)
        for (int x = 0; x < scene.GetWidth(); ++x)
            differing += golden->pixels[static_cast<std::size_t>(y * scene.GetWidth() + x)] != scene.PixelAt(x, y);
    EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace Zest
