/*
 * Checks the descriptor text reader in three layers. SplitStatements cuts text into
 * semicolon-ended statements, each with a line number. LexStatement turns one statement into a
 * tree of tokens and lists, or gives an error text. The value functions read integers, numbers and
 * quoted strings from single tokens. The helpers collect the splitter's output and print lexed
 * trees compactly, so each case compares against one string.
 */
#include "framework/fonts/DescriptorText.h"
#include "framework/fonts/DescriptorValues.h"
#include "framework/fonts/SingleDataElement.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace Zest {
namespace {

using Statements = std::vector<std::pair<std::string, int>>;

Statements Split(const std::string& text)
{
    Statements out;
    // Returning true asks the splitter for the next statement.
    SplitStatements(text, [&](const std::string& statement, int line) {
        out.emplace_back(statement, line);
        return true;
    });
    return out;
}

// Writes a lexed list back as text: tokens in [], lists in ().
std::string Show(const DataElement& element)
{
    // A token prints as [value] and a list as its children in parentheses, so "X (1 2)" shows as
    // ([X]([1][2])).
    if (!element.IsList()) return "[" + static_cast<const SingleDataElement&>(element).value + "]";
    std::string text = "(";
    for (const auto& child : static_cast<const ListDataElement&>(element).elements) text += Show(*child);
    return text + ")";
}

std::string Lex(const std::string& statement)
{
    ListDataElement list;
    const std::string error = LexStatement(statement, list);
    return error.empty() ? Show(list) : error;
}

TEST(StatementSplitterTest, CommentsBlankLinesAndCarriageReturns)
{
    const Statements got = Split("# a comment; not a statement\r\n\r\n  \tDefine A 1;\r\n  # indented comment\nB;");
    const Statements want = {{"Define A 1", 3}, {"B", 5}};
    EXPECT_EQ(got, want);
}

TEST(StatementSplitterTest, StatementOverSeveralLinesCarriesTheLineOfItsSemicolon)
{
    const Statements got = Split("A (1\n  2\n  3);  B;\n\nC");
    const Statements want = {{"A (1\n2\n3)", 3}, {"  B", 3}, {"C", 5}};
    EXPECT_EQ(got, want);
}

TEST(StatementSplitterTest, QuotesAndEscapesKeepSemicolons)
{
    const Statements got = Split("A ';' \";\" '\"' \"'\" '\\';' \"\\\\\";B;x\\;y;");
    const Statements want = {{"A ';' \";\" '\"' \"'\" '\\';' \"\\\\\"", 1}, {"B", 1}, {"x\\", 1}, {"y", 1}};
    EXPECT_EQ(got, want);
}

TEST(StatementSplitterTest, HandlerCanStopTheReading)
{
    int calls = 0;
    // The second call returns false, so C is never handed over and the split as a whole reports
    // false.
    EXPECT_FALSE(SplitStatements("A; B; C;", [&](const std::string&, int) { return ++calls < 2; }));
    EXPECT_EQ(calls, 2);
}

TEST(LexerTest, TokensListsAndErrors)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Define  A,1\tB\nC", "([Define][A][1][B][C])"},
        {"X (1 2 (3 4)) ()", "([X]([1][2]([3][4]))())"},
        {"X (a)(b)", "([X]([a])([b]))"},
        {"X 'a b' \"c,d\" 'x\"y'", "([X]['a b'][\"c,d\"]['x\"y'])"},
        {"X '\\'' a\\ b \\(", "([X][''']" "[a b][(])"},
        {"X ''", "([X][''])"},
        {"", "()"},
        {"X a(", "Unexpected List Start"},
        {"X (1))", "Unexpected List End"},
        {"X 'abc", "Unterminated Single Quotes"},
        {"X \"abc", "Unterminated Double Quotes"},
        {"X (1 (2)", "Unterminated List"},
    };
    for (const auto& [statement, want] : cases) EXPECT_EQ(Lex(statement), want) << statement;
}

TEST(LexerTest, RefusesListsNestedBeyondTheLimit)
{
    const int depth = kMaxDescriptorListDepth;
    EXPECT_NE(Lex(std::string(depth, '(') + std::string(depth, ')')), "List Nested Too Deeply");
    EXPECT_EQ(Lex(std::string(depth + 1, '(') + std::string(depth + 1, ')')), "List Nested Too Deeply");
}

TEST(DescriptorValuesTest, IntegersNumbersAndStrings)
{
    EXPECT_EQ(ParseDescriptorInt("42"), 42);
    EXPECT_EQ(ParseDescriptorInt("-17"), -17);
    EXPECT_EQ(ParseDescriptorInt("0x1F"), 31);
    EXPECT_EQ(ParseDescriptorInt("-0Xff"), -255);
    EXPECT_EQ(ParseDescriptorInt("-"), 0);
    EXPECT_EQ(ParseDescriptorInt("-2147483648"), -2147483648);
    // 2147483648 and 0xFFFFFFFF both lie beyond int, so hex is not taken as a bit pattern; a lone
    // minus, by contrast, reads as 0.
    for (const char* bad : {"", "+5", "1a", "0x", "12 ", "2147483648", "99999999999999999999", "0xFFFFFFFF"})
        EXPECT_EQ(ParseDescriptorInt(bad), std::nullopt) << bad;

    EXPECT_EQ(ParseDescriptorNumber("127.9"), 127.9);
    EXPECT_EQ(ParseDescriptorNumber("0x10"), 16.0);
    for (const char* bad : {"", "abc", "1e999", "nan", "1.5x"}) EXPECT_EQ(ParseDescriptorNumber(bad), std::nullopt) << bad;

    EXPECT_EQ(UnquoteDescriptorString("'ab'"), "ab");
    EXPECT_EQ(UnquoteDescriptorString("\"\""), "");
    for (const char* bad : {"ab", "'", "'ab\"", "\"ab"}) EXPECT_EQ(UnquoteDescriptorString(bad), std::nullopt) << bad;

    EXPECT_TRUE(IsImmediateToken("-x"));
    EXPECT_TRUE(IsImmediateToken("'a'"));
    EXPECT_TRUE(IsImmediateToken("+"));
    EXPECT_FALSE(IsImmediateToken("Main"));
    EXPECT_FALSE(IsImmediateToken(""));
}

}  // namespace
}  // namespace Zest
