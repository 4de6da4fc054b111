/*
 * Reads and writes a registry-like tree of keys and typed values as Wine-style .reg text kept in
 * one file. Parse walks the text one logical line at a time: a bracketed line opens a key, and
 * each later line gives a quoted or default name with a string, dword or hex datum. Format writes
 * the same shapes back, so a tree formats and parses back to an equal tree. SettingsFile loads its
 * file on the first call that needs it and records the outcome in state. Set and Erase change the
 * tree in memory, rewrite the whole file, and restore the earlier tree when the write fails.
 */
#include "framework/platform/SettingsFile.h"

#include "framework/platform/ReplaceFileAtomically.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <span>
#include <sys/stat.h>
#include <unistd.h>

namespace Zest {

namespace {

constexpr std::string_view RegistryHeader = "WINE REGISTRY Version 2";

// The value of one hexadecimal digit in either case, or -1 for any other character.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads a quoted, escaped text starting at text[pos] == '"'; pos ends after the closing quote.
bool ReadQuoted(std::string_view text, std::size_t& pos, std::string& out)
{
    if (pos >= text.size() || text[pos] != '"')
        return false;
    for (++pos; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (c == '"') {
            ++pos;
            return true;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        // A backslash at the very end leaves the string unclosed.
        if (++pos >= text.size())
            return false;
        const char e = text[pos];
        if (e == 'x') {
            if (pos + 2 >= text.size() || HexDigit(text[pos + 1]) < 0 || HexDigit(text[pos + 2]) < 0)
                return false;
            out += static_cast<char>(HexDigit(text[pos + 1]) * 16 + HexDigit(text[pos + 2]));
            pos += 2;
        } else if (e == 'n' || e == 'r' || e == 't' || e == '0') {
            out += e == 'n' ? '\n' : e == 'r' ? '\r' : e == 't' ? '\t' : '\0';
        } else {
            out += e;
        }
    }
    // No closing quote before the end of the text.
    return false;
}

std::string Unescape(std::string_view keyText)
{
    std::string out;
    for (std::size_t i = 0; i < keyText.size(); ++i) {
        // Each pair of backslashes becomes one and a lone backslash is kept, which undoes
        // EscapeKey.
        if (keyText[i] == '\\' && i + 1 < keyText.size() && keyText[i + 1] == '\\')
            ++i;
        out += keyText[i];
    }
    return out;
}

bool ParseHexBytes(std::string_view text, std::vector<std::uint8_t>& out)
{
    std::size_t pos = 0;
    while (pos < text.size()) {
        // Each byte is two hex digits, separated by single commas with no spaces; a trailing comma
        // after the last byte is accepted.
        if (pos + 1 >= text.size() || HexDigit(text[pos]) < 0 || HexDigit(text[pos + 1]) < 0)
            return false;
        out.push_back(static_cast<std::uint8_t>(HexDigit(text[pos]) * 16 + HexDigit(text[pos + 1])));
        pos += 2;
        if (pos < text.size() && text[pos++] != ',')
            return false;
    }
    // Empty text after the colon gives an empty value, which is what FormatData writes for no
    // bytes.
    return !text.empty() || out.empty();
}

bool ParseData(std::string_view text, SettingsValue& value)
{
    if (!text.empty() && text.front() == '"') {
        std::size_t pos = 0;
        std::string s;
        // The closing quote must end the text, so nothing may follow the string.
        if (!ReadQuoted(text, pos, s) || pos != text.size())
            return false;
        // Quoted text becomes a type 1 value stored without a terminating zero.
        value.type = 1;
        value.data.assign(s.begin(), s.end());
        return true;
    }
    if (text.substr(0, 6) == "dword:") {
        const std::string_view digits = text.substr(6);
        // Exactly eight digits, as FormatData writes them.
        if (digits.size() != 8)
            return false;
        std::uint32_t v = 0;
        for (const char c : digits) {
            if (HexDigit(c) < 0)
                return false;
            v = v * 16 + static_cast<std::uint32_t>(HexDigit(c));
        }
        value.type = 4;
        // Stored least significant byte first: dword:00000055 gives the bytes 55 00 00 00.
        value.data = {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24)};
        return true;
    }
    std::size_t colon = text.find(':');
    if (colon == std::string_view::npos)
        return false;
    const std::string_view kind = text.substr(0, colon);
    if (kind == "hex") {
        value.type = 3;
    } else if (kind.size() > 5 && kind.substr(0, 4) == "hex(" && kind.back() == ')') {
        value.type = 0;
        for (const char c : kind.substr(4, kind.size() - 5)) {
            // Refuses any further digit once value.type * 16 would overflow 32 bits.
            if (HexDigit(c) < 0 || value.type > 0x0FFFFFFF)
                return false;
            value.type = value.type * 16 + static_cast<std::uint32_t>(HexDigit(c));
        }
    } else {
        return false;
    }
    return ParseHexBytes(text.substr(colon + 1), value.data);
}

// One logical line: physical lines ending in a backslash continue (hex data only).
std::string_view NextLine(std::string_view text, std::size_t& pos, std::string& joined)
{
    joined.clear();
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        const bool last = end == std::string_view::npos;
        std::string_view line = text.substr(pos, last ? std::string_view::npos : end - pos);
        pos = last ? text.size() : end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // A physical line continues onto the next only when it ends in a backslash, holds an '='
        // and has no '="', so a quoted string value never continues.
        const bool continues = !line.empty() && line.back() == '\\' && line.find('=') != std::string_view::npos
                               && line.find("=\"") == std::string_view::npos;
        // A line that neither continues nor follows a continued one is returned as a view into
        // text, without copying.
        if (!continues && joined.empty())
            return line;
        std::size_t start = 0;
        // Leading spaces and tabs are dropped only from the lines after the first.
        if (!joined.empty())
            while (start < line.size() && (line[start] == ' ' || line[start] == '\t'))
                ++start;
        // The trailing backslash is cut off; the result lives in the caller's joined string, which
        // the next call clears.
        joined.append(line.substr(start, continues ? line.size() - start - 1 : std::string_view::npos));
        if (!continues)
            break;
    }
    return joined;
}

bool ParseValueLine(std::string_view line, std::string& name, SettingsValue& value)
{
    std::size_t pos = 0;
    // Callers pass only non-empty lines; '@' names the key's default value, kept as an empty name.
    if (line.front() == '@') {
        pos = 1;
    } else if (!ReadQuoted(line, pos, name)) {
        return false;
    }
    if (pos >= line.size() || line[pos] != '=')
        return false;
    return ParseData(line.substr(pos + 1), value);
}

bool ParseKeyLine(std::string_view line, std::string& key)
{
    // The last ']' ends the key name, so names may contain ']'; at least one character must lie
    // between it and the opening '['.
    const std::size_t close = line.rfind(']');
    if (close == std::string_view::npos || close < 2)
        return false;
    // Only digits and spaces may follow the bracket; anything else makes the line invalid.
    for (const char c : line.substr(close + 1)) {
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != ' ')
            return false;
    }
    key = Unescape(line.substr(1, close - 1));
    return true;
}

// Doubles each backslash for the key line, the inverse of Unescape.
std::string EscapeKey(const std::string& key)
{
    std::string out;
    for (const char c : key) {
        out += c;
        if (c == '\\')
            out += '\\';
    }
    return out;
}

std::string Quote(const std::string& s)
{
    static const char* hex = "0123456789abcdef";
    std::string out = "\"";
    for (const char c : s) {
        const auto b = static_cast<unsigned char>(c);
        // Quotes and backslashes get a backslash, and control bytes and bytes from 0x7F up become
        // \xHH in lowercase, so the output is plain ASCII that ReadQuoted turns back into the same
        // bytes.
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (b < 0x20 || b >= 0x7F) {
            out += "\\x";
            out += hex[b >> 4];
            out += hex[b & 15];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string FormatData(const SettingsValue& value)
{
    static const char* hex = "0123456789abcdef";
    // A type 1 value with a zero byte inside cannot be written as quoted text and falls through to
    // hex(1):, which Parse reads back as type 1.
    if (value.type == 1 && std::find(value.data.begin(), value.data.end(), 0) == value.data.end())
        return Quote(std::string(value.data.begin(), value.data.end()));
    // A type 4 value of any other length is written as hex(4): so that no bytes are lost.
    if (value.type == 4 && value.data.size() == 4) {
        char buffer[16];
        // The last byte is widened first because the promoted int, shifted left by 24, could
        // overflow a signed int.
        const std::uint32_t v = value.data[0] | value.data[1] << 8 | value.data[2] << 16 | std::uint32_t(value.data[3]) << 24;
        std::snprintf(buffer, sizeof buffer, "dword:%08x", v);
        return buffer;
    }
    char prefix[24];
    if (value.type == 3)
        std::snprintf(prefix, sizeof prefix, "hex:");
    else
        std::snprintf(prefix, sizeof prefix, "hex(%x):", value.type);
    std::string out = prefix;
    for (std::size_t i = 0; i < value.data.size(); ++i) {
        if (i > 0)
            out += ',';
        out += hex[value.data[i] >> 4];
        out += hex[value.data[i] & 15];
    }
    return out;
}

}  // namespace

bool CaseInsensitiveLess::operator()(const std::string& a, const std::string& b) const
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // Compares bytes after std::tolower, so "Vantro" and "VANTRO" are one entry, and the map
        // keeps the spelling stored first.
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

bool SettingsFile::Parse(std::string_view text, SettingsTree& out)
{
    std::size_t pos = 0;
    std::string joined;
    std::string_view first = NextLine(text, pos, joined);
    if (first.substr(0, 3) == "\xEF\xBB\xBF")
        first.remove_prefix(3);
    if (first != RegistryHeader)
        return false;
    // Built aside and moved into out only on success, so a failure leaves out as it was.
    SettingsTree tree;
    SettingsKey* current = nullptr;
    while (pos < text.size()) {
        const std::string_view line = NextLine(text, pos, joined);
        // Blank lines and lines starting with ';' or '#' are skipped as comments.
        if (line.empty() || line.front() == ';' || line.front() == '#')
            continue;
        if (line.front() == '[') {
            std::string key;
            if (!ParseKeyLine(line, key))
                return false;
            // A key that appears twice merges into one entry.
            current = &tree[key];
            continue;
        }
        std::string name;
        SettingsValue value;
        // A value line before any key line makes the whole text invalid; a name repeated within a
        // key keeps its last value.
        if (!current || !ParseValueLine(line, name, value))
            return false;
        (*current)[name] = std::move(value);
    }
    out = std::move(tree);
    return true;
}

std::string SettingsFile::Format(const SettingsTree& tree)
{
    std::string out = std::string(RegistryHeader) + "\n";
    // Keys and names come out in the maps' case-insensitive order, not in the order they were read
    // or set.
    for (const auto& [key, values] : tree) {
        out += "\n[" + EscapeKey(key) + "]\n";
        for (const auto& [name, value] : values)
            out += (name.empty() ? std::string("@") : Quote(name)) + "=" + FormatData(value) + "\n";
    }
    return out;
}

SettingsFile::SettingsFile(std::string path_) : path(std::move(path_)) {}

SettingsFile::State SettingsFile::LoadState()
{
    EnsureLoaded();
    return state;
}

void SettingsFile::EnsureLoaded()
{
    // Loading is tried once, so an Unreadable or Corrupt result stays for the life of the object.
    if (state != State::NotLoaded)
        return;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // A missing file is an empty store that Save may create; any other open failure blocks
        // every write.
        state = errno == ENOENT ? State::Missing : State::Unreadable;
        return;
    }
    std::string text;
    char buffer[8192];
    ssize_t n = 0;
    // Reading stops once more than kMaxFileBytes have come in, so a huge file costs at most one
    // buffer past the limit and is then counted as Corrupt.
    while ((n = read(fd, buffer, sizeof buffer)) > 0 && text.size() <= kMaxFileBytes)
        text.append(buffer, static_cast<std::size_t>(n));
    close(fd);
    if (n < 0)
        state = State::Unreadable;
    else if (text.size() > kMaxFileBytes || !Parse(text, tree))
        state = State::Corrupt;
    else
        state = State::Loaded;
}

bool SettingsFile::Get(const std::string& key, const std::string& name, SettingsValue& out)
{
    EnsureLoaded();
    const auto k = tree.find(key);
    if (k == tree.end())
        return false;
    const auto v = k->second.find(name);
    if (v == k->second.end())
        return false;
    out = v->second;
    return true;
}

bool SettingsFile::Set(const std::string& key, const std::string& name, const SettingsValue& value)
{
    EnsureLoaded();
    // An Unreadable file is never overwritten.
    if (state == State::Unreadable)
        return false;
    // A copy of the whole tree, put back if the write fails.
    SettingsTree before = tree;
    // tree[key] creates the key when absent; the rollback removes it again on failure.
    SettingsKey& values = tree[key];
    const auto old = values.find(name);
    // Nothing is written for an unchanged value, except when the file was corrupt: then the write
    // goes ahead so the bad file is set aside and replaced.
    if (old != values.end() && old->second == value && state != State::Corrupt)
        return true;
    values[name] = value;
    return SaveOrRollBack(std::move(before));
}

bool SettingsFile::Erase(const std::string& key, const std::string& name)
{
    EnsureLoaded();
    SettingsTree before = tree;
    const auto k = tree.find(key);
    // Erasing a name that is not stored fails without writing.
    if (state == State::Unreadable || k == tree.end() || k->second.erase(name) == 0)
        return false;
    return SaveOrRollBack(std::move(before));
}

// Memory keeps matching the file: otherwise a retry of the same change would find nothing to
// do and report success with the file never written.
bool SettingsFile::SaveOrRollBack(SettingsTree before)
{
    if (Save())
        return true;
    tree = std::move(before);
    return false;
}

bool SettingsFile::Save()
{
    std::error_code ignored;
    const std::filesystem::path target(path);
    // Errors here are ignored; a folder that still does not exist makes the replace below fail.
    if (target.has_parent_path())
        std::filesystem::create_directories(target.parent_path(), ignored);
    // The unparsed file moves to "<path>.bad"; a file already gone is no obstacle, but any other
    // rename failure stops the save so that file is not overwritten.
    if (state == State::Corrupt && rename(path.c_str(), (path + ".bad").c_str()) != 0 && errno != ENOENT)
        return false;
    const std::string text = Format(tree);
    if (!ReplaceFileAtomically(path, std::as_bytes(std::span(text))))
        return false;
    // The file now holds what Format wrote, so a later save no longer sets it aside as bad.
    state = State::Loaded;
    return true;
}

}  // namespace Zest
