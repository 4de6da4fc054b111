/*
 * Tests how FontData parses font descriptor text. DescriptorFixture feeds the text under the path
 * fonts/test.txt, supplies a fake image loader and collects error reports. Failing inputs must
 * give exactly one report naming the message and the line of the failing statement. Loading stops
 * at that statement, while commands before it stay applied. Successful inputs are read back
 * through defines, layer fields, the character map and the image paths the loader was asked for.
 * Limits on define growth, layer count and the length of a quoted statement are checked too.
 */
#include "framework/fonts/FontData.h"
#include "tests/fonts/FontTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace Zest {
namespace {

using Zest::Test::DescriptorFixture;

struct ErrorCase {
    const char* text;
    const char* message;  // what follows "Font Descriptor Error in <path>\r\n"
    int line;
};

TEST(FontDataTest, EachErrorNamesItsMessageAndTheLineOfItsSemicolon)
{
    const ErrorCase cases[] = {
        {"Frobnicate 1;", "Unknown Command", 1},
        {"(CreateLayer) A;", "Missing Command", 1},
        {"CreateLayer;", "Invalid Number of Parameters", 1},
        {"CreateLayer A B;", "Invalid Number of Parameters", 1},
        {"CreateLayer A;\nLayerSetAscent B 3;", "Undefined Layer", 2},
        {"CreateLayer A;\nLayerSetAscent A twelve;", "Invalid Paramater Type", 2},
        {"CreateLayer A;\nLayerSetAscent A 99999999999;", "Invalid Paramater Type", 2},
        {"CreateLayer A;\nLayerSetDrawMode A 2;", "Invalid Paramater Type", 2},
        {"CreateLayer A;\nLayerSetDrawMode A -1;", "Invalid Paramater Type", 2},
        {"CreateLayer A;\nLayerSetOffset A (1 2 3);", "Invalid Paramater Type", 2},
        {"CreateLayer A;\nLayerSetColorMult A (1 2 3);", "Invalid Paramater Type", 2},
        {"CreateLayer A;\nLayerRequireTags A (Bold);", "Unable to Dereference \"Bold\"", 2},
        {"CreateLayer A;\nCreateLayer a;", "Layer Already Exists", 2},
        {"CreateLayer A;\nCreateLayerFrom B C;", "Undefined Layer", 2},
        {"Define X (1\n  Y\n  2);", "Unable to Dereference \"Y\"", 3},
        {"Define 5 1;", "Invalid Paramater Type", 1},
        {"Define (A) 1;", "Invalid Paramater Type", 1},
        {"CreateLayer A;\nLayerSetCharWidths A\n('a' 'b')\n(1);", "List Size Mismatch", 4},
        {"SetCharMap ('a' 'b') ('c');", "List Size Mismatch", 1},
        {"CreateLayer A;\nLayerSetImageMap A ('a') ((0 0 1 1));", "Layer image not set", 2},
        {"CreateLayer A;\nLayerSetImage A 'missing.png';", "Failed to Load Image", 2},
        {"CreateLayer A;\nLayerSetImage A Img;", "Invalid Paramater Type", 2},
        {"CreateLayer A; LayerSetImage A 'a.png';\nLayerSetImageMap A ('a') ((0 0 65 1));", "Image rectangle out of bounds", 2},
        {"CreateLayer A; LayerSetImage A 'a.png';\nLayerSetImageMap A ('a') ((60 15 4 2));", "Image rectangle out of bounds", 2},
        {"CreateLayer A; LayerSetImage A 'a.png';\nLayerSetImageMap A ('a') ((-1 0 4 2));", "Image rectangle out of bounds", 2},
        {"CreateLayer A; LayerSetImage A 'a.png';\nLayerSetImageMap A ('a') ((4 0 -2 2));", "Image rectangle out of bounds", 2},
        {"CreateLayer A; LayerSetImage A 'a.png';\nLayerSetImageMap A ('a') ((0 0 4));", "Invalid Paramater Type", 2},
        {"\n\nX 'abc;\nY;", "Unterminated Single Quotes", 4},
        {"X \"abc;", "Unterminated Double Quotes", 1},
        {"X (1 2;", "Unterminated List", 1},
        {"X 1 2);", "Unexpected List End", 1},
        {"X a(1);", "Unexpected List Start", 1},
    };
    // A fresh fixture per case keeps reports from accumulating. Only the header is compared, since
    // the rest of each report quotes the statement.
    for (const auto& c : cases) {
        DescriptorFixture fixture;
        EXPECT_FALSE(fixture.Load(c.text)->IsLoaded()) << c.text;
        ASSERT_EQ(fixture.reports.size(), 1u) << c.text;
        // The header ends in a blank line; the quoted statement follows it.
        const std::string head = "Font Descriptor Error in fonts/test.txt\r\n" + std::string(c.message) + " on Line " +
                                 std::to_string(c.line) + ":\r\n\r\n";
        EXPECT_EQ(fixture.reports[0].substr(0, head.size()), head) << c.text;
    }
}

TEST(FontDataTest, TheReportQuotesTheStatementAndLoadingStopsThere)
{
    DescriptorFixture fixture;
    // The comment line and the indentation are dropped from the quote, the inner line break
    // collapses to one newline, and the quote stops before the semicolon.
    const auto data = fixture.Load("CreateLayer Main;\n# comment\n  LayerSetAscent Main\n    x;\nCreateLayer Never;");
    EXPECT_FALSE(data->IsLoaded());
    ASSERT_EQ(fixture.reports.size(), 1u);
    EXPECT_EQ(fixture.reports[0],
              "Font Descriptor Error in fonts/test.txt\r\nInvalid Paramater Type on Line 4:\r\n\r\nLayerSetAscent Main\nx");
    // Only Main exists: Never comes after the failing statement and is never created.
    EXPECT_EQ(data->Layers().size(), 1u);
    // LastError keeps the same text that was reported.
    EXPECT_EQ(data->LastError(), fixture.reports[0]);
}

TEST(FontDataTest, ARunawayStatementIsQuotedOnlyInPart)
{
    DescriptorFixture fixture;
    fixture.Load("Define X (" + std::string(100000, '1') + " Y);");
    ASSERT_EQ(fixture.reports.size(), 1u);
    const std::string& report = fixture.reports[0];
    EXPECT_NE(report.find("Unable to Dereference \"Y\" on Line 1:\r\n\r\nDefine X (1111"), std::string::npos);
    // The quote is cut short, so the report stays under 4400 bytes and ends in an ellipsis
    // straight after the digits.
    EXPECT_LT(report.size(), 4400u);
    EXPECT_EQ(report.substr(report.size() - 4), "1...");
}

TEST(FontDataTest, AMissingFileIsReportedWithoutAStatement)
{
    DescriptorFixture fixture;
    // A null image loader is enough here because the descriptor is never read.
    FontData data(nullptr, [&](const std::string& m) { fixture.reports.push_back(m); });
    EXPECT_FALSE(data.Load("no/such/font.txt"));
    ASSERT_EQ(fixture.reports.size(), 1u);
    // With no statement to quote, the report ends right after the message, with no line number.
    EXPECT_EQ(fixture.reports[0], "Font Descriptor Error in no/such/font.txt\r\nUnable to open file");
}

TEST(FontDataTest, DefinesAreDereferencedWhenDefinedAndWhenUsed)
{
    DescriptorFixture fixture;
    // Values are expanded when defined: LIST stores (12 3 (12)) and keeps it after Size becomes
    // 14, and Alias keeps 12. CreateHorzSpanRectList lays the widths 3 4 5 side by side from x 10
    // with y 2 and height 8. That gives rects at x 10, 13 and 17, each replacing the first list's
    // third entry.
    const auto data = fixture.Load(
        "Define Size 12;\n"
        "define LIST (size 3 (Size));\n"     // names compare upper-cased, also nested
        "Define Alias Size;\n"               // a lone defined name is copied
        "Define Loose NotDefined;\n"         // a lone unknown name is kept as written
        "Define Size 14;\n"                  // replaces, without touching earlier copies
        "CreateHorzSpanRectList Rects (10 2 0 8) (3 4 5);\n"
        "CreateLayer Main;\n"
        "LayerSetPointSize Main Alias;\n"
        "SetDefaultPointSize Size;\n");
    ASSERT_TRUE(data->IsLoaded()) << data->LastError();
    EXPECT_EQ(data->GetDefine("list"), "(12 3 (12))");
    EXPECT_EQ(data->GetDefine("Alias"), "12");
    EXPECT_EQ(data->GetDefine("LOOSE"), "NotDefined");
    EXPECT_EQ(data->GetDefine("Size"), "14");
    EXPECT_EQ(data->GetDefine("Rects"), "((10 2 3 8) (13 2 4 8) (17 2 5 8))");
    // GetDefine ignores case and gives an empty string for an unknown name.
    EXPECT_EQ(data->GetDefine("Nothing"), "");
    // 12 rather than 14, because Alias was copied before Size was redefined.
    EXPECT_EQ(data->Layers()[0]->pointSize, 12);
    EXPECT_EQ(data->DefaultPointSize(), 14);
}

TEST(FontDataTest, LayerCommandsFillTheLayer)
{
    DescriptorFixture fixture;
    const auto data = fixture.Load(
        "Define Chars ('a' 'b');\n"
        "CreateLayer Main; LayerSetImage Main 'img/glyphs.png';\n"
        "LayerSetImageMap Main Chars ((0 0 4 10) (4 2 6 12));\n"
        "LayerSetCharOffsets Main ('b') ((1 3));\n"
        "LayerSetCharWidths Main Chars (5 7);\n"
        "LayerSetCharOrders Main Chars (-3 4);\n"
        "LayerSetKerningPairs Main ('ab' 'ba') (-2 200);\n"
        "LayerSetColorMult Main (127.9 0x10 -3 255);\n"
        "LayerSetColorAdd Main (1 2 3 4);\n"
        "LayerRequireTags Main ('bold' \"Big\");\n"
        "LayerExcludeTags Main ('small');\n"
        "LayerPointRange Main 10 -1;\n"
        "LayerSetDrawMode Main 1; LayerSetSpacing Main 2; LayerSetBaseOrder Main 5;\n"
        "LayerSetAscent Main 9; LayerSetAscentPadding Main 1; LayerSetLineSpacingOffset Main -2;\n"
        "LayerSetOffset Main (3 -4);\n"
        "SetCharMap ('x' 'y') ('a' 'b');\n");
    ASSERT_TRUE(data->IsLoaded()) << data->LastError();
    const FontLayer& layer = *data->Layers()[0];
    EXPECT_EQ(layer.chars['a'].imageRect, Rect(0, 0, 4, 10));
    EXPECT_EQ(layer.chars['b'].imageRect, Rect(4, 2, 6, 12));
    EXPECT_EQ(layer.defaultHeight, 12) << "the tallest glyph, measured when the image map is set";
    EXPECT_EQ(layer.chars['b'].offsetX, 1);
    EXPECT_EQ(layer.chars['b'].offsetY, 3);
    EXPECT_EQ(layer.chars['b'].width, 7);
    EXPECT_EQ(layer.chars['a'].order, -3);
    EXPECT_EQ(layer.chars['a'].kerning['b'], -2);
    // 200 stored as a signed byte wraps to 200 - 256 = -56.
    EXPECT_EQ(layer.chars['b'].kerning['a'], -56) << "kerning is kept as a signed byte";
    // Pairs not listed stay at 0.
    EXPECT_EQ(layer.chars['a'].kerning['a'], 0);
    // 127.9 is truncated to 127, 0x10 is read as hex 16, and -3 is kept without clamping.
    EXPECT_EQ(layer.colorMult, Color(127, 16, -3, 255));
    EXPECT_EQ(layer.colorAdd, Color(1, 2, 3, 4));
    // Tags are upper-cased, and both quote styles are accepted.
    EXPECT_EQ(layer.requiredTags, (std::vector<std::string>{"BOLD", "BIG"}));
    EXPECT_EQ(layer.excludedTags, (std::vector<std::string>{"SMALL"}));
    EXPECT_EQ(layer.minPointSize, 10);
    // The -1 passes through unchanged as the upper bound.
    EXPECT_EQ(layer.maxPointSize, -1);
    EXPECT_EQ(layer.drawMode, 1);
    EXPECT_EQ(layer.spacing, 2);
    EXPECT_EQ(layer.baseOrder, 5);
    EXPECT_EQ(layer.ascent, 9);
    EXPECT_EQ(layer.ascentPadding, 1);
    EXPECT_EQ(layer.lineSpacingOffset, -2);
    EXPECT_EQ(layer.offsetX, 3);
    EXPECT_EQ(layer.offsetY, -4);
    EXPECT_EQ(data->MapChar('x'), 'a');
    EXPECT_EQ(data->MapChar('y'), 'b');
    // A character without a mapping maps to itself.
    EXPECT_EQ(data->MapChar('a'), 'a');
    // Image names resolve against the descriptor's directory, fonts/.
    EXPECT_EQ(fixture.loadedPaths, (std::vector<std::string>{"fonts/img/glyphs.png"}));
}

TEST(FontDataTest, BadCharacterEntriesFailTheStatementButTheOthersApply)
{
    DescriptorFixture fixture;
    // 'bc' and '' are not single characters, so the statement fails, yet a and d still receive
    // their widths and b keeps 0.
    const auto data = fixture.Load("CreateLayer Main;\nLayerSetCharWidths Main ('a' 'bc' 'd' '') (1 2 3 4);");
    EXPECT_FALSE(data->IsLoaded());
    EXPECT_NE(fixture.reports.at(0).find("Invalid Paramater Type on Line 2"), std::string::npos);
    const FontLayer& layer = *data->Layers()[0];
    EXPECT_EQ(layer.chars['a'].width, 1);
    EXPECT_EQ(layer.chars['b'].width, 0);
    EXPECT_EQ(layer.chars['d'].width, 3);
}

TEST(FontDataTest, OneImageFileNamedByTwoLayersIsLoadedOnce)
{
    DescriptorFixture fixture;
    // The same file named with single or double quotes is loaded once. CreateLayerFrom C A copies
    // A's image without a new load.
    const auto data = fixture.Load(
        "CreateLayer A; LayerSetImage A 'g.png';\n"
        "CreateLayer B; LayerSetImage B \"g.png\";\n"
        "CreateLayerFrom C A;\n"
        "CreateLayer D; LayerSetImage D 'other.png';");
    ASSERT_TRUE(data->IsLoaded()) << data->LastError();
    EXPECT_EQ(fixture.loadedPaths, (std::vector<std::string>{"fonts/g.png", "fonts/other.png"}));
    // ImageCount counts distinct files, 2 here, not the four layers.
    EXPECT_EQ(data->ImageCount(), 2u);
    const auto& layers = data->Layers();
    EXPECT_EQ(layers[0]->image, layers[1]->image);
    EXPECT_EQ(layers[0]->image, layers[2]->image);
    EXPECT_NE(layers[0]->image, layers[3]->image);
    EXPECT_TRUE(layers[0]->image->IsPalettized()) << "glyph pictures are kept in palette form when they fit";
}

TEST(FontDataTest, DefinesThatFeedOnThemselvesStopWithAnError)
{
    // Doubling 40 times would reach 2^40 items.
    std::string doubling = "Define X (1);\n";
    for (int i = 0; i < 40; ++i) doubling += "Define X (X X);\n";
    std::string deepening = "Define X 1;\n";
    // 200 statements nest the list 200 levels deep.
    for (int i = 0; i < 200; ++i) deepening += "Define X (X);\n";
    // Each copy is small enough, but together they would not be.
    std::string copying = "Define Big (";
    for (int i = 0; i < 60000; ++i) copying += "1 ";
    copying += ");\n";
    for (int i = 0; i < 40; ++i) copying += "Define Copy" + std::to_string(i) + " Big;\n";
    // Each define fits in one value, but two of them in one value do not.
    std::string pairing = "Define Half (";
    for (int i = 0; i < 40000; ++i) pairing += "1 ";
    pairing += ");\nDefine Both (Half Half);\n";
    // Each input must stop with the single report List Too Large instead of growing without bound.
    for (const std::string& text : {doubling, deepening, copying, pairing}) {
        DescriptorFixture fixture;
        EXPECT_FALSE(fixture.Load(text)->IsLoaded());
        ASSERT_EQ(fixture.reports.size(), 1u);
        EXPECT_NE(fixture.reports[0].find("List Too Large"), std::string::npos) << fixture.reports[0];
    }
}

TEST(FontDataTest, LayersAreLimitedInNumber)
{
    std::string text;
    for (std::size_t i = 0; i <= FontData::kMaxLayers; ++i) text += "CreateLayer L" + std::to_string(i) + ";\n";
    DescriptorFixture fixture;
    EXPECT_FALSE(fixture.Load(text)->IsLoaded());
    ASSERT_EQ(fixture.reports.size(), 1u);
    EXPECT_NE(fixture.reports[0].find("Too Many Layers on Line 257:"), std::string::npos) << fixture.reports[0];
    // The layers created before the limit are kept.
    EXPECT_EQ(fixture.data->Layers().size(), FontData::kMaxLayers);
}

TEST(FontDataTest, EmptyStatementsCommentsAndAMissingLastSemicolonAreAccepted)
{
    DescriptorFixture fixture;
    // Comment lines, empty statements, a lower-case command name and a final statement with no
    // semicolon are all accepted.
    const auto data = fixture.Load("# only comments\n;;  ;\n\tcreatelayer Main\n");
    EXPECT_TRUE(data->IsLoaded()) << data->LastError();
    EXPECT_EQ(data->Layers().size(), 1u);
    EXPECT_TRUE(fixture.reports.empty());
}

}  // namespace
}  // namespace Zest
