/*
 * Tests DrawRecording, a target that Graphics draws into and that later replays the drawing onto a
 * DDImage. The first test runs each case twice on identically painted screens: once drawn
 * directly, once recorded and replayed. It wants identical pixels. The second test checks when
 * Same calls two recordings equal: same calls, same size, and sources whose content stamp and
 * alpha flags have not changed. Any deferred closure makes two recordings unequal.
 */
#include "framework/graphics/DrawRecording.h"

#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Zest {
namespace {

// A 24 x 16 picture with every alpha class: opaque, clear and half-seen pixels in a gradient.
void Paint(MemoryImage& image)
{
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 24; ++x) {
            // Columns 0 to 7 are opaque, 8 to 15 clear and 16 to 23 at alpha 128.
            const std::uint32_t alpha = x < 8 ? 255u : (x < 16 ? 0u : 128u);
            pixels.push_back(alpha << 24 | std::uint32_t(x * 10) << 16 | std::uint32_t(y * 15) << 8 | 0x40u);
        }
    }
    image.SetPixels(pixels.data(), 24, 16);
}

// A 64 x 48 screen with something on it already, as drawing lands on an earlier picture.
void PaintScreen(DDImage& screen)
{
    // Both screens of a case get the same two fills, so the replay lands on the same earlier
    // picture as the direct drawing.
    screen.CreateBlank(64, 48);
    screen.FillRect(Rect(0, 0, 64, 48), Color(20, 40, 60), 0);
    screen.FillRect(Rect(10, 10, 30, 20), Color(200, 100, 50), 0);
}

struct Case {
    std::string name;
    std::function<void(Graphics&, MemoryImage& source)> draw;
};

const std::vector<Case>& Cases()
{
    // The cases cover Graphics state (draw mode, colourising, fractional translation, clipping,
    // fast stretch) and direct calls on GetDestImage.
    static const std::vector<Case> cases = {
        {"fill", [](Graphics& g, MemoryImage&) { g.SetColor(Color(255, 0, 0, 100)); g.FillRect(5, 5, 30, 20); }},
        {"additive fill",
         [](Graphics& g, MemoryImage&) {
             g.SetDrawMode(DRAW_MODE_ADDITIVE);
             g.SetColor(Color(90, 90, 90));
             g.FillRect(0, 0, 40, 40);
         }},
        {"outline", [](Graphics& g, MemoryImage&) { g.SetColor(Color(0, 255, 0)); g.DrawRect(3, 4, 20, 10); }},
        {"clear", [](Graphics& g, MemoryImage&) { g.ClearRect(12, 12, 9, 9); }},
        {"blit", [](Graphics& g, MemoryImage& s) { g.DrawImage(&s, 7, 9); }},
        {"tinted part",
         [](Graphics& g, MemoryImage& s) {
             g.SetColorizeImages(true);
             g.SetColor(Color(255, 128, 0, 200));
             g.DrawImage(&s, 30, 2, Rect(4, 2, 14, 10));
         }},
        {"translated and clipped",
         [](Graphics& g, MemoryImage& s) {
             g.Translate(3.5f, 2.25f);
             g.ClipRect(10, 10, 20, 12);
             g.DrawImage(&s, 5, 5);
         }},
        {"filtered stretch", [](Graphics& g, MemoryImage& s) { g.DrawImage(&s, 2, 3, 50, 40); }},
        {"fast stretch",
         [](Graphics& g, MemoryImage& s) {
             g.SetFastStretch(true);
             g.DrawImage(&s, Rect(1, 1, 40, 30), Rect(2, 2, 20, 12));
         }},
        {"rotated", [](Graphics& g, MemoryImage& s) { g.DrawImageRotated(&s, 20.5f, 12.0f, 0.7); }},
        {"nine patch",
         [](Graphics& g, MemoryImage& s) { g.DrawImageNinePatch(&s, Rect(0, 0, 60, 44), Rect(0, 0, 24, 16)); }},
        {"line and mirrored blit",
         [](Graphics& g, MemoryImage& s) {
             // These calls go straight to the Image under Graphics, bypassing its state, so the
             // recording must capture Image calls too.
             g.GetDestImage()->DrawLine(1.0, 2.0, 50.0, 40.0, Color(255, 255, 0), 0);
             g.GetDestImage()->BlitImageMirrored(&s, 20, 20, Rect(0, 0, 24, 16), Color::White, 0);
             g.GetDestImage()->BlitImageStretchedMirrored(&s, Rect(0, 20, 40, 20), Rect(0, 0, 24, 16),
                                                          Rect(0, 0, 64, 48), Color::White, 0, false);
         }},
        {"spans",
         [](Graphics& g, MemoryImage&) {
             const Span spans[] = {{3, 4, 10}, {4, 2, 20}, {5, 0, 64}};
             g.GetDestImage()->FillSpans(spans, 3, Color(0, 0, 255, 150), 0);
         }},
    };
    return cases;
}

TEST(DrawRecordingTest, ReplayDrawsExactlyWhatDrawingDirectlyDraws)
{
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        MemoryImage source;
        Paint(source);
        DDImage direct;
        PaintScreen(direct);
        Graphics toDirect(&direct);
        c.draw(toDirect, source);

        DDImage replayed;
        PaintScreen(replayed);
        DrawRecording recording;
        // Reset gives the recording the screen's 64 x 48 size; the second test shows that
        // recordings of different sizes are not Same.
        recording.Reset(64, 48);
        Graphics toRecording(&recording);
        c.draw(toRecording, source);
        // Each case, the clear-only one included, must leave something in the recording.
        EXPECT_FALSE(recording.Empty());
        recording.Replay(replayed);

        // Compares all 64 * 48 pixels at once.
        const std::vector<std::uint32_t> want(direct.GetPixels(), direct.GetPixels() + 64 * 48);
        const std::vector<std::uint32_t> got(replayed.GetPixels(), replayed.GetPixels() + 64 * 48);
        EXPECT_EQ(got, want);
    }
}

TEST(DrawRecordingTest, SameOnlyWhenTheSameDrawingIsAskedOfTheSameContent)
{
    MemoryImage source;
    Paint(source);
    // Records a solid fill and one blit of the source at x; width sets the recording's size.
    const auto record = [&](DrawRecording& recording, int x, int width = 64) {
        recording.Reset(width, 48);
        Graphics g(&recording);
        g.SetColor(Color(10, 20, 30));
        g.FillRect(0, 0, 64, 48);
        g.DrawImage(&source, x, 4);
    };
    DrawRecording first;
    DrawRecording second;
    record(first, 5);
    record(second, 5);
    EXPECT_TRUE(first.Same(second));

    record(second, 6);
    EXPECT_FALSE(first.Same(second)) << "another place";
    record(second, 5, 63);
    EXPECT_FALSE(first.Same(second)) << "another size";

    // New pixels in the same picture object make an earlier recording differ, so Same looks at the
    // picture's content, not only its address; recording first again restores equality.
    source.FillRect(Rect(0, 0, 2, 2), Color::White, 0);  // same picture object, new pixels
    record(second, 5);
    EXPECT_FALSE(first.Same(second));
    record(first, 5);
    EXPECT_TRUE(first.Same(second));
    // ForceAlphaFlags changes how the picture is drawn without touching its pixels, and that too
    // breaks Same.
    source.ForceAlphaFlags(false, false);  // same pixels, drawn as opaque from now on
    record(second, 5);
    EXPECT_FALSE(first.Same(second));

    // A copy gets its own content stamp, so a recording of the copy would not match one of the
    // original.
    MemoryImage copy(source);  // equal pixels, but another picture that may change on its own
    EXPECT_NE(copy.GetContentStamp(), source.GetContentStamp());

    // Drawing kept as a closure cannot be compared, so it is never taken as a repeat.
    record(first, 5);
    record(second, 5);
    int deferredRuns = 0;
    first.Defer([&](Image&) { ++deferredRuns; });
    second.Defer([&](Image&) { ++deferredRuns; });
    EXPECT_FALSE(first.Same(second));
    DDImage target;
    PaintScreen(target);
    // Replay runs the deferred closure once, against the target it replays onto; the second
    // recording was never replayed.
    first.Replay(target);
    EXPECT_EQ(deferredRuns, 1);
}

}  // namespace
}  // namespace Zest
