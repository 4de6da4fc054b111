#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Zest {

// Orders key and value names ignoring ASCII case, as the registry does.
struct CaseInsensitiveLess {
    bool operator()(const std::string& a, const std::string& b) const;
};

// One stored value: its registry type (1 string, 3 binary, 4 double word, ...) and raw bytes.
struct SettingsValue {
    std::uint32_t type = 0;
    std::vector<std::uint8_t> data;
    bool operator==(const SettingsValue&) const = default;
};

using SettingsKey = std::map<std::string, SettingsValue, CaseInsensitiveLess>;
using SettingsTree = std::map<std::string, SettingsKey, CaseInsensitiveLess>;

// A registry-style settings store kept in one file in the Wine ".reg" text format:
//
//   WINE REGISTRY Version 2
//   [SOFTWARE\\ZestAppFramework\\Vantro]
//   "MusicVolume"=dword:00000055
//   "Name"="text"
//   "Blob"=hex:01,02,ff
//
// Key paths use single backslashes in the API ("SOFTWARE\ZestAppFramework\Vantro"). The file is
// read once, on first use; every change rewrites it atomically (a temporary file, flushed, then
// renamed over the old one), so a crash never leaves half a file. A file that cannot be parsed
// gives an empty store and is kept aside as "<file>.bad" when the store is next written; a file
// that exists but cannot be read is never replaced (changes then fail).
class SettingsFile {
public:
    enum class State { NotLoaded, Missing, Loaded, Corrupt, Unreadable };

    explicit SettingsFile(std::string path);

    bool Get(const std::string& key, const std::string& name, SettingsValue& out);
    bool Set(const std::string& key, const std::string& name, const SettingsValue& value);
    bool Erase(const std::string& key, const std::string& name);

    State LoadState();
    const std::string& Path() const { return path; }

    // From memory: false (and `out` untouched) when the text is not a well-formed settings file.
    static bool Parse(std::string_view text, SettingsTree& out);
    static std::string Format(const SettingsTree& tree);

    static constexpr std::size_t kMaxFileBytes = 1 << 20;

private:
    void EnsureLoaded();
    bool Save();
    // Saves; on failure puts `before` back as the store's contents and returns false.
    bool SaveOrRollBack(SettingsTree before);

    std::string path;
    SettingsTree tree;
    State state = State::NotLoaded;
};

}  // namespace Zest
