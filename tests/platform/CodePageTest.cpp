#include "framework/platform/CodePage.h"

#include <gtest/gtest.h>

namespace Zest {
namespace {

TEST(CodePageTest, ConvertsBetweenUtf8AndWindows1252)
{
    struct Case {
        std::string utf8;
        std::string cp1252;
    };
    const Case cases[] = {
        {"plain", "plain"},
        {"caf\xC3\xA9", "caf\xE9"},             // é
        {"\xE2\x82\xAC", "\x80"},               // euro sign
        {"\xE2\x80\x9Cq\xE2\x80\x9D", "\x93q\x94"},  // curly quotes
        {"\xC5\xB8", "\x9F"},                   // Y with diaeresis
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252) << c.utf8;
        EXPECT_EQ(Cp1252ToUtf8(c.cp1252), c.utf8) << c.utf8;
    }
}

TEST(CodePageTest, UnmappableAndMalformedInputIsSafe)
{
    EXPECT_EQ(Utf8ToCp1252("\xE4\xB8\xAD"), "?");                 // a character with no 8-bit form
    EXPECT_EQ(Utf8ToCp1252("\xF0\x9F\x98\x80!"), "?!");           // four-byte sequence
    EXPECT_EQ(Utf8ToCp1252("a\xC3"), "a");                        // cut short
    EXPECT_EQ(Utf8ToCp1252("a\x80\xFF" "b"), "ab");               // stray bytes
    EXPECT_EQ(Cp1252ToUtf8("\x81"), "?");                         // undefined in the code page
}

}  // namespace
}  // namespace Zest
