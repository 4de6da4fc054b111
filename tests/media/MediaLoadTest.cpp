// The generated media loaded with the game's own loaders: every picture through the image
// loader (with its extension and alpha-picture rules), the four fonts through the font
// descriptor reader, every effect and track through the sound file reader.
#include "tests/media/MediaFiles.h"

#include "framework/app/LoadImageFont.h"
#include "framework/audio/AudioFile.h"
#include "framework/fonts/ImageFont.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageLib.h"
#include "framework/graphics/MemoryImage.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace Vantro::Test {
namespace {

namespace fs = std::filesystem;

// Passes the path unchanged, so a name without an extension exercises the image loader's own
// extension search.
std::unique_ptr<Zest::ImageLib::Image> Load(const std::string& relative)
{
    return Zest::ImageLib::GetImage((MediaDir() / relative).string());
}

// Pixels are stored row-major with `width` per row, and the top byte is alpha. y is widened to
// size_t before the multiply.
uint32_t Alpha(const Zest::ImageLib::Image& image, int x, int y)
{
    return image.pixels[static_cast<size_t>(y) * image.width + x] >> 24;
}

// Walks the whole generated tree, but only .png and .jpg files, because ReadPictureSize reads no
// other format.
TEST(MediaLoadTest, EveryPictureLoadsAtTheSizeItsHeaderGives)
{
    int loaded = 0;
    for (const auto& entry : fs::recursive_directory_iterator(MediaDir())) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".png" && ext != ".jpg")
            continue;
        const auto image = Zest::ImageLib::GetImage(entry.path().string());
        ASSERT_TRUE(image) << entry.path();
        const auto header = ReadPictureSize(entry.path());
        ASSERT_TRUE(header.has_value());
        EXPECT_EQ(image->width, header->width) << entry.path();
        EXPECT_EQ(image->height, header->height) << entry.path();
        ++loaded;
    }
    // Requiring more than 150 pictures stops a missing or empty tree from passing with no checks.
    EXPECT_GT(loaded, 150);
}

TEST(MediaLoadTest, NamesWithoutExtensionFindTheirPictures)
{
    for (const char* name : {"cards/Card05", "cards/Card313", "cards/_Card", "cards/Back", "cards/Flip",
                             "cards/Rollover", "game/Cars", "game/Paused", "UI/Pause", "UI/Menu_over",
                             "UI/OptionsRollover", "UI/Interface_Score", "transitions/transimg"})
        EXPECT_TRUE(Load(name)) << name;
}

// The card pictures are 61 × 74, so index 30 + 37 * 61 is the pixel (30, 37) at the mask's centre,
// and pixels[0] is its top-left corner.
TEST(MediaLoadTest, CardMaskRoundsTheCornersAndKeepsTheFace)
{
    const auto mask = Load("cards/_Card");
    ASSERT_TRUE(mask);
    // The game takes the mask's blue channel as each card pixel's alpha.
    EXPECT_EQ(mask->pixels[0] & 0xFF, 0u);
    EXPECT_EQ(mask->pixels[30 + 37 * 61] & 0xFF, 255u);
    EXPECT_EQ(mask->pixels[30] & 0xFF, 255u) << "top edge middle is part of the card";
    // Back is loaded through the same loader, so its alpha shows that the mask was applied: clear
    // at the corner and opaque at the centre.
    const auto back = Load("cards/Back");
    ASSERT_TRUE(back);
    EXPECT_EQ(Alpha(*back, 0, 0), 0u);
    EXPECT_EQ(Alpha(*back, 30, 37), 255u);
}

TEST(MediaLoadTest, ButtonsAreSolidInTheMiddleAndClearInTheCorners)
{
    // The buttons' hit test clicks only on pixels with alpha.
    for (const char* name : {"UI/x.png", "UI/Ok.png", "buttons/Play.png", "UI/Pause", "UI/speaker.png",
                             "UI/Easy.png", "course/PalmIslandNoRollover.png", "UI/PalmIsland.png"}) {
        const auto image = Load(name);
        ASSERT_TRUE(image) << name;
        EXPECT_EQ(Alpha(*image, 0, 0), 0u) << name;
        // Integer halves give the centre pixel, e.g. (30, 37) for a 61 × 74 picture.
        EXPECT_EQ(Alpha(*image, image->width / 2, image->height / 2), 255u) << name;
    }
}

// Cars is a 768 × 192 sheet of 48-pixel cells, 16 per row. Frame f sits in column f % 16 and row f
// / 16, and +24 reaches the cell centre; frame 30 gives x = 14 * 48 + 24 = 696 and y = 72.
TEST(MediaLoadTest, CarsSheetHasBothCarsInEveryUsedFrame)
{
    const auto cars = Load("game/Cars");
    ASSERT_TRUE(cars);
    for (int frame : {0, 8, 16, 30, 32, 40, 62}) {
        const int x = (frame % 16) * 48 + 24, y = (frame / 16) * 48 + 24;
        EXPECT_EQ(Alpha(*cars, x, y), 255u) << "frame " << frame;
        // Offsetting by -23 lands one pixel inside the cell's top-left corner, which must be
        // clear.
        EXPECT_EQ(Alpha(*cars, x - 23, y - 23), 0u) << "frame " << frame;
    }
    // Beside the stripe on the body of frame 0 (player) and frame 32 (computer).
    const uint32_t player = cars->pixels[(24 + 6) * cars->width + 24 - 14];
    // Row 2 * 48 + 24 + 6 = 126 and x = 10 fall in frame 32, the first cell of the third row, at
    // the same spot as the player sample.
    const uint32_t computer = cars->pixels[(2 * 48 + 24 + 6) * cars->width + 24 - 14];
    // A channel "wins" only if it exceeds the other by more than 80, so a greyish pixel fails both
    // colour checks.
    EXPECT_GT((player >> 16) & 0xFF, (player & 0xFF) + 80) << "the player's car is red";
    EXPECT_GT(computer & 0xFF, ((computer >> 16) & 0xFF) + 80) << "the computer's car is blue";
}

// maxAscent is the largest ascent allowed for that point size.
struct FontCase {
    const char* file;
    int maxAscent;
};

TEST(MediaLoadTest, FontsLoadWithTwoLayersAndEveryPrintableCharacter)
{
    for (const FontCase& c : {FontCase{"fonts/BabyKruffy12.txt", 20}, FontCase{"fonts/BabyKruffy14.txt", 24},
                              FontCase{"fonts/BabyKruffy17.txt", 28}, FontCase{"fonts/BabyKruffy20.txt", 32}}) {
        Zest::ImageFont font((MediaDir() / c.file).string(), Zest::AppFontImageLoader(nullptr), Zest::AppFontErrorReporter(nullptr));
        ASSERT_TRUE(font.Data().IsLoaded()) << c.file << ": " << font.Data().LastError();
        EXPECT_EQ(font.ActiveLayers().size(), 2u) << c.file;
        EXPECT_GT(font.GetAscent(), 8) << c.file;
        EXPECT_LE(font.GetAscent(), c.maxAscent) << c.file;
        // Covers 33 to 126 only; the space at 32 is checked on its own further down.
        for (int ch = 33; ch <= 126; ++ch)
            EXPECT_GT(font.CharWidth(static_cast<char>(ch)), 1) << c.file << " '" << char(ch) << "'";
        // The upper half of Latin-1, read from the descriptor as bytes of 0xA0 and more.
        for (int ch = 0xA0; ch <= 0xFF; ++ch)
            EXPECT_GT(font.CharWidth(static_cast<char>(ch)), 1) << c.file << " 0x" << std::hex << ch;
        // The code page's 0x80-0x9F have no glyphs: the name field refuses them.
        for (int ch = 0x80; ch < 0xA0; ++ch)
            EXPECT_EQ(font.CharWidth(static_cast<char>(ch)), 0) << c.file << " 0x" << std::hex << ch;
        EXPECT_GT(font.CharWidth(' '), 1) << c.file;
        // A kerning pair between T and o must pull "To" tighter than "Tx", which has no such pair.
        EXPECT_LT(font.StringWidth("To"), font.StringWidth("Tx")) << c.file << ": 'To' is kerned";
    }
}

// Each sum is the x where a screen draws a text plus that text's width, and it must end inside its
// panel; e.g. the time at 675 must finish by the window's 800.
TEST(MediaLoadTest, BoardTextsFitTheirPanels)
{
    Zest::ImageFont small((MediaDir() / "fonts/BabyKruffy14.txt").string(), Zest::AppFontImageLoader(nullptr), Zest::AppFontErrorReporter(nullptr));
    Zest::ImageFont large((MediaDir() / "fonts/BabyKruffy20.txt").string(), Zest::AppFontImageLoader(nullptr), Zest::AppFontErrorReporter(nullptr));
    const auto score = Load("UI/Interface_Score");
    ASSERT_TRUE(score);
    EXPECT_LE(70 + small.StringWidth("88888888"), score->width);
    EXPECT_LE(675 + small.StringWidth("88:88"), 800);
    EXPECT_LE(25 + large.StringWidth("5/5"), 143) << "the lap runs into the speaker button";
    EXPECT_LE(314 + small.StringWidth("Computer's Cards"), 520);
    EXPECT_LE(small.GetAscent(), 24) << "the score at baseline 24 would leave the window";
}

// The canvas starts opaque blue (red 0x30, green 0x70, blue 0xD0). Its green of 112 fails the dark
// test, so only the drawn outline counts as dark.
TEST(MediaLoadTest, WhiteTextDrawsWhiteLettersInADarkOutline)
{
    Zest::ImageFont font((MediaDir() / "fonts/BabyKruffy14.txt").string(), Zest::AppFontImageLoader(nullptr), Zest::AppFontErrorReporter(nullptr));
    Zest::MemoryImage canvas;
    std::vector<uint32_t> blue(160 * 40, 0xFF3070D0u);
    canvas.SetPixels(blue.data(), 160, 40);
    Zest::Graphics g(&canvas);
    font.DrawString(&g, 4, 28, "Your Cards", Zest::Color(255, 255, 255), g.GetClipRect());
    int white = 0, dark = 0;
    const uint32_t* p = canvas.GetPixels();
    for (int i = 0; i < 160 * 40; ++i) {
        const uint32_t r = (p[i] >> 16) & 0xFF, gr = (p[i] >> 8) & 0xFF, b = p[i] & 0xFF;
        white += (r > 240 && gr > 240 && b > 240);
        dark += (r < 60 && gr < 60 && b < 90);
    }
    // More than 150 pixels of each kind means both the letter fill and the outline layer were
    // drawn.
    EXPECT_GT(white, 150);
    EXPECT_GT(dark, 150);
}

// The first row that holds ink of a text drawn in white on transparent black; -1 when none.
int TopInkRow(Zest::ImageFont& font, const std::string& text)
{
    // The canvas starts fully transparent, so any pixel with nonzero alpha is ink.
    constexpr int kSize = 60;
    Zest::MemoryImage canvas;
    std::vector<uint32_t> clear(kSize * kSize, 0u);
    canvas.SetPixels(clear.data(), kSize, kSize);
    Zest::Graphics g(&canvas);
    // A baseline at 40 leaves 40 rows above it for marks that rise over the letter.
    font.DrawString(&g, 4, 40, text, Zest::Color(255, 255, 255), g.GetClipRect());
    const uint32_t* p = canvas.GetPixels();
    for (int i = 0; i < kSize * kSize; ++i)
        if (p[i] >> 24 != 0) return i / kSize;
    return -1;
}

// Accented letters are the base letter with a mark above it: taller ink, the same advance as a
// plain letter give or take the typeface's own spacing.
TEST(MediaLoadTest, AccentedLettersCarryAMarkAboveTheirBaseLetter)
{
    Zest::ImageFont font((MediaDir() / "fonts/BabyKruffy14.txt").string(), Zest::AppFontImageLoader(nullptr),
                         Zest::AppFontErrorReporter(nullptr));
    ASSERT_TRUE(font.Data().IsLoaded()) << font.Data().LastError();
    const std::pair<const char*, const char*> pairs[] = {{"e", "\xE9"}, {"N", "\xD1"}, {"a", "\xE5"},
                                                         {"u", "\xFC"}, {"o", "\xF4"}, {"A", "\xC0"}};
    for (const auto& [plain, accented] : pairs) {
        const int plainTop = TopInkRow(font, plain);
        ASSERT_GE(plainTop, 0) << plain;
        // The accented ink must start at least two rows above the plain letter's top.
        EXPECT_LT(TopInkRow(font, accented), plainTop - 1) << plain;
        // The advance may differ by 2 pixels at most.
        EXPECT_NEAR(font.StringWidth(accented), font.StringWidth(plain), 2) << plain;
    }
    EXPECT_GE(TopInkRow(font, "\xDF"), 0) << "sharp s is drawn";
}

TEST(MediaLoadTest, EffectsAndMusicOpenWithTheSoundReader)
{
    for (const char* name : {"SFX/123sound.wav", "SFX/go.wav", "SFX/swish.wav", "SFX/rollover.wav",
                             "SFX/rev.wav", "SFX/lapwon.wav", "SFX/phoo.wav", "SFX/FIREWRK3.WAV",
                             "SFX/FIREWRK5.WAV", "SFX/Intro.wav"}) {
        const auto source = Zest::AudioFile::OpenSource((MediaDir() / name).string());
        ASSERT_TRUE(source) << name;
        EXPECT_GT(source->GetLength(), 0) << name;
    }
    for (int track = 1; track <= 6; ++track) {
        const std::string name = "music/dat" + std::to_string(track) + ".smf";
        const auto source = Zest::AudioFile::OpenSource((MediaDir() / name).string());
        ASSERT_TRUE(source) << name;
        EXPECT_EQ(source->GetChannels(), 2) << name;
        // A negative length skips the duration check. Otherwise the length must cover sixty
        // seconds at the source's own rate.
        if (source->GetLength() >= 0) {
            EXPECT_GE(source->GetLength(), 60LL * source->GetRate()) << name;
        }
    }
}

}  // namespace
}  // namespace Vantro::Test
