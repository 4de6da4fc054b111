/*
 * Exercises the settings store at two levels: the static Format and Parse, which turn a
 * SettingsTree of keys holding named byte values into registry-style text and back, and a
 * SettingsFile, which loads one such file, reports how the load went through LoadState, and writes
 * each Set or Erase to disk. The file tests check that a damaged file is moved aside as .bad, that
 * a failed write changes neither the file nor memory, that a missing folder is made, and that an
 * oversized file is refused.
 */
#include "framework/platform/SettingsFile.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace Zest {
namespace {

namespace fs = std::filesystem;

SettingsValue Text(const std::string& s)
{
    // Kind 1 holds the bytes of `s` with no terminating zero; this is the kind the tests use for
    // text.
    return SettingsValue{1, std::vector<std::uint8_t>(s.begin(), s.end())};
}

TEST(SettingsFileTest, FormatAndParseRoundTripEveryKindOfValue)
{
    SettingsTree tree;
    SettingsKey& key = tree["SOFTWARE\\ZestAppFramework\\Vantro"];
    // Four little-endian bytes; 0x55 must come out as dword:00000055, as checked below.
    key["MusicVolume"] = SettingsValue{4, {0x55, 0, 0, 0}};
    key["Negative"] = SettingsValue{4, {0xFF, 0xFF, 0xFF, 0xFF}};
    key["ShortDword"] = SettingsValue{4, {1, 2}};  // not 4 bytes: cannot be written as a dword
    // A quote, a backslash, a byte above 0x7F and a tab must each be escaped on writing and
    // restored on reading.
    key["Name"] = Text("quote \" back \\ high \xE9 tab\t");
    key["WithTerminator"] = SettingsValue{1, {'1', ':', '3', 0}};
    key["Blob"] = SettingsValue{3, {0, 1, 0xFE}};
    key["Empty"] = SettingsValue{3, {}};
    key["Multi"] = SettingsValue{7, {'a', 0, 0}};
    // The empty name is the key's unnamed value, written as @.
    key[""] = Text("default");
    tree["SOFTWARE\\ZestAppFramework\\Vantro\\Test3D"]["RuntimeError"] = Text("");

    const std::string text = SettingsFile::Format(tree);
    // Backslashes in key names are doubled inside the brackets.
    EXPECT_NE(text.find("[SOFTWARE\\\\ZestAppFramework\\\\Vantro]"), std::string::npos) << text;
    EXPECT_NE(text.find("\"MusicVolume\"=dword:00000055"), std::string::npos) << text;
    EXPECT_NE(text.find("\n@=\"default\"\n"), std::string::npos) << "the unnamed value is written as @";
    SettingsTree parsed;
    ASSERT_TRUE(SettingsFile::Parse(text, parsed)) << text;
    // Whole-tree equality means every value comes back with its kind and bytes, including those
    // that cannot be written in their own form.
    EXPECT_EQ(parsed, tree);
}

TEST(SettingsFileTest, ReadsWhatOtherWritersProduce)
{
    // A byte-order mark, CRLF line ends, ;; and # lines, a number after the key's closing bracket,
    // and a hex value continued over two lines with a backslash must all be accepted.
    const std::string text =
        "\xEF\xBB\xBFWINE REGISTRY Version 2\r\n"
        ";; All keys relative to \\\\Machine\r\n"
        "\r\n"
        "[Software\\\\Vantro] 1702000000\r\n"
        "#time=1d9f\r\n"
        "\"Long\"=hex:01,02,\\\r\n"
        "  03,04\r\n"
        "@=\"x\"\r\n";
    SettingsTree tree;
    ASSERT_TRUE(SettingsFile::Parse(text, tree));
    SettingsValue value;
    // Key and value names are found regardless of case, so differently cased lookups reach the
    // same entries.
    EXPECT_EQ(tree["SOFTWARE\\VANTRO"]["long"], (SettingsValue{3, {1, 2, 3, 4}}));
    EXPECT_EQ(tree["Software\\Vantro"][""], Text("x"));
}

TEST(SettingsFileTest, RejectsMalformedText)
{
    const std::string header = "WINE REGISTRY Version 2\n";
    // In order: no text, a wrong header, a value before any key, a dword with too few digits, a
    // non-hex digit, an unclosed quote, a bad escape, a one-digit hex byte, a bad hex kind, an
    // unknown prefix, a stray line, an unclosed bracket, and text after a bracket that is not a
    // number.
    const std::string cases[] = {
        "",
        "REGEDIT4\n[A]\n",
        header + "\"Orphan\"=dword:00000001\n",
        header + "[A]\n\"V\"=dword:0001\n",
        header + "[A]\n\"V\"=dword:0000000g\n",
        header + "[A]\n\"V\"=\"open\n",
        header + "[A]\n\"V\"=\"bad escape \\x4\"\n",
        header + "[A]\n\"V\"=hex:0,1\n",
        header + "[A]\n\"V\"=hex(zz):00\n",
        header + "[A]\n\"V\"=str:abc\n",
        header + "[A]\nnonsense\n",
        header + "[A\n",
        header + "[A] junk\n",
    };
    for (const std::string& text : cases) {
        SettingsTree tree;
        // One entry is put in beforehand, so the size check shows that a failed parse neither
        // cleared it nor added anything.
        tree["untouched"];
        EXPECT_FALSE(SettingsFile::Parse(text, tree)) << text;
        EXPECT_EQ(tree.size(), 1u) << "a failed parse leaves the output alone";
    }
}

TEST(SettingsFileTest, WritesAtomicallyAndKeepsADamagedFileAside)
{
    const fs::path path = Zest::Test::ScratchDir() / "settings-file" / "store.reg";
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "not a settings file";

    SettingsFile file(path.string());
    // Text without the expected header loads as Corrupt, and nothing can be read from it.
    EXPECT_EQ(file.LoadState(), SettingsFile::State::Corrupt);
    SettingsValue value;
    EXPECT_FALSE(file.Get("K", "V", value));
    // Setting a value replaces the damaged file, and its old bytes are kept, unchanged, in the
    // .bad file beside it.
    ASSERT_TRUE(file.Set("K", "V", Text("new")));
    EXPECT_EQ(Zest::Test::ReadFileBytes(path.string() + ".bad"), "not a settings file");
    EXPECT_FALSE(fs::exists(path.string() + ".tmp"));

    SettingsFile reread(path.string());
    EXPECT_EQ(reread.LoadState(), SettingsFile::State::Loaded);
    ASSERT_TRUE(reread.Get("k", "v", value));
    EXPECT_EQ(value, Text("new"));
    // Erase writes through to the file as well; a second Erase of the same value finds nothing and
    // returns false.
    EXPECT_TRUE(reread.Erase("K", "V"));
    EXPECT_FALSE(reread.Erase("K", "V"));
}

TEST(SettingsFileTest, AFailedWriteReportsFailureAndLeavesTheOldFileWhole)
{
    const fs::path path = Zest::Test::ScratchDir() / "settings-blocked" / "store.reg";
    fs::create_directories(path.parent_path());
    SettingsFile writer(path.string());
    ASSERT_TRUE(writer.Set("K", "V", Text("old")));
    const std::string before = Zest::Test::ReadFileBytes(path);

    SettingsFile file(path.string());
    const fs::path temp = path.string() + ".tmp";
    // A folder where the temporary goes makes every write fail, for Erase as well as Set.
    fs::create_directories(temp);  // the temporary file cannot be created
    EXPECT_FALSE(file.Set("K", "V", Text("new")));
    EXPECT_FALSE(file.Erase("K", "V"));
    EXPECT_EQ(Zest::Test::ReadFileBytes(path), before);
    SettingsValue value;
    ASSERT_TRUE(file.Get("K", "V", value));
    EXPECT_EQ(value, Text("old")) << "a failed write changes nothing, in the file or in memory";

    // Trying the same write again once the way is clear really writes it.
    fs::remove(temp);
    ASSERT_TRUE(file.Set("K", "V", Text("new")));
    SettingsFile reread(path.string());
    ASSERT_TRUE(reread.Get("K", "V", value));
    EXPECT_EQ(value, Text("new"));
}

TEST(SettingsFileTest, MissingFileIsAnEmptyStoreAndItsFolderIsMadeOnWrite)
{
    const fs::path path = Zest::Test::ScratchDir() / "settings-new" / "deeper" / "store.reg";
    SettingsFile file(path.string());
    // Missing is distinct from Corrupt; the first Set creates both missing parent folders.
    EXPECT_EQ(file.LoadState(), SettingsFile::State::Missing);
    ASSERT_TRUE(file.Set("K", "V", SettingsValue{4, {1, 0, 0, 0}}));
    EXPECT_TRUE(fs::exists(path));
}

TEST(SettingsFileTest, OversizedFileIsNotLoaded)
{
    const fs::path path = Zest::Test::ScratchDir() / "settings-big.reg";
    // Valid text except for its length; the ; filler runs 10 bytes past kMaxFileBytes before the
    // header is even counted, so size alone makes it Corrupt.
    std::ofstream(path) << "WINE REGISTRY Version 2\n" << std::string(SettingsFile::kMaxFileBytes + 10, ';');
    SettingsFile file(path.string());
    EXPECT_EQ(file.LoadState(), SettingsFile::State::Corrupt);
}

}  // namespace
}  // namespace Zest
