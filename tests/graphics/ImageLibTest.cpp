/*
 * Tests of ImageLib's name splitting, of GetImage's search across formats and its merge of a
 * separate alpha picture, of the TGA, GIF, PNG and JPEG readers, and of the PNG and JPEG writers.
 * Fixtures are read from the source tree through Fixture, while files the tests write go into a
 * folder under the scratch folder that Folder empties first. LiteralGif builds GIF streams byte by
 * byte so palette edge cases need no stored file, and WithBigEndianSize patches frame sizes for
 * the size-limit test. Pixels are compared as 32-bit values with alpha in the top byte.
 */
#include "framework/graphics/ImageLib.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Zest::ImageLib {
namespace {

namespace fs = std::filesystem;
using Pixels = std::vector<std::uint32_t>;

// Reads a file from the fixtures folder in the source tree and turns its bytes into the vector
// form the readers take.
std::vector<std::uint8_t> Fixture(const std::string& name)
{
    const std::string bytes = Test::ReadFileBytes(Test::SourcePath("tests/graphics/fixtures/" + name));
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes)
{
    // Parent folders are made first so a fixture can be copied into a folder that does not yet
    // exist.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Image Uniform(int w, int h, std::uint32_t value)
{
    Image image(w, h);
    // Image(w, h) supplies the size; every pixel is then overwritten with value.
    image.pixels.assign(image.pixels.size(), value);
    return image;
}

// A fresh folder under the scratch folder for each test's files.
fs::path Folder(const std::string& name)
{
    const fs::path dir = Test::ScratchDir() / name;
    // Clearing first removes files left by an earlier run, which would otherwise change which
    // format GetImage finds.
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

TEST(ImageLibTest, SplitsTheExtensionOnlyFromTheFilePart)
{
    struct Case {
        std::string name, base, extension;
    };
    // Only the part after the last '/' or '\\' is searched for a dot, and the last dot wins; the
    // extension keeps its dot and its case.
    const Case cases[] = {
        {"media/cards/Card12", "media/cards/Card12", ""}, {"a.b/c", "a.b/c", ""},   {"a.b\\c", "a.b\\c", ""},
        {"x.PNG", "x", ".PNG"},                           {"d\\e.f.tga", "d\\e.f", ".tga"}, {"noext", "noext", ""},
    };
    for (const Case& c : cases) {
        const NameParts parts = SplitName(c.name);
        EXPECT_EQ(parts.base, c.base) << c.name;
        EXPECT_EQ(parts.extension, c.extension) << c.name;
    }
}

TEST(ImageLibTest, TriesFormatsInOrderAndMergesTheAlphaPicture)
{
    const fs::path dir = Folder("cards");
    const std::string name = (dir / "Card12").string();
    ASSERT_TRUE(WritePNGImage((dir / "Card12.png").string(), Uniform(2, 2, 0xFF00FF00)));
    ASSERT_TRUE(WriteJPEGImage((dir / "Card12.jpg").string(), Uniform(2, 2, 0xFFFFFFFF)));
    // _Card12.png is the alpha picture: its blue channel becomes the merged image's alpha.
    ASSERT_TRUE(WritePNGImage((dir / "_Card12.png").string(), Uniform(2, 2, 0xFF000040)));
    WriteBytes(dir / "Card12_.gif", Fixture("rows.gif"));  // 8 x 8: would not fit anyway

    // With no extension given, GetImage searches formats in its own order, and the JPEG is found
    // before the PNG.
    auto image = GetImage(name);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixels[0] >> 24, 0x40u);           // the alpha picture's blue channel
    EXPECT_GT(image->pixels[0] & 0xFF, 0xF0u);          // from the JPEG, which comes before PNG
    // Passing false skips the alpha picture, so the JPEG stays opaque.
    EXPECT_EQ(GetImage(name, false)->pixels[0] >> 24, 0xFFu);

    WriteBytes(dir / "Card12.tga", Fixture("rgba.tga"));
    EXPECT_EQ(GetImage(name, false)->pixels[0], 0xFF102030u);  // TGA first of all
    // An explicit extension reads that file even though a TGA of the same name now exists.
    EXPECT_EQ(GetImage((dir / "Card12.PNG").string(), false)->pixels[0], 0xFF00FF00u);

    fs::remove(dir / "_Card12.png");
    fs::remove(dir / "Card12.tga");
    auto mismatched = GetImage(name);  // falls to Card12_.gif, whose size differs: stays opaque
    ASSERT_TRUE(mismatched);
    EXPECT_EQ(mismatched->pixels[0] >> 24, 0xFFu);
}

TEST(ImageLibTest, AlphaPictureAloneGivesWhiteWithThatAlpha)
{
    const fs::path dir = Folder("alphaonly");
    // Only the alpha picture exists, so each pixel comes back white with that picture's blue,
    // 0x80, as alpha.
    ASSERT_TRUE(WritePNGImage((dir / "glow_.png").string(), Uniform(3, 1, 0xFF000080)));
    auto image = GetImage((dir / "glow").string());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixels, (Pixels{0x80FFFFFF, 0x80FFFFFF, 0x80FFFFFF}));
    EXPECT_FALSE(GetImage((dir / "missing").string()));
    EXPECT_FALSE(GetImage((dir / "glow.gif").string()));  // "glow.gif_" has an unknown extension
}

TEST(ImageLibTest, TgaAcceptsOnlyTopDown32Bit)
{
    auto image = ReadTga(Fixture("rgba.tga"));
    ASSERT_TRUE(image);
    // The four pixels read back as stored, top row first, alpha in the top byte.
    EXPECT_EQ(image->pixels, (Pixels{0xFF102030, 0x80405060, 0x00000000, 0xFFFFFFFF}));
    // A 24-bit file, a bottom-up file and a file one byte short each give no image.
    EXPECT_FALSE(ReadTga(Fixture("rgb24.tga")));
    EXPECT_FALSE(ReadTga(Fixture("bottomup.tga")));
    auto truncated = Fixture("rgba.tga");
    truncated.pop_back();
    EXPECT_FALSE(ReadTga(truncated));
}

TEST(ImageLibTest, GifRowsInterlaceTransparencyAndLocalTable)
{
    const Pixels palette = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
    auto rows = ReadGif(Fixture("rows.gif"));
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->width, 8);
    // Column 5 cycles through the four palette entries by row, y mod 4.
    for (int y = 0; y < 8; ++y)
        EXPECT_EQ(rows->pixels[static_cast<std::size_t>(y * 8 + 5)], palette[static_cast<std::size_t>(y % 4)]) << y;
    auto interlaced = ReadGif(Fixture("interlaced.gif"));
    ASSERT_TRUE(interlaced);
    // The interlaced file holds the same picture, so its rows must end up in display order.
    EXPECT_EQ(interlaced->pixels, rows->pixels);
    auto transparent = ReadGif(Fixture("transparent.gif"));
    ASSERT_TRUE(transparent);
    // The transparent index gives 0 for the whole pixel, not only a cleared alpha, while the row
    // above keeps its blue.
    EXPECT_EQ(transparent->pixels[3 * 8], 0u);
    EXPECT_EQ(transparent->pixels[2 * 8], 0xFF0000FFu);
    auto local = ReadGif(Fixture("local.gif"));
    ASSERT_TRUE(local);
    // This colour comes from the image's own local table rather than the global one.
    EXPECT_EQ(local->pixels[1 * 8], 0xFF040506u);
}

TEST(ImageLibTest, GifStopsAtTheEndOfATruncatedStream)
{
    // A stream cut short still yields an image of the full 256 pixels, filled only as far as
    // decoding got.
    auto image = ReadGif(Fixture("truncated.gif"));
    ASSERT_TRUE(image);
    ASSERT_EQ(image->pixels.size(), 256u);
    EXPECT_EQ(image->pixels[0], 0xFFFF0000u);  // (0 * 0) % 4 = 0: decoded
    EXPECT_EQ(image->pixels[255], 0u);         // never reached: transparent black
}

// A one-row GIF of the given colour indices, global table of `tableSize` (a power of two, 2-128)
// entries 0xFF0000nn with nn = entry + 1. The LZW codes are literals with a clear code before
// every pair, so the code width stays minCodeSize + 1 throughout.
std::vector<std::uint8_t> LiteralGif(int tableSize, int minCodeSize, const std::vector<int>& indices)
{
    const int width = static_cast<int>(indices.size());
    // Example: tableSize 8 stops the loop at sizeBits 2, since 2 << 2 = 8, and the flags byte 0x80
    // | 2 then marks a global table of 2^(2+1) entries.
    int sizeBits = 0;
    while ((2 << sizeBits) < tableSize) ++sizeBits;
    // Signature, then width as a single low byte so it must stay under 256, height 1, the flags,
    // and background and aspect bytes of 0.
    std::vector<std::uint8_t> out = {'G', 'I', 'F', '8', '9', 'a', std::uint8_t(width), 0, 1, 0,
                                     std::uint8_t(0x80 | sizeBits), 0, 0};
    // Entry i is red 0, green 0, blue i + 1, read back as 0xFF0000nn.
    for (int i = 0; i < tableSize; ++i) out.insert(out.end(), {0, 0, std::uint8_t(i + 1)});
    // Image descriptor at 0,0 with the same size, flags 0 for no local table and no interlace,
    // then the minimum code size.
    out.insert(out.end(), {0x2C, 0, 0, 0, 0, std::uint8_t(width), 0, 1, 0, 0, std::uint8_t(minCodeSize)});
    // Clear is 2^minCodeSize and end-of-information is clear + 1; minCodeSize sits above the
    // table's bit count, so indices past the table such as tableSize + 1 are still plain literal
    // codes below clear.
    const int clear = 1 << minCodeSize, bits = minCodeSize + 1;
    std::vector<int> codes;
    for (std::size_t i = 0; i < indices.size(); ++i) {
        if (i % 2 == 0) codes.push_back(clear);
        codes.push_back(indices[i]);
    }
    codes.push_back(clear + 1);
    std::vector<std::uint8_t> data;
    std::uint32_t buffer = 0;
    int count = 0;
    for (const int code : codes) {
        // Codes are packed least significant bit first: each goes above the bits already waiting,
        // and whole bytes are shifted out once 8 or more are held. With 3-bit codes, the first
        // byte is emitted only after the third code, at 9 bits.
        buffer |= static_cast<std::uint32_t>(code) << count;
        for (count += bits; count >= 8; count -= 8, buffer >>= 8) data.push_back(std::uint8_t(buffer));
    }
    // Bits left after the end code make a last, partly filled byte.
    if (count > 0) data.push_back(std::uint8_t(buffer));
    // The data is split into sub-blocks of at most 255 bytes, each preceded by its length.
    for (std::size_t at = 0; at < data.size(); at += 255) {
        const std::size_t n = std::min<std::size_t>(255, data.size() - at);
        out.push_back(std::uint8_t(n));
        out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(at), data.begin() + static_cast<std::ptrdiff_t>(at + n));
    }
    // A zero-length sub-block ends the image data and 0x3B ends the file.
    out.insert(out.end(), {0, 0x3B});
    return out;
}

TEST(ImageLibTest, GifIndexesPastThePaletteAreTransparentBlack)
{
    struct Case {
        int tableSize, minCodeSize;
    } cases[] = {{2, 2}, {4, 3}, {8, 4}, {16, 5}};
    for (const Case& c : cases) {
        const int last = c.tableSize - 1;
        // Indices tableSize and tableSize + 1 lie past the palette and must read back as 0.
        const std::vector<int> indices = {0, last, c.tableSize, c.tableSize + 1, last};
        auto image = ReadGif(LiteralGif(c.tableSize, c.minCodeSize, indices));
        ASSERT_TRUE(image) << c.tableSize;
        // The last entry's blue is tableSize: for a table of 4, index 3 gives 0xFF000004.
        const std::uint32_t lastColour = 0xFF000000u | static_cast<std::uint32_t>(c.tableSize);
        EXPECT_EQ(image->pixels, (Pixels{0xFF000001u, lastColour, 0, 0, lastColour})) << "table of " << c.tableSize;
    }
}

// The 10 x 10 example picture that the format's usual walkthrough takes apart byte by byte.
TEST(ImageLibTest, GifDecodesAKnownLzwStream)
{
    const std::vector<std::uint8_t> bytes = {
        0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x0A, 0x00, 0x0A, 0x00, 0x91, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00,
        0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x21, 0xF9, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00,
        0x00, 0x00, 0x0A, 0x00, 0x0A, 0x00, 0x00, 0x02, 0x16, 0x8C, 0x2D, 0x99, 0x87, 0x2A, 0x1C, 0xDC, 0x33, 0xA0,
        0x02, 0x75, 0xEC, 0x95, 0xFA, 0xA8, 0xDE, 0x60, 0x8C, 0x04, 0x91, 0x4C, 0x01, 0x00, 0x3B};
    // Each character is the palette index of one pixel, row by row.
    const char* rows[10] = {"1111122222", "1111122222", "1111122222", "1110000222", "1110000222",
                            "2220000111", "2220000111", "2222211111", "2222211111", "2222211111"};
    const Pixels palette = {0xFFFFFFFF, 0xFFFF0000, 0xFF0000FF, 0xFF000000};
    auto image = ReadGif(bytes);
    ASSERT_TRUE(image);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            ASSERT_EQ(image->pixels[static_cast<std::size_t>(y * 10 + x)], palette[static_cast<std::size_t>(rows[y][x] - '0')])
                << x << "," << y;
}

TEST(ImageLibTest, PngPaletteTransparencySixteenBitsInterlaceAndGrey)
{
    auto palette = ReadPng(Fixture("palette_trns.png"));
    ASSERT_TRUE(palette);
    // tRNS gives each palette entry its alpha; the first entry, at alpha 0, still keeps its red.
    EXPECT_EQ(palette->pixels, (Pixels{0x00FF0000, 0x8000FF00, 0xFF0000FF}));
    auto deep = ReadPng(Fixture("rgba16.png"));
    ASSERT_TRUE(deep);
    // 16-bit channels come back as 8-bit values in the same 0xAARRGGBB layout.
    EXPECT_EQ(deep->pixels, (Pixels{0xFFFF8000, 0x8012569A}));
    auto interlaced = ReadPng(Fixture("interlaced.png"));
    ASSERT_TRUE(interlaced);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) {
            // The fixture's grey at (x, y) is (x * 16 + y) & 0xFF, so a pixel put in the wrong
            // place by the interlace passes shows as a wrong value.
            const std::uint32_t g = static_cast<std::uint32_t>((x * 16 + y) & 0xFF);
            ASSERT_EQ(interlaced->pixels[static_cast<std::size_t>(y * 9 + x)], 0xFF000000u | g << 16 | g << 8 | g) << x << "," << y;
        }
    auto greyAlpha = ReadPng(Fixture("grey_alpha.png"));
    ASSERT_TRUE(greyAlpha);
    // Grey with alpha: the grey 0xC8 is copied to red, green and blue, with 0x64 as alpha.
    EXPECT_EQ(greyAlpha->pixels, (Pixels{0x64C8C8C8}));
}

TEST(ImageLibTest, JpegGreyIsExpandedToRgb)
{
    auto image = ReadJpeg(Fixture("grey.jpg"));
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, 8);
    // JPEG is lossy, so each pixel is only checked to be opaque, equal in red and blue, and within
    // 1 of 128.
    for (std::uint32_t p : image->pixels) {
        EXPECT_EQ(p >> 24, 0xFFu);
        EXPECT_EQ((p >> 16) & 0xFF, p & 0xFF);
        EXPECT_NEAR(static_cast<int>(p & 0xFF), 128, 1);
    }
}

TEST(ImageLibTest, WritersRoundTripAndReportFailure)
{
    const fs::path dir = Folder("written");
    Image picture(3, 2);
    picture.pixels = {0xFF000000, 0x80FFFFFF, 0x00123456, 0xFF102030, 0xFFFFFFFF, 0x7F7F7F7F};
    ASSERT_TRUE(WritePNGImage((dir / "a.png").string(), picture));
    // PNG keeps every value exactly, including the colour under the fully transparent pixel.
    EXPECT_EQ(GetImage((dir / "a.png").string(), false)->pixels, picture.pixels);
    ASSERT_TRUE(WriteJPEGImage((dir / "b.jpg").string(), Uniform(16, 16, 0x00336699)));
    // Named without an extension, so GetImage finds b.jpg through its search.
    auto jpeg = GetImage((dir / "b").string(), false);
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(jpeg->pixels[17] >> 24, 0xFFu);  // alpha dropped, read back opaque
    // Green 0x66 is checked within 3 because JPEG is lossy; pixel 17 is row 1, column 1, away from
    // the edges.
    EXPECT_NEAR(static_cast<int>((jpeg->pixels[17] >> 8) & 0xFF), 0x66, 3);
    // Writing into a folder that does not exist makes both writers return false.
    EXPECT_FALSE(WritePNGImage((dir / "no/such/dir/a.png").string(), picture));
    EXPECT_FALSE(WriteJPEGImage((dir / "no/such/dir/a.jpg").string(), picture));
}

std::vector<std::uint8_t> WithBigEndianSize(std::vector<std::uint8_t> bytes, std::size_t at, std::uint16_t w,
                                            std::uint16_t h, bool heightFirst)
{
    // The copy is patched with two big-endian 16-bit values starting at at; heightFirst puts the
    // height first, as a JPEG frame header does.
    const std::uint16_t first = heightFirst ? h : w, second = heightFirst ? w : h;
    bytes[at] = static_cast<std::uint8_t>(first >> 8), bytes[at + 1] = static_cast<std::uint8_t>(first);
    bytes[at + 2] = static_cast<std::uint8_t>(second >> 8), bytes[at + 3] = static_cast<std::uint8_t>(second);
    return bytes;
}

TEST(ImageLibTest, OversizedPicturesAreRefusedBeforeAllocating)
{
    auto tga = Fixture("rgba.tga");
    tga[12] = 0x01, tga[13] = 0x40;  // width 16385
    EXPECT_FALSE(ReadTga(tga));
    // Width and height both become 65535.
    tga[12] = 0xFF, tga[13] = 0xFF, tga[14] = 0xFF, tga[15] = 0xFF;
    EXPECT_FALSE(ReadTga(tga));

    auto gif = Fixture("rows.gif");
    // The image descriptor is taken as the first ',' (0x2C) after skipping 13 + 12 bytes; its
    // width is little-endian at offsets 5 and 6, set here to 0x4001 = 16385.
    const std::size_t descriptor = static_cast<std::size_t>(std::find(gif.begin() + 13 + 12, gif.end(), ',') - gif.begin());
    gif[descriptor + 5] = 0x01, gif[descriptor + 6] = 0x40;
    EXPECT_FALSE(ReadGif(gif));

    // PNG: IHDR width at byte 16 (the CRC no longer matches either; both must refuse).
    auto png = Fixture("rgba16.png");
    // Big-endian 0x00004001 is 16385.
    png[16] = 0, png[17] = 0, png[18] = 0x40, png[19] = 0x01;
    EXPECT_FALSE(ReadPng(png));

    auto jpeg = Fixture("grey.jpg");
    for (std::size_t i = 0; i + 8 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
            EXPECT_FALSE(ReadJpeg(WithBigEndianSize(jpeg, i + 5, 16385, 8, true)));
            EXPECT_FALSE(ReadJpeg(WithBigEndianSize(jpeg, i + 5, 65535, 65535, true)));
            EXPECT_TRUE(ReadJpeg(WithBigEndianSize(jpeg, i + 5, 8, 8, true)));
        }
}

TEST(ImageLibTest, JunkAndEmptyInputGiveNone)
{
    // junk is a GIF signature followed by three 0xFF bytes: it starts like a GIF but holds no
    // picture.
    const std::vector<std::uint8_t> empty, junk = {'G', 'I', 'F', '8', '9', 'a', 0xFF, 0xFF, 0xFF};
    // All four readers share one signature, so a single loop checks each on both inputs.
    for (auto read : {ReadTga, ReadGif, ReadPng, ReadJpeg}) {
        EXPECT_FALSE(read(empty));
        EXPECT_FALSE(read(junk));
    }
}

}  // namespace
}  // namespace Zest::ImageLib
