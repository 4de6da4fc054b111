/*
 * Tests ImageFont, which measures and draws strings from FontData layers. It picks the active
 * layers by point size and tags, and scales glyph rectangles, metrics and images when the
 * requested size or scale differs from a layer's own. Glyphs are drawn through a Graphics context
 * in order buckets. Most tests build descriptors through DescriptorFixture with a solid fake
 * picture, so drawn pixels equal the fill colour. Two tests load a stored descriptor: one compares
 * against a stored picture, the other checks drawing from several threads. Canvas and PixelsOf
 * create opaque canvases and copy their pixels for whole-image comparisons.
 */
#include "framework/app/LoadImageFont.h"
#include "framework/app/ZestAppBase.h"
#include "framework/fonts/FontMath.h"
#include "framework/fonts/ImageFont.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageLib.h"
#include "framework/graphics/MemoryImage.h"
#include "tests/fonts/FontTestSupport.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace Zest {
namespace {

using Zest::Test::DescriptorFixture;

// An opaque canvas of w x h pixels of one colour.
std::unique_ptr<MemoryImage> Canvas(int w, int h, std::uint32_t argb)
{
    auto image = std::make_unique<MemoryImage>();
    std::vector<std::uint32_t> pixels(std::size_t(w) * h, argb);
    image->SetPixels(pixels.data(), w, h);
    return image;
}

std::vector<std::uint32_t> PixelsOf(MemoryImage& image)
{
    const std::uint32_t* p = image.GetPixels();
    // Copies width x height pixels into a vector, so the result can be compared after the canvas
    // is drawn on again.
    return std::vector<std::uint32_t>(p, p + std::size_t(image.GetWidth()) * image.GetHeight());
}

// A font whose glyph picture is solid white: 'a' and 'b' are 4 x 10 and 6 x 12 glyphs.
constexpr const char* kTwoChars =
    "SetDefaultPointSize 10;\n"
    "CreateLayer Main; LayerSetImage Main 'white.png'; LayerSetPointSize Main 10;\n"
    "LayerSetImageMap Main ('a' 'b') ((0 0 4 10) (4 0 6 12));\n"
    "LayerSetCharWidths Main ('a' 'b') (5 6);\n"
    "LayerSetAscent Main 10;\n";

TEST(ImageFontTest, TwoLayerLineMatchesTheStoredPicture)
{
    ImageFont font(Zest::Test::SourcePath("tests/fonts/fixtures/two_layer.txt").string(), AppFontImageLoader(nullptr), AppFontErrorReporter(nullptr));
    ASSERT_TRUE(font.Data().IsLoaded()) << font.Data().LastError();
    EXPECT_EQ(font.Data().ImageCount(), 1u) << "both layers name glyphs.png";
    ASSERT_EQ(font.ActiveLayers().size(), 2u);

    auto canvas = Canvas(64, 14, 0xFF204080u);
    Graphics g(canvas.get());
    int width = 0;
    font.DrawStringEx(&g, 2, 9, "ABC Test", Color(255, 220, 0), nullptr, nullptr, &width);
    // Drawing reports the same width that StringWidth measures, so both follow the same advance
    // rules.
    EXPECT_EQ(width, font.StringWidth("ABC Test"));
    EXPECT_EQ(width, 6 * 3 + 3 + 6 - 1 + 6 + 6 + 5) << "'Te' is kerned by -1; 'AB' is not a pair";

    const std::string golden = Zest::Test::SourcePath("tests/fonts/fixtures/two_layer_line.png").string();
    ImageLib::Image actual(canvas->GetWidth(), canvas->GetHeight());
    actual.pixels = PixelsOf(*canvas);
    // With the update environment variable set, the stored picture is first rewritten from this
    // run, which makes the comparison below pass by construction.
    if (std::getenv("VANTRO_UPDATE_GOLDEN")) {
        ASSERT_TRUE(ImageLib::WritePNGImage(golden, actual));
    }
    const auto expected = ImageLib::GetImage(golden, false);
    ASSERT_TRUE(expected) << "missing " << golden << " (VANTRO_UPDATE_GOLDEN=1 writes it)";
    EXPECT_EQ(expected->pixels, actual.pixels);
}

TEST(ImageFontTest, DrawingFromSeveralThreadsGivesTheSamePictures)
{
    const std::string path = Zest::Test::SourcePath("tests/fonts/fixtures/two_layer.txt").string();
    auto render = [&](ImageFont& font) {
        auto canvas = Canvas(200, 12, 0xFF000000u);
        Graphics g(canvas.get());
        // x cycles through 0 to 6, so the 50 drawings overlap and the result depends on every
        // glyph's blending.
        for (int i = 0; i < 50; ++i) font.DrawString(&g, i % 7, 9, "Test ABC est BAT", Color(200, 100, 50), g.GetClipRect());
        return PixelsOf(*canvas);
    };
    ImageFont reference(path, AppFontImageLoader(nullptr), AppFontErrorReporter(nullptr));
    const auto want = render(reference);
    std::vector<std::vector<std::uint32_t>> got(4);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            // Each thread draws with its own Duplicate. Duplicate returns a Font owned here, cast
            // back because render needs an ImageFont.
            std::unique_ptr<Font> own(reference.Duplicate());
            got[t] = render(static_cast<ImageFont&>(*own));
        });
    for (auto& thread : threads) thread.join();
    // Every thread must reproduce the single-threaded picture exactly.
    for (const auto& pixels : got) EXPECT_EQ(pixels, want);
}

// An application that keeps its pop-ups instead of showing them.
class PopupApp : public ZestAppBase {
public:
    // Records each pop-up instead of showing it.
    void Popup(const std::string& text) override { popups.push_back(text); }
    std::vector<std::string> popups;
};

TEST(ImageFontTest, DescriptorErrorsAreShownOnceThroughTheApplicationsPopup)
{
    const auto path = (Zest::Test::ScratchDir() / "broken.txt").string();
    std::ofstream(path) << "CreateLayer Main;\nLayerSetImage Main 'no_such_picture.png';\nLayerSetAscent Main 3;\nBogus;\n";
    PopupApp app;
    const std::unique_ptr<ImageFont> font = LoadImageFont(path, &app);
    ASSERT_EQ(app.popups.size(), 1u);
    EXPECT_EQ(app.popups[0], "Font Descriptor Error in " + path +
                                 "\r\nFailed to Load Image on Line 2:\r\n\r\nLayerSetImage Main 'no_such_picture.png'");
    // LoadImageFont still returns a font after the failure; it measures nothing.
    EXPECT_EQ(font->StringWidth("abc"), 0);
    // A descriptor file that does not exist also reaches the application, as a second pop-up.
    LoadImageFont((Zest::Test::ScratchDir() / "absent.txt").string(), &app);
    EXPECT_EQ(app.popups.size(), 2u);
}

TEST(ImageFontTest, MetricsTakeTheLargestAscentAndHeightAndFirstThenMinPadding)
{
    DescriptorFixture fixture;
    ImageFont font(fixture.Load(
        "SetDefaultPointSize 10;\n"
        "CreateLayer A; LayerSetImage A 'a.png'; LayerSetPointSize A 10;\n"
        "LayerSetImageMap A ('x') ((0 0 4 9));\n"
        "LayerSetAscent A 7; LayerSetAscentPadding A 3; LayerSetLineSpacingOffset A -1;\n"
        "CreateLayer B; LayerSetImage B 'a.png'; LayerSetPointSize B 10;\n"
        "LayerSetImageMap B ('x') ((0 0 4 11));\n"
        "LayerSetAscent B 5; LayerSetAscentPadding B 1; LayerSetLineSpacingOffset B 2;\n"));
    struct Case {
        int pointSize;
        int ascent, height, padding, lineSpacingOffset;
    };
    // At 10 points, A gives ascent 7, B's glyph gives height 11, the smaller padding 1 wins, and
    // the line spacing offset is B's 2. The other sizes multiply these by pointSize / 10 and
    // truncate. At 15: 10.5 becomes 10, 16.5 becomes 16, 1.5 becomes 1, and 3. At 5: 3.5 becomes
    // 3, 5.5 becomes 5, 0.5 becomes 0, and 1.
    const Case cases[] = {{10, 7, 11, 1, 2}, {15, 10, 16, 1, 3}, {5, 3, 5, 0, 1}};
    // Measured through a const view: the first query after a size change re-prepares the layers.
    const Font& measured = font;
    for (const Case& c : cases) {
        font.SetPointSize(c.pointSize);
        EXPECT_EQ(measured.GetAscent(), c.ascent) << c.pointSize;
        EXPECT_EQ(measured.GetHeight(), c.height) << c.pointSize;
        EXPECT_EQ(measured.GetAscentPadding(), c.padding) << c.pointSize;
        EXPECT_EQ(measured.GetLineSpacingOffset(), c.lineSpacingOffset) << c.pointSize;
        EXPECT_EQ(measured.GetDescent(), c.height - c.ascent);
        EXPECT_EQ(measured.GetLineSpacing(), c.height + c.lineSpacingOffset);
    }
}

TEST(ImageFontTest, LayersAreChosenByPointRangeAndTags)
{
    DescriptorFixture fixture;
    // Small covers 0 to 11 inclusive and Large covers 12 with no upper bound. Bold needs both of
    // its tags, and Upright drops out when Italic is set.
    const auto data = fixture.Load(
        "SetDefaultPointSize 10;\n"
        "CreateLayer Small; LayerPointRange Small 0 11; LayerSetCharWidths Small ('a') (1);\n"
        "CreateLayer Large; LayerPointRange Large 12 -1; LayerSetCharWidths Large ('a') (2);\n"
        "CreateLayer Bold; LayerRequireTags Bold ('bold' 'big'); LayerSetCharWidths Bold ('a') (4);\n"
        "CreateLayer Upright; LayerExcludeTags Upright ('Italic'); LayerSetCharWidths Upright ('a') (8);\n");
    ASSERT_TRUE(data->IsLoaded()) << data->LastError();
    struct Case {
        int pointSize;
        std::vector<std::string> tags;
        int width;  // widths are powers of two, so the sum names the active layers
    };
    // 11 still selects Small and 12 switches to Large. A single bold tag does not activate Bold.
    // Tag case is ignored, and italic removes Upright.
    const Case cases[] = {
        {10, {}, 1 | 8},
        {11, {}, 1 | 8},
        {12, {}, 2 | 8},
        {500, {"Italic"}, 2},
        {10, {"bold"}, 1 | 8},
        {10, {"BIG", "Bold"}, 1 | 4 | 8},
        {10, {"big", "bold", "italic"}, 1 | 4},
    };
    for (const Case& c : cases) {
        // A new font per case shares the same data, so tags and sizes from earlier cases do not
        // carry over.
        ImageFont font(data);
        font.SetPointSize(c.pointSize);
        for (const auto& tag : c.tags) EXPECT_TRUE(font.AddTag(tag));
        // CharWidth takes the widest layer, so the active layers are summed by hand.
        font.Prepare();
        int sum = 0;
        for (const auto& active : font.ActiveLayers()) sum += active->baseLayer->chars['a'].width;
        EXPECT_EQ(sum, c.width) << c.pointSize;
    }
}

TEST(ImageFontTest, TagsCompareUpperCasedAndChangesRechooseTheLayers)
{
    DescriptorFixture fixture;
    ImageFont font(fixture.Load("CreateLayer Bold; LayerRequireTags Bold ('bold'); LayerSetCharWidths Bold ('a') (4);"));
    // Bold needs a tag that is not yet set, so no layer is active and the width is 0.
    EXPECT_EQ(font.CharWidth('a'), 0);
    EXPECT_TRUE(font.AddTag("Bold"));
    // Tags compare upper-cased, so BOLD duplicates Bold and is refused.
    EXPECT_FALSE(font.AddTag("BOLD"));
    EXPECT_TRUE(font.HasTag("bold"));
    // No explicit Prepare is needed: the tag change alone re-chooses the layers.
    EXPECT_EQ(font.CharWidth('a'), 4);
    EXPECT_TRUE(font.RemoveTag("bOLD"));
    // Removing a tag that is absent returns false.
    EXPECT_FALSE(font.RemoveTag("bold"));
    EXPECT_EQ(font.CharWidth('a'), 0);
}

TEST(ImageFontTest, AFontWithoutActiveLayersOrWithFailedDataMeasuresAndDrawsNothing)
{
    DescriptorFixture fixture;
    fixture.fill = 0xFFFFFFFFu;
    // The range 20 to 30 excludes the default 10 points; the second text fails to load, so even
    // Main stays inactive.
    const std::string outOfRange = std::string(kTwoChars) + "LayerPointRange Main 20 30;";
    const std::string failing = std::string(kTwoChars) + "Oops;";
    for (const std::string& text : {outOfRange, failing}) {
        ImageFont font(fixture.Load(text));
        EXPECT_TRUE(font.ActiveLayers().empty());
        EXPECT_EQ(font.StringWidth("abab"), 0);
        EXPECT_EQ(font.CharWidth('a'), 0);
        EXPECT_EQ(font.GetHeight(), 0);
        EXPECT_EQ(font.GetAscent(), 0);
        EXPECT_EQ(font.GetLineSpacing(), 0);
        auto canvas = Canvas(20, 20, 0xFF000000u);
        Graphics g(canvas.get());
        int width = -1;
        font.DrawStringEx(&g, 0, 15, "ab", Color::White, nullptr, nullptr, &width);
        // Drawing still reports a width, and it is 0; the canvas keeps its black.
        EXPECT_EQ(width, 0);
        EXPECT_EQ(PixelsOf(*canvas), std::vector<std::uint32_t>(400, 0xFF000000u));
    }
}

TEST(ImageFontTest, KerningAppliesOnlyToThePairAndSpacingOnlyBetweenCharacters)
{
    DescriptorFixture fixture;
    fixture.fill = 0xFFFFFFFFu;
    // Spacing is added after every character except the last, so "a" is 5 while "ab" gains the
    // spacing and the pair's kerning.
    ImageFont font(fixture.Load(std::string(kTwoChars) + "LayerSetKerningPairs Main ('ab') (-2); LayerSetSpacing Main 1;"));
    struct Case {
        const char* text;
        int width;
    };
    const Case cases[] = {{"a", 5}, {"ab", 5 + 6 - 2 + 1}, {"ba", 6 + 5 + 1}, {"aab", 5 + 5 + 1 + 6 - 2 + 1}, {"", 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(font.StringWidth(c.text), c.width) << c.text;
        int drawn = -1;
        // A null Graphics measures without drawing and gives the same width.
        font.DrawStringEx(nullptr, 7, 0, c.text, Color::White, nullptr, nullptr, &drawn);
        EXPECT_EQ(drawn, c.width) << c.text;
    }
    // The second argument is the preceding character: b after a takes the a-b kerning plus
    // spacing, while a after b takes only spacing.
    EXPECT_EQ(font.CharWidthKern('b', 'a'), 6 - 2 + 1);
    EXPECT_EQ(font.CharWidthKern('a', 'b'), 5 + 1);
    EXPECT_EQ(font.CharWidth('b'), 6);
    font.SetPointSize(20);  // glyphs drawn at 10 points: everything doubles
    EXPECT_EQ(font.StringWidth("ab"), 10 + 12 - 2);
    // Kerning and spacing combine into -1 before scaling. At 20 points that gives 10 + 12 - 2; at
    // 15 points the -1.5 truncates to -1.
    font.SetPointSize(15);  // 1.5: trunc(7.5) + trunc(9) + trunc(-1.5)
    EXPECT_EQ(font.StringWidth("ab"), 7 + 9 - 1);
}

TEST(ImageFontTest, TheCharacterMapAppliesToMeasuringKerningAndDrawing)
{
    DescriptorFixture fixture;
    fixture.fill = 0xFFFFFFFFu;
    ImageFont font(fixture.Load(std::string(kTwoChars) + "LayerSetKerningPairs Main ('ab') (-2); SetCharMap ('x' 'y') ('a' 'b');"));
    // x and y measure as a and b, including the a-b kerning.
    EXPECT_EQ(font.StringWidth("xy"), 5 + 6 - 2);
    EXPECT_EQ(font.CharWidthKern('y', 'x'), 6 - 2);
    std::vector<Rect> glyphs;
    // Baseline 10 minus ascent 10 puts both glyphs at y 0. The mapped b comes first at x 0, then a
    // at x 6, with no b-a kerning.
    font.DrawStringEx(nullptr, 0, 10, "yx", Color::White, nullptr, &glyphs, nullptr);
    const std::vector<Rect> want = {Rect(0, 0, 6, 12), Rect(6, 0, 4, 10)};
    EXPECT_EQ(glyphs, want);
}

// Bytes of 0x80 and more (accented letters in the code page) are negative as char: they must
// index the same tables as any other character, in the descriptor and in the font.
TEST(ImageFontTest, UpperHalfCharactersMeasureKernMapAndDrawLikeAnyOther)
{
    DescriptorFixture fixture;
    fixture.fill = 0xFFFFFFFFu;
    ImageFont font(fixture.Load(
        "SetDefaultPointSize 10;\n"
        "CreateLayer Main; LayerSetImage Main 'white.png'; LayerSetPointSize Main 10;\n"
        "LayerSetImageMap Main ('\xE9' '\xFF') ((0 0 4 10) (4 0 6 12));\n"
        "LayerSetCharWidths Main ('\xE9' '\xFF') (5 6);\n"
        "LayerSetAscent Main 10;\n"
        "LayerSetKerningPairs Main ('\xE9\xFF') (-2);\n"
        "SetCharMap ('\xC9') ('\xE9');"));
    ASSERT_TRUE(font.Data().IsLoaded()) << font.Data().LastError();
    EXPECT_EQ(font.CharWidth('\xE9'), 5);
    EXPECT_EQ(font.CharWidth('\xC9'), 5) << "mapped onto e acute";
    // A byte with no glyph measures 0.
    EXPECT_EQ(font.CharWidth('\x80'), 0);
    EXPECT_EQ(font.StringWidth("\xE9\xFF"), 5 + 6 - 2);
    // Only the listed order forms a kerning pair.
    EXPECT_EQ(font.StringWidth("\xFF\xE9"), 6 + 5);
    std::vector<Rect> glyphs;
    font.DrawStringEx(nullptr, 0, 10, "\xFF\xC9", Color::White, nullptr, &glyphs, nullptr);
    EXPECT_EQ(glyphs, (std::vector<Rect>{Rect(0, 0, 6, 12), Rect(6, 0, 4, 10)}));
}

TEST(ImageFontTest, GlyphsComeFromTheLayerImageAtNativeSizeAndFromAScaledCopyOtherwise)
{
    DescriptorFixture fixture;
    fixture.fill = 0x80FF0000u;  // half-transparent red
    const auto data = fixture.Load(kTwoChars);
    ImageFont font(data);
    ASSERT_EQ(font.ActiveLayers().size(), 1u);
    const ActiveFontLayer& direct = *font.ActiveLayers()[0];
    // At the layer's own size, the active layer borrows the data's image and owns nothing.
    EXPECT_FALSE(direct.OwnsImage());
    EXPECT_EQ(direct.image, data->Layers()[0]->image);
    EXPECT_EQ(direct.scaledRects['b'], Rect(4, 0, 6, 12));

    font.SetPointSize(20);
    font.SetWhitenGlyphs(true);
    font.Prepare();
    const ActiveFontLayer& scaled = *font.ActiveLayers()[0];
    EXPECT_TRUE(scaled.OwnsImage());
    // At 20 points each glyph is scaled by 2 and packed side by side in a new image. a becomes 8 x
    // 20 at x 0, b becomes 12 x 24 at x 8, and the image is 20 wide and as tall as b.
    EXPECT_EQ(scaled.scaledRects['a'], Rect(0, 0, 8, 20));
    EXPECT_EQ(scaled.scaledRects['b'], Rect(8, 0, 12, 24));
    ASSERT_NE(scaled.image, nullptr);
    EXPECT_EQ(scaled.image->GetWidth(), 20);
    EXPECT_EQ(scaled.image->GetHeight(), 24);
    // Inside a: whitening sets RGB to white and keeps the fill's half alpha.
    const std::uint32_t inside = scaled.image->PixelAt(3, 5);
    EXPECT_EQ(inside & 0x00FFFFFFu, 0x00FFFFFFu) << "whitened";
    EXPECT_NEAR(int(inside >> 24), 128, 2) << "alpha kept";
    // Row 22 lies below a's 20 rows, so it stays transparent.
    EXPECT_EQ(scaled.image->PixelAt(3, 22) >> 24, 0u) << "below 'a' nothing was drawn";

    font.SetPointSize(10);
    // Scale 2 at 10 points gives the same rectangles as 20 points at scale 1.
    font.SetScale(2.0);  // the scale alone also leaves the native path
    font.Prepare();
    EXPECT_TRUE(font.ActiveLayers()[0]->OwnsImage());
    EXPECT_EQ(font.ActiveLayers()[0]->scaledRects['b'], Rect(8, 0, 12, 24));
}

TEST(ImageFontTest, ExtremeScalesMakeNoHugeGlyphImages)
{
    DescriptorFixture fixture;
    fixture.fill = 0xFFFFFFFFu;
    ImageFont font(fixture.Load(kTwoChars));
    auto canvas = Canvas(16, 16, 0xFF000000u);
    Graphics g(canvas.get());
    // Huge, negative, zero and enormous scales all leave the layer without a glyph image.
    // Measuring and drawing must still run, and draw nothing.
    for (double scale : {1e6, 3000.0, -2.0, 0.0, 1e300}) {
        font.SetScale(scale);
        font.Prepare();
        ASSERT_EQ(font.ActiveLayers().size(), 1u);
        EXPECT_EQ(font.ActiveLayers()[0]->image, nullptr) << scale;
        font.StringWidth("abba");
        font.DrawString(&g, 0, 10, "abba", Color::White, g.GetClipRect());
    }
    EXPECT_EQ(PixelsOf(*canvas), std::vector<std::uint32_t>(256, 0xFF000000u));
    font.SetScale(1e6);
    // Measuring still scales without the image: 5 x 1e6.
    EXPECT_EQ(font.CharWidth('a'), 5000000);
}

TEST(ImageFontTest, DuplicateSharesTheDataAndCopiesTheScaledImages)
{
    DescriptorFixture fixture;
    fixture.fill = 0xFFFFFFFFu;
    ImageFont font(fixture.Load(kTwoChars));
    font.SetPointSize(15);
    font.AddTag("Shiny");
    font.Prepare();
    std::unique_ptr<Font> copy(font.Duplicate());
    auto& dup = static_cast<ImageFont&>(*copy);
    // The copy shares the same FontData object and keeps the point size and tags.
    EXPECT_EQ(&dup.Data(), &font.Data());
    EXPECT_EQ(dup.GetPointSize(), 15);
    EXPECT_TRUE(dup.HasTag("SHINY"));
    ASSERT_EQ(dup.ActiveLayers().size(), 1u);
    // The scaled image is a separate object with equal pixels.
    EXPECT_NE(dup.ActiveLayers()[0]->image, font.ActiveLayers()[0]->image);
    EXPECT_EQ(PixelsOf(*dup.ActiveLayers()[0]->image), PixelsOf(*font.ActiveLayers()[0]->image));
    EXPECT_EQ(dup.StringWidth("ab"), font.StringWidth("ab"));
    // 12 and 10 at 15 points give 18 and 15.
    EXPECT_EQ(dup.GetHeight(), 18) << "the copy keeps the prepared metrics: 12 at 1.5 times";
    EXPECT_EQ(dup.GetAscent(), 15);
}

TEST(ImageFontTest, GlyphColourAndOrderArithmetic)
{
    const struct {
        int mult, color, add, want;
    } components[] = {{255, 255, 0, 255}, {250, 255, 10, 255}, {128, 200, 0, 100}, {0, 255, 7, 7},
                      {255, 100, -200, 0}, {160, 255, 0, 160}};
    for (const auto& c : components) EXPECT_EQ(GlyphComponent(c.mult, c.color, c.add), c.want) << c.mult << " " << c.add;
    const struct {
        int charOrder, baseOrder, want;
    } orders[] = {{0, 0, 128}, {-200, 0, 0}, {0, 300, 255}, {-128, 0, 0}, {127, 0, 255}, {-1, -1, 126},
                  {2147483647, 2147483647, 255}};
    for (const auto& o : orders) EXPECT_EQ(OrderBucket(o.charOrder, o.baseOrder), o.want) << o.charOrder << " " << o.baseOrder;
}

TEST(ImageFontTest, DrawOrderBucketsClampAndKeepInsertionOrder)
{
    DescriptorFixture fixture;
    fixture.fill = 0xFFFFFFFFu;
    // Three solid layers covering the same pixels, created in the order Top, Low1, Low2.
    const auto data = fixture.Load(
        "CreateLayer Top; LayerSetImage Top 'w.png'; LayerSetImageMap Top ('x') ((0 0 2 2));\n"
        "LayerSetCharWidths Top ('x') (2); LayerSetAscent Top 2;\n"
        "CreateLayerFrom Low1 Top; CreateLayerFrom Low2 Top;\n"
        "LayerSetColorMult Top (255 0 0 255); LayerSetBaseOrder Top 300;\n"
        "LayerSetColorMult Low1 (0 255 0 255); LayerSetBaseOrder Low1 -200;\n"
        "LayerSetColorMult Low2 (0 0 255 255); LayerSetCharOrders Low2 ('x') (-129);\n");
    ImageFont font(data);
    auto canvas = Canvas(2, 2, 0xFF000000u);
    Graphics g(canvas.get());
    font.DrawString(&g, 0, 2, "x", Color::White, Rect(0, 0, 2, 2));
    // Low1 at -200 and Low2 at -129 both clamp to bucket 0 and are drawn before Top.
    EXPECT_EQ(canvas->PixelAt(1, 1) & 0xFF00FFFFu, 0xFF000000u) << "Top (300 -> bucket 255) is drawn last, in red";
    EXPECT_GT(canvas->PixelAt(1, 1) & 0x00FF0000u, 0x00F00000u);

    fixture.fill = 0xFFFFFFFFu;
    ImageFont lows(fixture.Load(
        "CreateLayer Low1; LayerSetImage Low1 'w.png'; LayerSetImageMap Low1 ('x') ((0 0 2 2));\n"
        "LayerSetCharWidths Low1 ('x') (2); LayerSetAscent Low1 2; CreateLayerFrom Low2 Low1;\n"
        "LayerSetColorMult Low1 (0 255 0 255); LayerSetBaseOrder Low1 -200;\n"
        "LayerSetColorMult Low2 (0 0 255 255); LayerSetCharOrders Low2 ('x') (-129);\n"));
    auto second = Canvas(2, 2, 0xFF000000u);
    Graphics g2(second.get());
    lows.DrawString(&g2, 0, 2, "x", Color::White, Rect(0, 0, 2, 2));
    // With equal buckets, layers are drawn in creation order, so Low2 covers Low1.
    EXPECT_EQ(second->PixelAt(0, 0) & 0xFFFFFF00u, 0xFF000000u) << "both fall into bucket 0; the later, blue, lies on top";
    EXPECT_GT(second->PixelAt(0, 0) & 0xFFu, 0xF0u);
}

TEST(ImageFontTest, ThePoolOf4096GlyphsBoundsOneDrawing)
{
    DescriptorFixture fixture;
    fixture.fill = 0xFFFFFFFFu;
    ImageFont font(fixture.Load(
        "CreateLayer Dot; LayerSetImage Dot 'w.png'; LayerSetImageMap Dot ('.') ((0 0 1 1));\n"
        "LayerSetCharWidths Dot ('.') (1); LayerSetAscent Dot 1;"));
    auto canvas = Canvas(5000, 1, 0xFF000000u);
    Graphics g(canvas.get());
    std::vector<Rect> glyphs;
    int width = 0;
    // A 5000-dot string is measured and located in full, but only the first 4096 glyphs are drawn.
    font.DrawStringEx(&g, 0, 1, std::string(5000, '.'), Color::White, nullptr, &glyphs, &width);
    EXPECT_EQ(width, 5000);
    EXPECT_EQ(glyphs.size(), 5000u);
    EXPECT_EQ(glyphs[4999], Rect(4999, 0, 1, 1));
    EXPECT_EQ(canvas->PixelAt(4095, 0), 0xFFFFFFFFu);
    // Pixel 4096 is the first glyph past the pool and stays black.
    EXPECT_EQ(canvas->PixelAt(4096, 0), 0xFF000000u);
}

TEST(ImageFontTest, DrawingRestoresTheContextAndUsesTheLayerDrawMode)
{
    DescriptorFixture fixture;
    fixture.fill = 0xFF404040u;
    ImageFont font(fixture.Load(std::string(kTwoChars) + "LayerSetDrawMode Main 1;"));
    auto canvas = Canvas(20, 20, 0xFF101010u);
    Graphics g(canvas.get());
    g.SetColor(Color(1, 2, 3, 4));
    font.DrawString(&g, 0, 10, "a", Color::White, Rect(0, 0, 20, 20));
    // Draw mode 1 adds the glyph to the canvas: 0x10 + 0x40 = 0x50 per channel.
    EXPECT_EQ(canvas->PixelAt(1, 1), 0xFF505050u) << "additive: 0x10 + 0x40";
    // x 5 lies outside a's 4-pixel glyph.
    EXPECT_EQ(canvas->PixelAt(5, 1), 0xFF101010u);
    // Drawing restores the context's colour, colorize flag and draw mode afterward.
    EXPECT_EQ(g.GetColor(), Color(1, 2, 3, 4));
    EXPECT_FALSE(g.GetColorizeImages());
    EXPECT_EQ(g.GetDrawMode(), 0);
}

TEST(ImageFontTest, GlyphRectanglesAndTranslation)
{
    DescriptorFixture fixture;
    fixture.fill = 0xFFFFFFFFu;
    ImageFont font(fixture.Load(std::string(kTwoChars) + "LayerSetCharOffsets Main ('b') ((1 2)); LayerSetOffset Main (0 -1);"));
    std::vector<Rect> glyphs;
    font.DrawStringEx(nullptr, 3, 20, "ab", Color::White, nullptr, &glyphs, nullptr);
    // y = char offset y - ascent + layer offset y + baseline
    const std::vector<Rect> want = {Rect(3, 9, 4, 10), Rect(3 + 5 + 1, 11, 6, 12)};
    EXPECT_EQ(glyphs, want);

    auto canvas = Canvas(30, 30, 0xFF000000u);
    Graphics g(canvas.get());
    g.Translate(10, 5);
    // The translation shifts the glyph by (10, 5) on the canvas.
    font.DrawString(&g, 0, 10, "a", Color::White, g.GetClipRect());
    // The glyph of 'a' (4 x 10) lands at (0 + 10, 10 - 10 - 1 + 5) = (10, 4).
    const struct {
        int x, y;
        std::uint32_t want;
    } probes[] = {{10, 4, 0xFFFFFFFFu}, {13, 13, 0xFFFFFFFFu}, {10, 3, 0xFF000000u}, {9, 4, 0xFF000000u},
                  {14, 13, 0xFF000000u}, {13, 14, 0xFF000000u}};
    for (const auto& probe : probes) EXPECT_EQ(canvas->PixelAt(probe.x, probe.y), probe.want) << probe.x << "," << probe.y;
}

}  // namespace
}  // namespace Zest
