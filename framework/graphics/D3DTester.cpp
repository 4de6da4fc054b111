/*
 * Decides whether a display device passes a fixed set of checks, and caches the verdict in the
 * settings store under the application key plus \Test3D. TestD3D hashes the device description
 * into a 16-byte id and returns a cached verdict when one matches. Otherwise it calls RunTests,
 * which throws TestFailure at the first failed check; the message becomes failureReason, and
 * WriteVerdict stores it. An empty failureReason means the device passed. A recorded runtime error
 * overrides every later verdict.
 */
#include "framework/graphics/D3DTester.h"

#include "framework/platform/DisplayBackend.h"
#include "framework/platform/SettingsFile.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <stdexcept>

namespace Zest {

namespace {

// Stored with each verdict. A verdict written under another version is ignored and the tests run
// again.
constexpr std::uint32_t kVersion = 2;
// Value type codes, stored alongside each setting's bytes.
constexpr std::uint32_t kString = 1, kBinary = 3, kDword = 4;

// A failed test; caught in TestD3D, never let out of this file.
struct TestFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string Lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string Trim(const std::string& s)
{
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return "";
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

std::optional<std::vector<std::string>> ReadList(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        return std::nullopt;
    std::vector<std::string> lines;
    // Blank lines are dropped and the rest trimmed and lower-cased, so list matching ignores case
    // and surrounding spaces.
    for (std::string line; std::getline(in, line);)
        if (!Trim(line).empty())
            lines.push_back(Lower(Trim(line)));
    return lines;
}

SettingsValue Dword(std::uint32_t v)
{
    // Stored little-endian: 0x00000002 becomes the bytes 02 00 00 00.
    return SettingsValue{kDword, {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                                  static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)}};
}

SettingsValue Text(const std::string& s)
{
    return SettingsValue{kString, std::vector<std::uint8_t>(s.begin(), s.end())};
}

bool ReadDword(SettingsFile& settings, const std::string& key, const std::string& name, std::uint32_t& out)
{
    SettingsValue v;
    // Only a dword of exactly four bytes is accepted; anything else reads as missing.
    if (!settings.Get(key, name, v) || v.type != kDword || v.data.size() != 4)
        return false;
    out = v.data[0] | (v.data[1] << 8) | (v.data[2] << 16) | (static_cast<std::uint32_t>(v.data[3]) << 24);
    return true;
}

// The read-back pixels agree with each other and with the value a correct device gives.
bool Uniform(const BlendReadback& r)
{
    if (r.pixels.empty())
        return false;
    // Each of the four channels may differ by up to 3: 0xFF808080 passes against 0xFF828080 but
    // fails against 0xFF848080.
    const auto near = [](std::uint32_t a, std::uint32_t b) {
        for (int shift = 0; shift < 32; shift += 8)
            if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 3)
                return false;
        return true;
    };
    return std::all_of(r.pixels.begin(), r.pixels.end(), [&](std::uint32_t p) { return p == r.pixels[0]; }) &&
           near(r.pixels[0], r.expected);
}

struct BlendTest {
    const char* name;
    const char* notUniform;
    const char* notSupported;
};

const BlendTest kBlendTests[] = {
    {"Alpha", "Alpha blend test not uniform.", "Alpha blend Not Supported"},
    {"Additive", "Additive blend test not uniform.", "Additive blend not supported."},
    {"AlphaAdd", "AlphaAdd blend test not uniform.", "AlphaAdd blend not supported."},
    {"AlphaModulated", "AlphaModulated blend test not uniform.", "AlphaModulated blend not supported."},
};

}  // namespace

D3DTester::D3DTester(SettingsFile& store, std::string key) : settings(store), appKey(std::move(key)) {}

void D3DTester::SetVidMemoryConstraints(std::uint32_t minMB, std::uint32_t recommendedMB)
{
    minVidMemory = minMB;
    recVidMemory = recommendedMB;
}

std::string D3DTester::Key() const
{
    return appKey + "\\Test3D";
}

bool D3DTester::CardAccepted(const std::string& description, const std::vector<std::string>* blacklist,
                             const std::vector<std::string>* whitelist)
{
    const std::string card = Lower(description);
    const auto mentioned = [&](const std::vector<std::string>& lines) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return card.find(Lower(Trim(line))) != std::string::npos; });
    };
    // A blacklist file, when present, decides alone, even if a whitelist exists. An empty
    // blacklist accepts every card, and an empty whitelist accepts none.
    if (blacklist)
        return !mentioned(*blacklist);
    if (whitelist)
        return mentioned(*whitelist);
    // With neither file, the built-in names are searched for anywhere in the lower-cased
    // description.
    return mentioned({"nvidia", "radeon", "ati"});
}

std::array<std::uint8_t, 16> D3DTester::DeviceId(const std::string& description)
{
    // Two FNV-1a hashes with different seeds.
    std::array<std::uint8_t, 16> id{};
    std::uint64_t h[2] = {0xcbf29ce484222325ull, 0x84222325cbf29ce4ull};
    for (unsigned char c : description)
        for (std::uint64_t& v : h)
            v = (v ^ c) * 0x100000001b3ull;
    // Bytes 0-7 come from the first hash and bytes 8-15 from the second, each low byte first.
    for (int i = 0; i < 16; ++i)
        id[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(h[i / 8] >> (8 * (i % 8)));
    return id;
}

bool D3DTester::ReadCachedVerdict(const std::array<std::uint8_t, 16>& id)
{
    std::uint32_t version = 0, minMB = 0, recMB = 0;
    SettingsValue guid, reason, runtime;
    // The runtime error is checked before anything else, so once recorded it is returned as the
    // failure whatever verdict is stored.
    if (settings.Get(Key(), "RuntimeError", runtime) && !runtime.data.empty()) {
        failureReason = std::string(runtime.data.begin(), runtime.data.end());
        return true;
    }
    // The cache counts only when the version, both memory limits and the device id all match and a
    // string reason is stored. Calling SetVidMemoryConstraints with new values therefore forces a
    // new test.
    if (!ReadDword(settings, Key(), "Version", version) || version != kVersion ||
        !ReadDword(settings, Key(), "MinVidMemory", minMB) || minMB != minVidMemory ||
        !ReadDword(settings, Key(), "RecVidMemory", recMB) || recMB != recVidMemory ||
        !settings.Get(Key(), "DisplayGUID", guid) || guid.data != std::vector<std::uint8_t>(id.begin(), id.end()) ||
        !settings.Get(Key(), "FailureReason", reason) || reason.type != kString)
        return false;
    failureReason.assign(reason.data.begin(), reason.data.end());
    return true;
}

void D3DTester::RunTests(DisplayBackend& backend, int screenBits, const std::string& description)
{
    // A list file that cannot be opened counts as absent, not as empty.
    const auto blacklist = ReadList(listFolder + "/vhwb.dat");
    const auto whitelist = ReadList(listFolder + "/vhw.dat");
    if (!CardAccepted(description, blacklist ? &*blacklist : nullptr, whitelist ? &*whitelist : nullptr))
        throw TestFailure("Unsupported video card: " + description);
    if (screenBits == 24)
        throw TestFailure("Can't test 24-bit mode.");
    if (screenBits != 16 && screenBits != 32)
        throw TestFailure("Invalid Color Depth");
    // Tests run in table order, and the first unsupported or non-uniform one ends the run with its
    // own message.
    for (const BlendTest& test : kBlendTests) {
        const BlendReadback r = backend.RunBlendTest(test.name);
        if (!r.supported)
            throw TestFailure(test.notSupported);
        if (!Uniform(r))
            throw TestFailure(test.notUniform);
    }
    const BlendReadback clip = backend.RunBlendTest("Clip");
    if (!clip.supported || !Uniform(clip))
        throw TestFailure("Clip problem detected.");
}

void D3DTester::WriteVerdict(const std::array<std::uint8_t, 16>& id)
{
    // The verdict is written whether the tests passed or failed. A failing device is not tested
    // again until the version, limits or id change.
    settings.Set(Key(), "Version", Dword(kVersion));
    settings.Set(Key(), "MinVidMemory", Dword(minVidMemory));
    settings.Set(Key(), "RecVidMemory", Dword(recVidMemory));
    settings.Set(Key(), "DisplayGUID", SettingsValue{kBinary, std::vector<std::uint8_t>(id.begin(), id.end())});
    settings.Set(Key(), "FailureReason", Text(failureReason));
    settings.Set(Key(), "Warning", Text(warning));
}

bool D3DTester::TestD3D(DisplayBackend& backend, int screenBits)
{
    return TestD3D(backend, screenBits, backend.DeviceDescription());
}

bool D3DTester::TestD3D(DisplayBackend& backend, int screenBits, const std::string& description)
{
    failureReason.clear();
    warning.clear();
    const auto id = DeviceId(description);
    // A cached empty reason reports a pass without touching the backend.
    if (ReadCachedVerdict(id))
        return failureReason.empty();
    try {
        RunTests(backend, screenBits, description);
    } catch (const TestFailure& failure) {
        failureReason = failure.what();
    }
    WriteVerdict(id);
    return failureReason.empty();
}

void D3DTester::RecordRuntimeError(const std::string& text)
{
    settings.Set(Key(), "RuntimeError", Text(text));
}

}  // namespace Zest
