// The settings store: typed values under "SOFTWARE\" + registryKey, kept in a per-user file.
#include "framework/app/ZestAppBase.h"

#include "framework/app/SettingsDemoHook.h"
#include "framework/platform/Platform.h"
#include "framework/platform/SettingsFile.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace Zest {

namespace {

// "Test3D\RuntimeError" is the value "RuntimeError" of the subkey "Test3D".
void SplitValueName(const std::string& registryKey, const std::string& valueName, std::string& key,
                    std::string& name)
{
    // Only the part of valueName before its last backslash is added as subkeys under the product's
    // key, so "A\B\C" gives key "SOFTWARE\<registryKey>\A\B" and name "C"; a name with no
    // backslash stays directly under the product key.
    key = "SOFTWARE\\" + registryKey;
    const auto slash = valueName.find_last_of('\\');
    if (slash == std::string::npos) {
        name = valueName;
        return;
    }
    key += "\\" + valueName.substr(0, slash);
    name = valueName.substr(slash + 1);
}

std::string Lowered(const std::string& text)
{
    std::string out;
    for (const char c : text)
        out += std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::tolower(static_cast<unsigned char>(c))) : '_';
    return out.empty() ? "zestapp" : out;
}

}  // namespace

std::string ZestAppBase::ProductFolderName() const
{
    return FolderNameOf(productName);
}

std::string ZestAppBase::FolderNameOf(const std::string& name)
{
    return Lowered(name);
}

// Truncated toward zero, after allowing for the binary error of "percent x 0.01": a stored 29
// reads back as 0.29, which times 100 is 28.999..., and must be written as 29 again.
int VolumeToPercent(double volume)
{
    return static_cast<int>(volume * 100 + 1e-6);
}

// The file lives in $XDG_CONFIG_HOME/<product>/settings.reg, e.g. ~/.config/vantro/settings.reg.
SettingsFile& ZestAppBase::Settings()
{
    // The file object is created on first use, so its path is fixed from the config directory and
    // product folder at that moment; a later change to productName does not move it.
    if (!settingsFile)
        settingsFile = std::make_unique<SettingsFile>(UserConfigDirectory() + "/" + ProductFolderName() + "/settings.reg");
    return *settingsFile;
}

bool ZestAppBase::RegistryWrite(const std::string& valueName, std::uint32_t type, const std::uint8_t* data,
                                std::uint32_t length)
{
    // With no registry key every write fails at once, before the demo hook sees it, so recording
    // and replay only cover writes that could reach the file.
    if (registryKey.empty())
        return false;
    bool result = false;
    // A replaying hook returns its recorded outcome and the file is left untouched; otherwise the
    // real outcome is recorded after the write, keeping recorded and replayed runs in step.
    if (settingsDemoHook && settingsDemoHook->ReplayWrite(result))
        return result;
    std::string key;
    std::string name;
    SplitValueName(registryKey, valueName, key, name);
    SettingsValue value;
    value.type = type;
    // Null data or a zero length stores a value of the given type with no bytes.
    if (data && length > 0)
        value.data.assign(data, data + length);
    result = Settings().Set(key, name, value);
    if (settingsDemoHook)
        settingsDemoHook->RecordWrite(result);
    return result;
}

bool ZestAppBase::RegistryWriteString(const std::string& valueName, const std::string& text)
{
    return RegistryWrite(valueName, RegString, reinterpret_cast<const std::uint8_t*>(text.data()),
                         static_cast<std::uint32_t>(text.size()));
}

bool ZestAppBase::RegistryWriteInteger(const std::string& valueName, int value)
{
    // Stored little-endian whatever the host order, with negatives in two's complement: -1 becomes
    // ff ff ff ff.
    const auto v = static_cast<std::uint32_t>(value);
    const std::uint8_t bytes[4] = {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24)};
    return RegistryWrite(valueName, RegDword, bytes, 4);
}

bool ZestAppBase::RegistryWriteBoolean(const std::string& valueName, bool value)
{
    return RegistryWriteInteger(valueName, value ? 1 : 0);
}

bool ZestAppBase::RegistryRead(const std::string& valueName, std::uint32_t& type, std::uint8_t* buffer,
                               std::uint32_t& length)
{
    if (registryKey.empty())
        return false;
    SettingsValue value;
    bool found = false;
    // A replaying hook supplies found, type and bytes itself; only a value actually read from the
    // file is recorded.
    if (!settingsDemoHook || !settingsDemoHook->ReplayRead(found, value.type, value.data)) {
        std::string key;
        std::string name;
        SplitValueName(registryKey, valueName, key, name);
        found = Settings().Get(key, name, value);
        if (settingsDemoHook)
            settingsDemoHook->RecordRead(found, value.type, value.data);
    }
    // length is the buffer's capacity on entry and the byte count on return; a value too large for
    // the buffer reads as absent and leaves type, length and buffer unchanged.
    if (!found || value.data.size() > length)
        return false;
    type = value.type;
    length = static_cast<std::uint32_t>(value.data.size());
    if (length > 0)
        std::memcpy(buffer, value.data.data(), length);
    return true;
}

bool ZestAppBase::RegistryReadInteger(const std::string& valueName, int& value)
{
    std::uint8_t bytes[4] = {};
    std::uint32_t type = 0;
    std::uint32_t length = sizeof bytes;
    // Only a four-byte RegDword value counts, so a string stored under an integer's name reads as
    // absent.
    if (!RegistryRead(valueName, type, bytes, length) || type != RegDword || length != 4)
        return false;
    // The top byte is shifted as unsigned so a byte of 0x80 or more does not shift into an int's
    // sign bit.
    value = static_cast<int>(bytes[0] | bytes[1] << 8 | bytes[2] << 16 | std::uint32_t(bytes[3]) << 24);
    return true;
}

bool ZestAppBase::RegistryReadBoolean(const std::string& valueName, bool& value)
{
    int v = 0;
    if (!RegistryReadInteger(valueName, v))
        return false;
    value = v != 0;
    return true;
}

bool ZestAppBase::RegistryReadString(const std::string& valueName, std::string& text)
{
    // A string longer than this buffer reads as absent, since RegistryRead refuses values larger
    // than the capacity it is given.
    std::uint8_t buffer[4096];
    std::uint32_t type = 0;
    std::uint32_t length = sizeof buffer;
    if (!RegistryRead(valueName, type, buffer, length) || type != RegString)
        return false;
    text.assign(reinterpret_cast<const char*>(buffer), length);
    // Trailing NUL bytes are dropped, so a value stored with a terminator reads the same as one
    // stored without.
    while (!text.empty() && text.back() == '\0')
        text.pop_back();
    return true;
}

void ZestAppBase::RegistryEraseValue(const std::string& valueName)
{
    if (registryKey.empty())
        return;
    std::string key;
    std::string name;
    SplitValueName(registryKey, valueName, key, name);
    Settings().Erase(key, name);
}

// Values read from the file are kept in range: a file edited by hand (or damaged) must not give a
// deafening volume or a mute that takes a thousand clicks to undo.
void ZestAppBase::ReadFromRegistry()
{
    // Marked done before the key check, so it is set even when there is no key to read from.
    readRegistryDone = true;
    registryKey = GetString("RegistryKey", registryKey);
    if (registryKey.empty())
        return;
    int v = 0;
    if (RegistryReadInteger("MusicVolume", v))
        musicVolume = std::clamp(v, 0, 100) * 0.01;
    if (RegistryReadInteger("SfxVolume", v))
        sfxVolume = std::clamp(v, 0, 100) * 0.01;
    if (RegistryReadInteger("Muted", v))
        muteCount = v > 0 ? 1 : 0;
    if (RegistryReadInteger("ScreenMode", v))
        windowed = v == 0;
    if (RegistryReadInteger("PreferredX", v))
        preferredX = v;
    if (RegistryReadInteger("PreferredY", v))
        preferredY = v;
    if (RegistryReadInteger("CustomCursors", v))
        EnableCustomCursors(v != 0);
    bool vsync = false;
    if (RegistryReadBoolean("WaitForVSync", vsync))
        waitForVSync = vsync;
    // A nonzero InProgress left in the file means the previous run never reached WriteToRegistry.
    if (RegistryReadInteger("InProgress", v))
        lastRunClean = v == 0;
    // Setting the mark must follow the read above; WriteToRegistry clears it, so a run that ends
    // without that call is flagged on the next start. A screen saver never sets it.
    if (!isScreenSaver)
        RegistryWriteInteger("InProgress", 1);
}

void ZestAppBase::WriteToRegistry()
{
    if (registryKey.empty())
        return;
    RegistryWriteInteger("MusicVolume", VolumeToPercent(musicVolume));
    RegistryWriteInteger("SfxVolume", VolumeToPercent(sfxVolume));
    // Automatic mutes are left out, so only a mute the user chose is saved: muteCount 2 with
    // autoMuteCount 1 stores 1.
    RegistryWriteInteger("Muted", muteCount - autoMuteCount > 0 ? 1 : 0);
    RegistryWriteInteger("ScreenMode", windowed ? 0 : 1);
    RegistryWriteInteger("PreferredX", preferredX);
    RegistryWriteInteger("PreferredY", preferredY);
    RegistryWriteInteger("CustomCursors", customCursorsEnabled ? 1 : 0);
    // Clearing InProgress marks this run as ended cleanly for the next ReadFromRegistry.
    RegistryWriteInteger("InProgress", 0);
    RegistryWriteBoolean("WaitForVSync", waitForVSync);
}

}  // namespace Zest
